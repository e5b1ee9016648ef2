#pragma once

#include "CatalogueRecords.h"
#include "platform/DriveLayer.h"
#include "scanner/ScanReceiver.h"
#include "shell/AddLocationParams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <wx/dialog.h>

class CShelvaraDoc;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxGauge;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

/// The absolute form of a typed path (native bytes), without "." and ".." steps or a
/// trailing '/'.
std::string AbsolutePath(const std::string& typed);
/// A folder's or file's unit name: the last step of its absolute path; "/" for the root.
wxString NameOfPath(const std::string& absolutePath);

/// Adds a disc, a folder or a single file to a storage. It checks the input, warns about
/// a disc the catalogue may hold already, and drives the add through the document: a
/// file once its media record has been read, a folder counted first and then added, a
/// disc with its length as the total. During an add it shows the percent done, lets the
/// user cancel and ends when the add has ended, showing the outcome; a disc's tray stays
/// locked for the add. ShowModal gives wxID_OK when a unit was added, wxID_CANCEL
/// otherwise.
///
/// The scan's workers tell it of their progress on their own threads; it hands each
/// message to the interface thread, and the document joins the workers before it goes.
class CAddLocationDlg final : public wxDialog, private ScanReceiver
{
public:
    enum ControlId
    {
        DriveId = 1002,
        StorageId = 1003,
        PathId = 1005,
        BrowseId = 1006,
        ExploreId = 1007,
        AutomaticallyId = 1019,
        SetCategoryId = 1020,
        CategoryId = 1021,
        ProgressId = 1029,
        PercentId = 1031,
        NotesId = 1033,
        DiscNameId = 1059,
        AutoEjectId = 1141,
    };

    /// kind is a UnitType: Disc, Folder or File. The storage storageId is preselected, the
    /// first one when it is not found.
    CAddLocationDlg(int kind, int storageId, CShelvaraDoc& document, wxWindow* parent);
    /// Ends an add still under way (rolled back) and releases the tray.
    ~CAddLocationDlg() override;

    /// Runs the dialog; once it has ended, its parent is made the active window again.
    int ShowModal() override;

private:
    /// Where the dialog is: the user edits, a folder is counted, a disc or folder is added,
    /// or the add has ended.
    enum class State
    {
        Editing,
        Counting,
        Adding,
        Ended,
    };

    void CreateControls();
    void FillStorages(int preselectedStorageId);
    void FillCategories();
    void FillDrives();

    // The scan's messages, on the workers' threads: each goes to the interface thread.
    void OnScanFinished(ScanResult result) override;
    void OnScanProgress(int percent) override;
    void OnSizeCounted() override;

    void HandleScanFinished(ScanResult result);
    void HandleScanProgress(int percent);
    void HandleSizeCounted();

    void OnOk();
    void OnCancel();
    void OnBrowse();
    void OnExplore();
    void OnDriveChanged();

    /// Checks what the user gave for a folder or a file and takes its path and name;
    /// false, with the message shown, when it does not do.
    bool TakeFolderOrFile();
    /// Checks the disc in the chosen drive and asks about duplicates; false when the add
    /// does not go on (the dialog may have ended).
    bool TakeDisc(DiscInformation& disc);
    /// Starts the add of the kind (Disc, Folder or File) and shows its progress.
    void StartAdd(int kind, std::uint64_t totalSize, const DiscInformation& disc);
    /// What the user chose, for an add of the kind.
    AddLocationParams MakeParams(int kind);
    /// Leaves the add: ends the dialog with the result, then unlocks and ejects a disc.
    void EndAdd(int result);
    /// Refills the name suggestions of the drive's disc, keeping the typed name.
    void FillDiscNames(const std::string& drive);
    DiscInformation GetDiscInformation(const std::string& drive);
    void ShowMessage(const wxString& text);
    void SetPercent(int percent);

    const int Kind;
    CShelvaraDoc& Document;
    const UnitRowList Storages;
    State Now = State::Editing;
    /// Cancel came during the count or the add: however the scan ends, nothing is added.
    bool CancelRequested = false;
    int SelectedStorageId = 0;
    std::string Path;  ///< the folder or file (native bytes, absolute) or the disc's mount point
    wxString Name;
    wxString Notes;
    bool AutoCategory = true;
    int SelectedCategoryId = 0;
    std::unique_ptr<TrayLock> Tray;
    bool AutoEject = false;

    wxChoice* DriveChoice = nullptr;
    wxTextCtrl* PathEdit = nullptr;
    wxComboBox* DiscNameCombo = nullptr;
    wxChoice* StorageChoice = nullptr;
    wxRadioButton* AutomaticallyRadio = nullptr;
    wxChoice* CategoryChoice = nullptr;
    wxTextCtrl* NotesEdit = nullptr;
    wxCheckBox* AutoEjectCheck = nullptr;
    wxGauge* Progress = nullptr;
    wxStaticText* PercentText = nullptr;
    wxButton* OkButton = nullptr;
};
