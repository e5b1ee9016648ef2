/*
 * Builds the notebook for one storage or unit and writes the user's edits back through the
 * document. The constructor reads the records, fills the pages from them and keeps them as a
 * baseline. When OK is pressed, SaveChanges reads the edited page and compares it with that
 * baseline, so nothing is written without a difference. UnitKind links the two halves: it stands
 * for the page that was made and later selects the page that is read. Media pages are for display
 * and take no part in saving.
 */
#include "dialogs/PropertiesDlg.h"

#include "dialogs/AddStorageDlg.h"
#include "dialogs/AudioInfoTab.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DiscInfoTab.h"
#include "dialogs/FileInfoTab.h"
#include "dialogs/FilmInfoTab.h"
#include "dialogs/FolderInfoTab.h"
#include "dialogs/PictureInfoTab.h"
#include "dialogs/StorageInfoTab.h"
#include "platform/gui/MessageBox.h"
#include "shell/ShelvaraDoc.h"

#include <vector>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace
{
/// Calls the setter with the value when the value is not null.
template <typename T, typename Setter>
void SetKnown(const CNullable<T>& value, Setter setter)
{
    // A null value leaves the page's text empty, so an unknown value cannot be mistaken for a real
    // 0.
    if (!value.IsNull())
        setter(value.GetValue());
}

/// Makes the page's window in the notebook and adds it as the next tab.
template <typename Page>
Page* AddPage(wxNotebook& notebook, Page* page, const wxString& caption)
{
    // Create builds the controls from the texts the page holds at that moment, so callers run all
    // the setters before AddPage. The notebook has to be the parent of a window added to it as a
    // tab, and it destroys the page with itself.
    page->Create(&notebook);
    notebook.AddPage(page, caption);
    return page;
}
}

CPropertiesDlg::CPropertiesDlg(int id, bool isStorage, CShelvaraDoc& document, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Properties")),
      Document(document),
      ItemId(id),
      IsStorage(isStorage)
{
    // Made before the pages, because AddPage needs it as their parent window.
    Notebook = new wxNotebook(this, NotebookId);
    if (IsStorage)
    {
        AddStoragePage();
    }
    else
    {
        // The unit is read once for both pages: its type picks the first page, and the name of its
        // category decides whether a media page follows.
        const UnitRow unit = Document.GetUnit(ItemId);
        const wxString categoryName = Document.GetCategoryName(unit.CategoryId);
        AddUnitPage(unit, categoryName);
        AddMediaPage(categoryName);
    }

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(Notebook, wxSizerFlags(1).Expand());
    LayOutOkCancelDialog(*this, content);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // When a name is refused the dialog stays open with the texts as typed, so the user can
        // correct them and press OK again.
        if (SaveChanges())
            EndModal(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
}

void CPropertiesDlg::AddStoragePage()
{
    // Kept in a member rather than a local: SaveStorage compares the edits with this record and
    // passes the whole of it, counts and size included, to UpdateStorage.
    Storage = Document.GetStorageProperties(ItemId);
    auto* page = new CStorageInfoTab;
    page->SetItemName(Storage.StorageName);
    page->SetNotes(Storage.StorageNotes);
    page->SetDiscs(Storage.DiscsNumber);
    page->SetFolders(Storage.FoldersNumber);
    page->SetFiles(Storage.FilesNumber);
    page->SetStorageSize(Storage.StorageSize);
    page->SetDateAdded(Storage.DateAdded);
    StoragePage = AddPage(*Notebook, page, _("Storage Info"));
}

void CPropertiesDlg::AddUnitPage(const UnitRow& unit, const wxString& categoryName)
{
    // SaveUnit switches on this value to find the page made here. A case added to one switch needs
    // its counterpart in the other, or the edits on the new page are not saved.
    UnitKind = unit.Type;
    switch (unit.Type)
    {
    case UnitType::Disc:
    {
        // Each case fills only the record and the page pointer of its own kind; the other page
        // pointers stay null and must not be used.
        Disc = Document.GetDiscProperties(ItemId);
        auto* page = new CDiscInfoTab;
        page->SetItemName(Disc.UnitName);
        page->SetNotes(Disc.UnitNotes);
        page->SetDiscLabel(Disc.Label);
        page->SetSerialNumber(Disc.SerialNumber);
        page->SetFolders(Disc.SubfoldersNumber);
        page->SetFiles(Disc.SubfilesNumber);
        page->SetUnitSize(Disc.Size);
        page->SetDateAdded(Disc.DateAdded);
        page->SetCategory(categoryName);
        DiscPage = AddPage(*Notebook, page, _("Disc Info"));
        break;
    }
    case UnitType::Folder:
    {
        Folder = Document.GetFolderProperties(ItemId);
        auto* page = new CFolderInfoTab;
        page->SetItemName(Folder.UnitName);
        page->SetNotes(Folder.UnitNotes);
        page->SetFolders(Folder.SubfoldersNumber);
        page->SetFiles(Folder.SubfilesNumber);
        page->SetUnitSize(Folder.UnitSize);
        page->SetDateAdded(Folder.DateAdded);
        page->SetCategory(categoryName);
        FolderPage = AddPage(*Notebook, page, _("Folder Info"));
        break;
    }
    case UnitType::File:
    {
        File = Document.GetFileProperties(ItemId);
        auto* page = new CFileInfoTab;
        page->SetItemName(File.UnitName);
        page->SetNotes(File.UnitNotes);
        page->SetUnitSize(File.UnitSize);
        page->SetDateCreated(File.DateCreated);
        page->SetDateModified(File.DateModified);
        page->SetDateAdded(File.DateAdded);
        page->SetCategory(categoryName);
        FilePage = AddPage(*Notebook, page, _("File Info"));
        break;
    }
    default:
        break;  // the unit could not be read: the error has been reported
    }
}

void CPropertiesDlg::AddMediaPage(const wxString& categoryName)
{
    // The exact names: a custom category "music" has no media page.
    if (categoryName == "Film")
    {
        // The record can be a local, unlike those of the first page, since nothing is compared
        // with it later.
        const FilmInfo film = Document.GetFilmInfo(ItemId);
        auto* page = new CFilmInfoTab;
        SetKnown(film.Duration, [page](std::int64_t value) { page->SetDuration(value); });
        SetKnown(film.Width, [page](std::int64_t value) { page->SetWidth(value); });
        SetKnown(film.Height, [page](std::int64_t value) { page->SetHeight(value); });
        SetKnown(film.Bitrate, [page](std::int64_t value) { page->SetBitrate(value); });
        SetKnown(film.Codec, [page](const wxString& value) { page->SetCodec(value); });
        // The returned pointer is dropped because OK reads nothing back from a media page; the
        // notebook keeps the page.
        AddPage(*Notebook, page, _("Film Info"));
    }
    else if (categoryName == "Picture")
    {
        const PictureInfo picture = Document.GetPictureInfo(ItemId);
        auto* page = new CPictureInfoTab;
        SetKnown(picture.Width, [page](std::int64_t value) { page->SetWidth(value); });
        SetKnown(picture.Height, [page](std::int64_t value) { page->SetHeight(value); });
        SetKnown(picture.HorizontalResolution, [page](std::int64_t value) { page->SetHorizontalResolution(value); });
        SetKnown(picture.VerticalResolution, [page](std::int64_t value) { page->SetVerticalResolution(value); });
        SetKnown(picture.ColorDepth, [page](std::int64_t value) { page->SetColorDepth(value); });
        AddPage(*Notebook, page, _("Picture Info"));
    }
    else if (categoryName == "Music")
    {
        const MusicInfo music = Document.GetMusicInfo(ItemId);
        auto* page = new CAudioInfoTab;
        SetKnown(music.Title, [page](const wxString& value) { page->SetTitle(value); });
        SetKnown(music.TrackNumber, [page](std::int64_t value) { page->SetTrackNumber(value); });
        SetKnown(music.Artist, [page](const wxString& value) { page->SetArtist(value); });
        SetKnown(music.Album, [page](const wxString& value) { page->SetAlbum(value); });
        SetKnown(music.Year, [page](std::int64_t value) { page->SetYear(value); });
        SetKnown(music.Genre, [page](const wxString& value) { page->SetGenre(value); });
        SetKnown(music.Duration, [page](std::int64_t value) { page->SetDuration(value); });
        SetKnown(music.Bitrate, [page](std::int64_t value) { page->SetBitrate(value); });
        SetKnown(music.ChannelsNumber, [page](std::int64_t value) { page->SetChannels(value); });
        SetKnown(music.SamplingRate, [page](std::int64_t value) { page->SetSamplingRate(value); });
        AddPage(*Notebook, page, _("Audio Info"));
    }
}

bool CPropertiesDlg::SaveChanges()
{
    return IsStorage ? SaveStorage() : SaveUnit();
}

bool CPropertiesDlg::SaveStorage()
{
    // Copies the edit controls into the page's strings. Without this call the getters would still
    // return the texts set when the dialog was built, and no edit would be noticed.
    StoragePage->TransferDataFromWindow();
    const wxString name = StoragePage->GetItemName();
    bool changed = name != Storage.StorageName;
    std::vector<wxString> takenNames;
    // Read now: an earlier rename may have freed the name or taken it.
    if (changed)
        for (const UnitRow& storage : Document.GetStorages())
            takenNames.push_back(storage.Name);
    // The check also runs for an unchanged name, but then takenNames is empty, so the storage's
    // own name is not passed as one already taken. It comes before any change to Storage, so a
    // refusal leaves the baseline as it was for the next attempt.
    if (!CheckStorageName(name, takenNames, this))
        return false;
    Storage.StorageName = name;
    if (const wxString notes = StoragePage->GetNotes(); notes != Storage.StorageNotes)
    {
        Storage.StorageNotes = notes;
        changed = true;
    }
    // One call writes name and description together. If only the description was edited, the
    // record carries the name it already had.
    if (changed)
        Document.UpdateStorage(ItemId, Storage);
    return true;
}

bool CPropertiesDlg::SaveUnit()
{
    wxString notes;
    wxString keptNotes;
    switch (UnitKind)
    {
    case UnitType::Disc:
    {
        DiscPage->TransferDataFromWindow();
        const wxString name = DiscPage->GetItemName();
        // Tested before RenameUnit and SetUnitNotes, so a refused name also holds back an edited
        // description.
        if (name.empty())
        {
            ShowMessageBox(_("Please set disc name."), MessageButtons::Ok, MessageIcon::Exclamation, this);
            return false;
        }
        // The name and the description of a disc are saved by separate calls, each made only if
        // its own text differs. Editing just the description causes no rename.
        if (name != Disc.UnitName)
            Document.RenameUnit(DocumentWindow::View::None, ItemId, name);
        notes = DiscPage->GetNotes();
        keptNotes = Disc.UnitNotes;
        break;
    }
    // Folders and files take only the description from their page; their names are not read back.
    case UnitType::Folder:
        FolderPage->TransferDataFromWindow();
        notes = FolderPage->GetNotes();
        keptNotes = Folder.UnitNotes;
        break;
    case UnitType::File:
        FilePage->TransferDataFromWindow();
        notes = FilePage->GetNotes();
        keptNotes = File.UnitNotes;
        break;
    default:
        // No page was made for such a unit, so there is nothing to read or save, and true lets OK
        // close the dialog.
        return true;
    }
    // Shared by the three kinds: each case above has set both texts from its own page and record.
    // Clearing a description counts as a change, and the empty text is saved.
    if (notes != keptNotes)
        Document.SetUnitNotes(ItemId, notes);
    return true;
}
