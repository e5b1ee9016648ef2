#pragma once

#include "InterfaceTest.h"
#include "platform/gui/GuiInterfaceHooks.h"
#include "shell/DetailsView.h"
#include "shell/DocumentWindow.h"
#include "shell/ImageListsHolder.h"
#include "shell/NavigationView.h"
#include "shell/ShelvaraDoc.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <wx/frame.h>
#include <wx/menu.h>

/// The items of a menu, one text each: the label, "Add > Disc" for an item of a submenu,
/// " (grey)" added when disabled and " (checked)" when checked; "-" for a separator.
std::vector<wxString> DescribeMenu(const wxMenu& menu);

/// A view whose context menus are recorded instead of shown; the test may choose an item,
/// whose command then comes to the view as the user's choice would.
template <typename View>
class MenuRecordingView final : public View
{
public:
    using View::View;

    std::vector<wxString> ShownMenu;  ///< the last menu, as DescribeMenu gives it
    int MenusShown = 0;
    int Choice = 0;  ///< the command to choose in the next menu; 0 closes it

protected:
    bool DoPopupMenu(wxMenu* menu, int, int) override
    {
        ShownMenu = DescribeMenu(*menu);
        ++MenusShown;
        if (const int choice = std::exchange(Choice, 0); choice != 0)
            menu->SendEvent(choice);
        return true;
    }
};

using TestNavigationView = MenuRecordingView<CNavigationView>;
using TestDetailsView = MenuRecordingView<CDetailsView>;

/// The document's windows for the tests: real message boxes (their icon aside), the two
/// views, and nothing else of a main frame (the dialogs for files answer "cancelled").
class ViewsWindow final : public DocumentWindow
{
public:
    explicit ViewsWindow(ImageListsHolder& images)
        : Images(images)
    {
    }

    void SetViews(CNavigationView* navigationView, CDetailsView* detailsView);
    View ActiveView = View::Navigation;

    void ShowMessage(const wxString& text, Icon) override;
    bool AskYesNo(const wxString& text) override;
    SaveChangesAnswer AskSaveChanges(const std::string&) override { return SaveChangesAnswer::No; }
    NewerCatalogueChoice AskNewerCatalogue() override { return NewerCatalogueChoice::Exit; }
    std::optional<std::string> ChooseFileToOpen() override { return {}; }
    std::optional<std::string> ChooseFileToSave(const std::string&) override { return {}; }
    std::optional<wxString> ChooseBackupFolder() override { return {}; }
    bool HasMainWindow() override { return true; }
    void RequestMainWindowClose() override {}
    void RunAfterCurrentEvent(std::function<void()> task) override;
    void SetStatusText(const wxString&) override {}
    int GetNavigationPaneWidth() override { return 200; }
    void StartAutosaveTimer(int) override {}
    void StopAutosaveTimer() override {}
    View GetActiveView() override { return ActiveView; }
    void UpdateView(View view) override;
    void SetStorageItemText(int storageId, const wxString& text) override;
    void SetUnitItemText(int unitId, const wxString& text) override;
    int GetSelectedItemData() override;
    void ExpandPath(const UnitIdList& path) override;
    void SelectUnit(int unitId) override;
    void AddRecentFile(const std::string&) override {}
    void RemoveRecentFile(const std::string&) override {}
    std::vector<std::string> GetRecentFiles() override { return {}; }
    int AddFileTypeIcon(const wxString& extension) override { return Images.AddFileTypeIcon(extension); }

private:
    ImageListsHolder& Images;
    CNavigationView* Navigation = nullptr;
    CDetailsView* Details = nullptr;
};

/// The two views side by side in a frame, on a real document with a catalogue of three
/// storages:
///   Shelf: disc Holiday { folder Photos { folder 2019 { beach.jpg }, sea.jpg },
///                         readme.txt, README }, folder Projects { plan.doc }, notes.txt
///   Box:   disc Music { song.mp3 }
///   Attic: nothing
class ViewsTest : public testing::Test
{
private:
    TestFolder Temp;
    ImageListsHolder Images;

protected:
    ViewsTest();
    ~ViewsTest() override;

    CShelvaraDoc& Doc() { return *Document; }
    TestNavigationView& Tree() { return *TreeView; }
    TestDetailsView& List() { return *ListView; }
    wxFrame& Frame() { return *FrameWindow; }
    ViewsWindow Window{Images};

    /// The UnitID of a unit of the catalogue, by name.
    int Id(const wxString& name) const { return Units.at(name); }
    /// The tree item reached through these texts from a storage down; each item on the
    /// way is expanded, as the user opens them.
    wxTreeItemId Item(std::initializer_list<wxString> path);
    std::vector<wxString> ChildTexts(const wxTreeItemId& parent);
    std::vector<wxString> StorageTexts() { return ChildTexts(Tree().GetRootItem()); }
    std::vector<wxString> RowNames();
    long Row(const wxString& name);

    /// Selects the item as the user's click does.
    void Select(const wxTreeItemId& item);
    void SelectRow(const wxString& name);
    /// A command that the frame routes to the view (a menu, a toolbar button or a key).
    void Command(wxWindow& view, int id);
    /// Centre of an item's label, in screen coordinates.
    wxPoint ScreenPoint(const wxTreeItemId& item);
    wxPoint ScreenPoint(long row);
    /// A right click at the point (screen coordinates), as the toolkit delivers it.
    void RightClick(wxWindow& view, const wxPoint& point);
    /// A mouse event at the point (screen coordinates), delivered to the view.
    void Mouse(wxWindow& view, wxEventType type, const wxPoint& point);
    /// Runs a catalogue statement on the working copy behind the document's back.
    void ChangeBehindTheDocument(const wxString& sql);

    int Shelf = 0;
    int Box = 0;
    int Attic = 0;

private:
    std::unique_ptr<CShelvaraDoc> Document;
    wxFrame* FrameWindow = nullptr;
    TestNavigationView* TreeView = nullptr;
    TestDetailsView* ListView = nullptr;
    std::unique_ptr<GuiInterfaceHooks> Hooks;
    UnexpectedDialogs UnansweredDialogs;
    std::map<wxString, int> Units;
};
