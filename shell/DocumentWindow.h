#pragma once

#include "CatalogueRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <wx/string.h>

/// Everything the document asks of the windows: message boxes and questions, the file
/// and folder dialogs, the main frame, the two views and the recent-file list. The shell
/// implements it with wxWidgets; the tests implement it with a scripted fake. Every call
/// comes on the interface thread, and an implementation may rely on it: the workers of
/// an add never reach it (they tell their ScanReceiver and the error log).
class DocumentWindow
{
public:
    /// The icon of a message box with an OK button.
    enum class Icon
    {
        Information,
        Exclamation,
        Error,
    };

    /// The answer to the framework's question whether to save a modified catalogue.
    enum class SaveChangesAnswer
    {
        Yes,
        No,
        Cancel,
    };

    /// The choice of the dialog about a catalogue made by a newer version.
    enum class NewerCatalogueChoice
    {
        OpenAnother,
        Exit,
    };

    /// One of the two views, or neither.
    enum class View
    {
        None,
        Navigation,
        Details,
    };

    virtual ~DocumentWindow() = default;

    // Messages. Every box has the caption "Shelvara".

    /// A message with an OK button and the icon.
    virtual void ShowMessage(const wxString& text, Icon icon) = 0;
    /// A question with Yes and No and the question icon; true for Yes.
    virtual bool AskYesNo(const wxString& text) = 0;
    /// Whether to save the changes of the catalogue at filePath (empty: never saved),
    /// with Yes, No and Cancel.
    virtual SaveChangesAnswer AskSaveChanges(const std::string& filePath) = 0;
    /// The dialog about a catalogue made by a newer version of the program.
    virtual NewerCatalogueChoice AskNewerCatalogue() = 0;

    // File and folder dialogs; no value when the user cancels. Both file dialogs offer
    // "Database Files (*.db3)|*.db3|All files (*.*)|*.*".

    /// An existing file to open.
    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    /// The file to save the catalogue as, starting from currentPath (empty: none).
    virtual std::optional<std::string> ChooseFileToSave(const std::string& currentPath) = 0;
    /// The folder of this automatic backup.
    virtual std::optional<wxString> ChooseBackupFolder() = 0;

    // The main window.

    /// Whether the main window exists (not yet during the first New or Open of a run).
    virtual bool HasMainWindow() = 0;
    /// Closes the main window as if the user had closed it, once no modal dialog is
    /// open and the current event has been handled.
    virtual void RequestMainWindowClose() = 0;
    /// Runs the task once the current event has been handled and no modal dialog is open.
    virtual void RunAfterCurrentEvent(std::function<void()> task) = 0;
    virtual void SetStatusText(const wxString& text) = 0;
    /// The current width of the tree pane in pixels.
    virtual int GetNavigationPaneWidth() = 0;
    /// Starts the autosave timer with the interval, or re-arms it when it runs.
    virtual void StartAutosaveTimer(int minutes) = 0;
    virtual void StopAutosaveTimer() = 0;

    // The views.

    /// The view that has the focus; None while there is no main window.
    virtual View GetActiveView() = 0;
    /// Reloads what the view shows from the document (Navigation or Details).
    virtual void UpdateView(View view) = 0;
    /// The text of the tree's item of the storage.
    virtual void SetStorageItemText(int storageId, const wxString& text) = 0;
    /// The text of the tree's item of the unit, when the tree shows it.
    virtual void SetUnitItemText(int unitId, const wxString& text) = 0;
    /// The id of the tree's selected item; 0 when nothing is selected.
    virtual int GetSelectedItemData() = 0;
    /// Expands the tree from the storage (the path's first id) down through the units
    /// that follow and selects the last item found.
    virtual void ExpandPath(const UnitIdList& path) = 0;
    /// Selects the unit's row in the list and scrolls it into view.
    virtual void SelectUnit(int unitId) = 0;

    // The recent-file list (four entries, most recent first).

    virtual void AddRecentFile(const std::string& path) = 0;
    virtual void RemoveRecentFile(const std::string& path) = 0;
    /// The entries, most recent first.
    virtual std::vector<std::string> GetRecentFiles() = 0;

    // Icons.

    /// Appends the icon theme's icon of files with the extension (without the point) to
    /// both image lists; its index, or -1 when the theme has none.
    virtual int AddFileTypeIcon(const wxString& extension) = 0;
};
