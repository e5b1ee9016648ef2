/*
 * Runs one add of a disc, a folder or a file, from typed input to a finished or rolled-back unit.
 * The state in Now steers it: OnOk checks the input, then starts a folder's count or, for a disc
 * or a file, the add itself, and the end of the count leads to StartAdd too. Scan messages are
 * queued to the Handle methods, which drop those that do not fit the state. Cancel during a scan
 * sets CancelRequested and asks the document to stop, so the dialog stays until the scan reports
 * its end.
 */
#include "dialogs/AddLocationDlg.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/DuplicateDiscDlg.h"
#include "dialogs/FileSystemErrorsDlg.h"
#include "dialogs/GetDiscInformationDlg.h"
#include "foundation/ErrorLog.h"
#include "foundation/Options.h"
#include "platform/FileAccess.h"
#include "platform/FolderListing.h"
#include "platform/TextConversion.h"
#include "platform/gui/MessageBox.h"
#include "shell/ShelvaraDoc.h"

#include <algorithm>
#include <filesystem>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
const wxSize FieldSize(360, -1);
const wxSize NotesSize(360, 80);

// The id travels in the item's client data as a pointer-sized integer, put there by FillStorages
// and FillCategories, so an item stored with 7 gives 7. With nothing selected the result is 0.
int IdOf(const wxChoice& choice)
{
    const int selection = choice.GetSelection();
    return selection == wxNOT_FOUND ? 0 : static_cast<int>(reinterpret_cast<wxIntPtr>(choice.GetClientData(selection)));
}

/// What a disc's root suggests as its name: the name without extension of its one file
/// when it holds no folder and at most one file (empty with none); nothing otherwise.
bool SuggestionOfRoot(const std::string& root, wxString& suggestion)
{
    FolderListing listing(root, true);
    if (!listing.IsOpen())
        return false;
    std::string file;
    int files = 0;
    bool suggested = true;
    FileEntry entry;
    int error = 0;
    FolderListing::Step step = FolderListing::Step::End;
    // An entry whose status cannot be read counts as a file.
    while ((step = listing.Next(entry, error)) != FolderListing::Step::End)
    {
        // A folder ends the search before the count is touched; a second file ends it through
        // ++files > 1. A root with a.iso alone passes with files at 1, one with a.iso and b.iso
        // stops at 2.
        if ((step == FolderListing::Step::Entry && entry.IsFolder()) || ++files > 1)
        {
            suggested = false;
            break;
        }
        file = entry.NativeName;
    }
    // Only the part after the last dot goes: "backup.tar.gz" suggests "backup.tar". Without a dot
    // rfind gives npos and substr keeps the whole name.
    if (suggested)
        suggestion = TextConversion::FromNarrow(file.substr(0, file.rfind('.')));
    return suggested;
}
}

std::string AbsolutePath(const std::string& typed)
{
    // Relative input is resolved against the process's current folder. "/media/x/../disc/" becomes
    // "/media/disc/", whose last slash the loop then takes off. The test for a size above 1 keeps
    // the root as "/" instead of emptying it.
    std::string path = std::filesystem::absolute(typed).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Expects the form AbsolutePath gives: "/home/music" yields "music", while a trailing slash would
// yield an empty name. The root is such a case and is answered first.
wxString NameOfPath(const std::string& absolutePath)
{
    if (absolutePath == "/")
        return "/";
    return TextConversion::FromNarrow(absolutePath.substr(absolutePath.rfind('/') + 1));
}

CAddLocationDlg::CAddLocationDlg(int kind, int storageId, CShelvaraDoc& document, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString()),
      Kind(kind),
      Document(document),
      Storages(document.GetStorages()),
      AutoEject(Options::GetAutoEject())
{
    SetTitle(Kind == UnitType::Disc     ? _("Add New Disc")
             : Kind == UnitType::Folder ? _("Add New Folder")
                                        : _("Add New File"));
    // CreateControls comes first, since the fill methods write to its controls and FillStorages
    // also sets OkButton. DriveChoice exists for a disc only, hence the condition on FillDrives.
    CreateControls();
    FillStorages(storageId);
    FillCategories();
    if (Kind == UnitType::Disc)
        FillDrives();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The close box takes the same way as Cancel. The event is not skipped, so during a scan the
    // window stays open until the scan's end has been handled.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, BrowseId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExplore(); }, ExploreId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDriveChanged(); }, DriveId);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { CategoryChoice->Enable(!AutomaticallyRadio->GetValue()); },
         AutomaticallyId);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { CategoryChoice->Enable(!AutomaticallyRadio->GetValue()); },
         SetCategoryId);
    // The suggestions of the first drive's disc are read once the dialog is up.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        // FillDiscNames opens a modal wait dialog, so it is queued instead of run inside this
        // dialog's own initialisation. With no drive there is no disc to read.
        if (Kind == UnitType::Disc && !DriveChoice->IsEmpty())
            CallAfter([this] { FillDiscNames(TextConversion::ToNarrow(DriveChoice->GetStringSelection())); });
    });
}

// Tray is released by its unique_ptr after this body has run, so the scan is stopped first. The
// eject that EndAdd makes does not happen on this way out.
CAddLocationDlg::~CAddLocationDlg()
{
    // Only an abandoned dialog gets here with a scan under way: its workers are joined
    // before the receiver goes.
    if (Now == State::Counting)
        Document.CancelAdd();
    else if (Now == State::Adding)
        Document.RollbackAdd();
}

int CAddLocationDlg::ShowModal()
{
    const int result = wxDialog::ShowModal();
    // The dialog often ends right after a box of its own has closed; a window manager
    // then may give the focus to neither, and the main window takes no keys until a click.
    if (wxWindow* parent = GetParent())
        parent->Raise();
    return result;
}

// Which controls exist depends on Kind: DriveChoice, DiscNameCombo and AutoEjectCheck stay null
// unless it is a disc, and PathEdit stays null when it is. Code that uses them must run under the
// same condition.
void CAddLocationDlg::CreateControls()
{
    const bool disc = Kind == UnitType::Disc;
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(this, wxID_ANY, text), wxSizerFlags().CentreVertical());
    };

    label(_("Select :"));
    auto* where = new wxBoxSizer(wxHORIZONTAL);
    if (disc)
    {
        DriveChoice = new wxChoice(this, DriveId, wxDefaultPosition, FieldSize);
        where->Add(DriveChoice, wxSizerFlags(1).Expand());
        where->Add(new wxButton(this, ExploreId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                   wxSizerFlags().Expand().Border(wxLEFT, 4));
    }
    else
    {
        PathEdit = new wxTextCtrl(this, PathId, wxString(), wxDefaultPosition, FieldSize);
        where->Add(PathEdit, wxSizerFlags(1).Expand());
        where->Add(new wxButton(this, BrowseId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                   wxSizerFlags().Expand().Border(wxLEFT, 4));
    }
    grid->Add(where, wxSizerFlags().Expand());
    if (disc)
    {
        label(_("Name of disc:"));
        DiscNameCombo =
            new wxComboBox(this, DiscNameId, wxString(), wxDefaultPosition, FieldSize, 0, nullptr, wxCB_SORT);
        grid->Add(DiscNameCombo, wxSizerFlags().Expand());
    }
    label(_("Select storage:"));
    StorageChoice = new wxChoice(this, StorageId);
    grid->Add(StorageChoice, wxSizerFlags().Expand());

    auto* categories = new wxStaticBoxSizer(wxVERTICAL, this, _("Category Detection"));
    wxStaticBox* box = categories->GetStaticBox();
    // wxRB_GROUP opens a group that setCategory joins, so turning one on turns the other off.
    // CategoryChoice starts disabled to match the automatic choice.
    AutomaticallyRadio = new wxRadioButton(box, AutomaticallyId, _("Automatically (depending on file extensions)"),
                                           wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* setCategory = new wxRadioButton(box, SetCategoryId, _("Set category specified below"));
    CategoryChoice = new wxChoice(box, CategoryId);
    AutomaticallyRadio->SetValue(true);
    CategoryChoice->Disable();
    categories->Add(AutomaticallyRadio, wxSizerFlags().Border(wxALL, 4));
    categories->Add(setCategory, wxSizerFlags().Border(wxALL, 4));
    categories->Add(CategoryChoice, wxSizerFlags().Expand().Border(wxALL, 4));

    NotesEdit = new wxTextCtrl(this, NotesId, wxString(), wxDefaultPosition, NotesSize, wxTE_MULTILINE);
    Progress = new wxGauge(this, ProgressId, 100);
    Progress->Disable();
    // Its room is that of its widest text, whatever text it shows.
    PercentText = new wxStaticText(this, PercentId, "100 %", wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE | wxALIGN_RIGHT);
    PercentText->SetMinSize(PercentText->GetBestSize());
    PercentText->SetLabelText("0 %");
    // Hidden until StartAdd shows it, so a folder's count runs without a percentage.
    PercentText->Hide();
    auto* progressRow = new wxBoxSizer(wxHORIZONTAL);
    progressRow->Add(Progress, wxSizerFlags(1).CentreVertical());
    progressRow->Add(PercentText, wxSizerFlags().CentreVertical().Border(wxLEFT, 8));

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(grid, wxSizerFlags().Expand().Border(wxBOTTOM, 10));
    content->Add(categories, wxSizerFlags().Expand().Border(wxBOTTOM, 10));
    content->Add(new wxStaticText(this, wxID_ANY, _("Description:")), wxSizerFlags().Border(wxBOTTOM, 4));
    content->Add(NotesEdit, wxSizerFlags(1).Expand().Border(wxBOTTOM, 10));
    if (disc)
    {
        AutoEjectCheck = new wxCheckBox(this, AutoEjectId, _("Auto eject disc after processing"));
        AutoEjectCheck->SetValue(AutoEject);
        content->Add(AutoEjectCheck, wxSizerFlags().Border(wxBOTTOM, 10));
    }
    content->Add(progressRow, wxSizerFlags().Expand());

    OkButton = LayOutOkCancelDialog(*this, content);
}

void CAddLocationDlg::FillStorages(int preselectedStorageId)
{
    for (const UnitRow& storage : Storages)
    {
        const int item =
            StorageChoice->Append(storage.Name, reinterpret_cast<void*>(static_cast<wxIntPtr>(storage.Id)));
        if (storage.Id == preselectedStorageId)
            StorageChoice->SetSelection(item);
    }
    if (StorageChoice->GetSelection() == wxNOT_FOUND && !StorageChoice->IsEmpty())
        StorageChoice->SetSelection(0);
    // Nothing can be added without a storage.
    OkButton->Enable(!StorageChoice->IsEmpty());
}

void CAddLocationDlg::FillCategories()
{
    for (const auto& [id, category] : Document.GetCategories())
        CategoryChoice->Append(category.Name, reinterpret_cast<void*>(static_cast<wxIntPtr>(id)));
    if (!CategoryChoice->IsEmpty())
        CategoryChoice->SetSelection(0);
}

// SetSelection sends no wxEVT_CHOICE, so the first drive's names are not read here but by the
// wxEVT_INIT_DIALOG handler.
void CAddLocationDlg::FillDrives()
{
    std::vector<Drive> drives = CurrentDriveLayer().ListDrives();
    std::sort(drives.begin(), drives.end(),
              [](const Drive& left, const Drive& right) { return left.MountPoint < right.MountPoint; });
    for (const Drive& drive : drives)
        DriveChoice->Append(TextConversion::FromNarrow(drive.MountPoint));
    if (!DriveChoice->IsEmpty())
        DriveChoice->SetSelection(0);
}

// The scan's messages.

void CAddLocationDlg::OnScanFinished(ScanResult result)
{
    // CallAfter queues the call for the interface thread, so a worker touches neither the state
    // nor a control. The result is captured by value because the worker has moved on by the time
    // the call runs.
    CallAfter([this, result] { HandleScanFinished(result); });
}

void CAddLocationDlg::OnScanProgress(int percent)
{
    CallAfter([this, percent] { HandleScanProgress(percent); });
}

void CAddLocationDlg::OnSizeCounted()
{
    CallAfter([this] { HandleSizeCounted(); });
}

void CAddLocationDlg::HandleScanFinished(ScanResult result)
{
    // Only the first end of a count or an add counts: a cancelled disc add brings two.
    if (Now != State::Counting && Now != State::Adding)
        return;
    // Now is overwritten next, so whether there is an add to roll back must be noted first.
    const bool adding = Now == State::Adding;
    // The running state ends before any box: its loop runs the events still queued.
    Now = State::Ended;
    // A scan may succeed just as Cancel is pressed; CancelRequested then sends it down the
    // rollback path and the unit is not kept.
    if (result == ScanSucceeded && !CancelRequested)
    {
        SetPercent(100);
        // The add counts as done only when FinishAdd succeeds; on false the dialog ends as
        // cancelled without showing a box here.
        if (!Document.FinishAdd())
        {
            EndAdd(wxID_CANCEL);
            return;
        }
        if (!ErrorLog::Instance().GetFileSystemErrors().empty())
        {
            CFileSystemErrorsDlg errors(this);
            errors.ShowModal();
        }
        EndAdd(wxID_OK);
        return;
    }
    // During a count AddLocation has not been called yet, so there is nothing to roll back.
    if (adding)
        Document.RollbackAdd();
    if (result == ScanFailed && !CancelRequested)
        ShowMessageBox(_("Operation has been failed"), MessageButtons::Ok, MessageIcon::Error, this);
    else
        ShowMessageBox(_("Operation has been cancelled"), MessageButtons::Ok, MessageIcon::Information, this);
    EndAdd(wxID_CANCEL);
}

void CAddLocationDlg::HandleScanProgress(int percent)
{
    // Progress still queued when the add ended would otherwise move the bar after the outcome is
    // settled.
    if (Now == State::Adding)
        SetPercent(percent);
}

void CAddLocationDlg::HandleSizeCounted()
{
    if (Now != State::Counting)
        return;
    if (CancelRequested)
    {
        // The walk had ended when Cancel came: the count ends as cancelled.
        HandleScanFinished(ScanCancelled);
        return;
    }
    StartAdd(UnitType::Folder, Document.GetCountedSize(), DiscInformation());
}

// The buttons.

void CAddLocationDlg::OnOk()
{
    // A second OK while a scan runs, or after the end, must not start another add.
    if (Now != State::Editing)
        return;
    DiscInformation disc;
    // A failed check has either left the dialog open for correction or, after a duplicate warning,
    // ended it; in both cases no scan has been started.
    if (Kind == UnitType::Disc ? !TakeDisc(disc) : !TakeFolderOrFile())
        return;
    Notes = NotesEdit->GetValue();
    SelectedStorageId = IdOf(*StorageChoice);
    AutoCategory = AutomaticallyRadio->GetValue();
    // Id 0 goes with automatic detection but also with an empty category list; AutoCategory tells
    // the two apart.
    SelectedCategoryId = AutoCategory ? 0 : IdOf(*CategoryChoice);
    // From here on the dialog ends or an add runs.
    OkButton->Disable();

    if (Kind == UnitType::Disc)
    {
        // The option is set before the add starts, so the choice holds even if the add fails or is
        // cancelled.
        AutoEject = AutoEjectCheck->GetValue();
        Options::SetAutoEject(AutoEject);
        StartAdd(UnitType::Disc, static_cast<std::uint64_t>(disc.Size), disc);
    }
    else if (CShelvaraDoc::UnitTypeOfPath(Path) == UnitType::Folder)
    {
        // Whatever the dialog's kind, a folder is walked as a folder and a file added as one.
        Now = State::Counting;
        Document.StartSizeCount(Path, this);
    }
    else
    {
        StartAdd(UnitType::File, 0, DiscInformation());
    }
}

bool CAddLocationDlg::TakeFolderOrFile()
{
    const wxString typed = PathEdit->GetValue();
    if (typed.empty())
    {
        ShowMessage(_("Select path first"));
        return false;
    }
    const std::string path = AbsolutePath(TextConversion::ToNarrow(typed));
    if (!FileAccess::Exists(path))
    {
        ShowMessage(_("Entered path doesn't exist."));
        return false;
    }
    Path = path;
    Name = NameOfPath(path);
    return true;
}

bool CAddLocationDlg::TakeDisc(DiscInformation& disc)
{
    const std::string drive = TextConversion::ToNarrow(DriveChoice->GetStringSelection());
    if (drive.empty() || !CurrentDriveLayer().IsReady(drive))
    {
        ShowMessage(_("Disc is absent or invalid"));
        return false;
    }
    Name = DiscNameCombo->GetValue();
    if (Name.empty())
    {
        ShowMessage(_("Enter name of disc first"));
        return false;
    }
    Path = drive;
    disc = GetDiscInformation(drive);
    const UnitIdList matches = Document.FindSameDiscs(disc);
    if (matches.empty())
        return true;
    CDuplicateDiscDlg duplicates(Document, matches, this);
    if (duplicates.ShowModal() == wxID_OK)
        return true;
    // Ended makes OnOk and OnCancel do nothing from now on, so EndModal is not called twice.
    // EndAdd is not needed here: the tray has not been locked yet, and the disc is not ejected.
    Now = State::Ended;
    EndModal(wxID_CANCEL);
    if (duplicates.IsBrowseTo())
    {
        // Once this dialog has gone and the main window takes input again, so the list
        // can take the focus.
        CShelvaraDoc& document = Document;
        // The lambda captures the document and a copy of the id, not this, because the dialog may
        // be destroyed by the time it runs.
        wxTheApp->CallAfter([&document, disc = duplicates.GetSelectedDiscId()] { document.BrowseTo(disc); });
    }
    return false;
}

void CAddLocationDlg::StartAdd(int kind, std::uint64_t totalSize, const DiscInformation& disc)
{
    if (kind == UnitType::Disc)
        Tray = CurrentDriveLayer().LockTray(Path);
    Now = State::Adding;
    Progress->Enable();
    PercentText->Show();
    Layout();

    AddLocationParams params = MakeParams(kind);
    params.TotalSize = totalSize;
    params.DiscInfo = disc;
    if (!Document.AddLocation(params))
    {
        // Nothing runs and no message will come: the document has reported and rolled back.
        Now = State::Ended;
        EndAdd(wxID_CANCEL);
    }
}

// The values are those OnOk took from the controls, so edits made during a folder's count do not
// reach the add. TotalSize and DiscInfo are left to StartAdd.
AddLocationParams CAddLocationDlg::MakeParams(int kind)
{
    AddLocationParams params;
    params.Receiver = this;
    params.Kind = kind;
    params.Name = Name;
    params.Path = Path;
    params.Notes = Notes;
    params.StorageId = SelectedStorageId;
    params.AutoCategory = AutoCategory;
    params.CategoryId = SelectedCategoryId;
    return params;
}

void CAddLocationDlg::EndAdd(int result)
{
    // EndModal lets the modal loop finish but does not leave this method, so the tray is still
    // handled below. Without a lock, as for a folder or a file, nothing more is done.
    EndModal(result);
    if (!Tray)
        return;
    // The lock goes before the eject, since a locked tray would keep the disc in. The eject
    // follows a failed or cancelled add as well as a successful one.
    Tray.reset();
    if (AutoEject)
        CurrentDriveLayer().Eject(Path);
}

void CAddLocationDlg::OnCancel()
{
    if (Now == State::Counting || Now == State::Adding)
    {
        // The dialog ends when the scan tells that it has ended.
        CancelRequested = true;
        Document.CancelAdd();
        return;
    }
    if (Now == State::Editing)
        EndModal(wxID_CANCEL);
}

void CAddLocationDlg::OnBrowse()
{
    if (Kind == UnitType::Folder)
    {
        wxDirDialog browser(this, wxDirSelectorPromptStr, PathEdit->GetValue(),
                            wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (browser.ShowModal() == wxID_OK)
            PathEdit->SetValue(browser.GetPath());
        return;
    }
    wxFileDialog chooser(this, wxFileSelectorPromptStr, wxString(), wxString(), wxFileSelectorDefaultWildcardStr,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() == wxID_OK)
        PathEdit->SetValue(chooser.GetPath());
}

void CAddLocationDlg::OnExplore()
{
    const std::string drive = TextConversion::ToNarrow(DriveChoice->GetStringSelection());
    if (!drive.empty() && CurrentDriveLayer().IsReady(drive))
        CurrentDriveLayer().Explore(drive);
    else
        ShowMessage(_("Disc is absent or invalid"));
}

void CAddLocationDlg::OnDriveChanged()
{
    FillDiscNames(TextConversion::ToNarrow(DriveChoice->GetStringSelection()));
}

void CAddLocationDlg::FillDiscNames(const std::string& drive)
{
    // Clear empties the typed text too.
    const wxString typed = DiscNameCombo->GetValue();
    DiscNameCombo->Clear();
    // The combo box sorts its items, so the order of the two Append calls does not decide the
    // order shown.
    DiscNameCombo->Append(GetDiscInformation(drive).Label);
    if (wxString suggestion; SuggestionOfRoot(drive, suggestion))
        DiscNameCombo->Append(suggestion);
    DiscNameCombo->SetValue(typed);
}

DiscInformation CAddLocationDlg::GetDiscInformation(const std::string& drive)
{
    CGetDiscInformationDlg wait(drive, this);
    wait.ShowModal();
    return wait.GetDiscInformation();
}

void CAddLocationDlg::ShowMessage(const wxString& text)
{
    ShowMessageBox(text, MessageButtons::Ok, MessageIcon::Exclamation, this);
}

// The gauge's range is 100, so percent has to lie between 0 and 100. In the format "%%" prints one
// percent sign: 42 gives "42 %".
void CAddLocationDlg::SetPercent(int percent)
{
    Progress->SetValue(percent);
    PercentText->SetLabelText(wxString::Format("%d %%", percent));
}
