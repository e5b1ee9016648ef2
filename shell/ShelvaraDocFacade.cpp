// The document's reading and editing operations and the icons of units.
#include "shell/ShelvaraDoc.h"

#include "foundation/ErrorLog.h"
#include "foundation/Options.h"
#include "shell/UnitIcons.h"

#include <stdexcept>
#include <wx/intl.h>

namespace
{
// SQLite's result code for a broken constraint, such as a value that must be unique and is already
// there.
constexpr int SqliteConstraint = 19;

/// Runs the catalogue calls; a catalogue error is reported and gives false.
template <typename Calls>
bool Guarded(Calls calls)
{
    // Only catalogue errors are caught here; any other exception goes on to the caller.
    try
    {
        calls();
        return true;
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, false);
        return false;
    }
}

/// The value the read gives, or the type's default after a reported catalogue error.
template <typename Read>
auto GuardedRead(Read read) -> decltype(read())
{
    // After an error the caller gets 0, false or an empty list or record, and cannot tell it from
    // a genuine answer of the same value.
    decltype(read()) result{};
    Guarded([&] { result = read(); });
    return result;
}

/// As Guarded, but a taken name (a constraint failure) is an answer, not an error.
template <typename Calls>
AddAnswer GuardedAdd(Calls calls)
{
    try
    {
        calls();
        return AddAnswer::Added;
    }
    catch (const CSqliteWrapperError& error)
    {
        if (error.GetCode() == SqliteConstraint)
            return AddAnswer::Taken;
        ErrorLog::Instance().ReportDatabaseError(error, false);
        return AddAnswer::Failed;
    }
}
}

// Reading.

void CShelvaraDoc::LoadStorages()
{
    // If the read fails, the assignment never happens and the former list stays. The selection is
    // cleared and both views are refreshed in either case.
    Guarded([&] { Storages = Database.GetStorages(); });
    SelectedId = -1;
    UpdateNavigationView();
    UpdateDetailsView();
}

// The id alone is ambiguous, because a storage and a unit may have the same number, so the flag
// must be set along with it before the details view reads the selection.
void CShelvaraDoc::SelectItem(int id, bool isStorage)
{
    SelectedId = id;
    SelectionIsStorage = isStorage;
    UpdateDetailsView();
}

UnitRowList CShelvaraDoc::GetSelectionContents()
{
    // -1 stands for no selection, as LoadStorages leaves it.
    if (SelectedId == -1)
        return {};
    return SelectionIsStorage ? GetStorageUnits(SelectedId) : GetChildUnits(SelectedId);
}

UnitRowList CShelvaraDoc::GetStorageUnits(int storageId)
{
    return GuardedRead([&] { return Database.GetChildUnits(storageId, true); });
}

UnitRowList CShelvaraDoc::GetChildUnits(int unitId)
{
    return GuardedRead([&] { return Database.GetChildUnits(unitId, false); });
}

UnitRow CShelvaraDoc::GetUnit(int unitId)
{
    return GuardedRead([&] { return Database.GetUnit(unitId); });
}

// After a disc or a folder this is the root that AddTree wrote, and after a file the row that
// AddFile committed.
UnitRow CShelvaraDoc::GetLastAddedUnit()
{
    return GetUnit(LastAddedUnitId);
}

StorageProperties CShelvaraDoc::GetStorageProperties(int storageId)
{
    return GuardedRead([&] { return Database.GetStorageProperties(storageId); });
}

DiscProperties CShelvaraDoc::GetDiscProperties(int unitId)
{
    return GuardedRead([&] { return Database.GetDiscProperties(unitId); });
}

FolderProperties CShelvaraDoc::GetFolderProperties(int unitId)
{
    return GuardedRead([&] { return Database.GetFolderProperties(unitId); });
}

FileProperties CShelvaraDoc::GetFileProperties(int unitId)
{
    return GuardedRead([&] { return Database.GetFileProperties(unitId); });
}

MusicInfo CShelvaraDoc::GetMusicInfo(int unitId)
{
    return GuardedRead([&] { return Database.GetMusicInfo(unitId); });
}

FilmInfo CShelvaraDoc::GetFilmInfo(int unitId)
{
    return GuardedRead([&] { return Database.GetFilmInfo(unitId); });
}

PictureInfo CShelvaraDoc::GetPictureInfo(int unitId)
{
    return GuardedRead([&] { return Database.GetPictureInfo(unitId); });
}

// Takes the last key, which is the highest because the map is ordered by id: with ids 1, 2 and 7
// the result is 7. Neither this method nor the three category readers after it guards its call, so
// a catalogue error reaches their callers.
int CShelvaraDoc::GetMaxCategoryId() const
{
    const CategoryMap categories = Database.GetCategories();
    return categories.empty() ? 0 : categories.rbegin()->first;
}

wxString CShelvaraDoc::GetCategoryName(int categoryId) const
{
    return Database.GetCategory(categoryId).Name;
}

wxString CShelvaraDoc::GetExtensionCategoryName(const wxString& extension) const
{
    // The catalogue looks up a category by file name, so the extension is dressed as one: "mp3"
    // becomes "*.mp3".
    return GetCategoryName(Database.GetFileCategory("*." + extension));
}

std::vector<wxString> CShelvaraDoc::GetCategoryExtensions(int categoryId) const
{
    return Database.GetExtensions(categoryId);
}

// Changes the caller's criteria: both dates are widened to whole days before the search. Doing so
// twice gives the same dates, so the criteria can be used again.
UnitRowList CShelvaraDoc::Search(SearchCriteria& criteria)
{
    criteria.DateFrom = MakeDayBoundary(criteria.DateFrom, true);
    criteria.DateTo = MakeDayBoundary(criteria.DateTo, false);
    return GuardedRead([&] { return Database.Search(criteria); });
}

// Keeps the date and replaces the time. A range from 5 May to 5 May thus runs from 00:00:00 to
// 23:59:59 of that day instead of being a single moment. The day of the week is zeroed, not
// computed.
DateTime CShelvaraDoc::MakeDayBoundary(const DateTime& day, bool start)
{
    DateTime boundary = day;
    boundary.DayOfWeek = 0;
    boundary.Hour = start ? 0 : 23;
    boundary.Minute = start ? 0 : 59;
    boundary.Second = start ? 0 : 59;
    boundary.Millisecond = 0;
    return boundary;
}

UnitIdList CShelvaraDoc::FindSameDiscs(const DiscInformation& disc)
{
    // Read at each call, so a change made in ApplyOptions counts from the next check on.
    const DuplicateChecks checks = Options::GetDuplicateChecks();
    return GuardedRead([&] {
        return Database.FindSameDiscs(checks.CheckSerialNumber, checks.CheckSize, checks.CheckLabel, disc);
    });
}

int CShelvaraDoc::GetStorageOfUnit(int unitId)
{
    return GuardedRead([&] { return Database.GetUnitStorage(unitId); });
}

// The path holds the unit's ancestors, beginning with the storage, but not the unit itself. One
// entry therefore means that the unit lies directly in a storage; a unit inside a folder has at
// least two. A reported error gives false.
bool CShelvaraDoc::IsTopLevelUnit(int unitId)
{
    return GuardedRead([&] { return Database.GetUnitPath(unitId).size() == 1; });
}

// The tree is opened along the ancestors first, because the unit is then selected in the details
// view, which has to show the contents of its parent by that time.
void CShelvaraDoc::BrowseTo(int unitId)
{
    UnitIdList path;
    if (!Guarded([&] { path = Database.GetUnitPath(unitId); }))
        return;
    Window.ExpandPath(path);
    Window.SelectUnit(unitId);
}

// Editing.

int CShelvaraDoc::AddStorage(const wxString& name, const wxString& notes)
{
    int storageId = 0;
    if (Guarded([&] {
            storageId = Database.AddStorage(name, notes);
            Storages = Database.GetStorages();
        }))
        SetModified(true);
    return storageId;
}

void CShelvaraDoc::RenameStorage(int storageId, const wxString& name)
{
    if (Guarded([&] {
            Database.RenameStorage(storageId, name);
            Storages = Database.GetStorages();
        }))
        SetModified(true);
}

void CShelvaraDoc::UpdateStorage(int storageId, const StorageProperties& properties)
{
    if (!Guarded([&] {
            Database.UpdateStorage(storageId, properties);
            Storages = Database.GetStorages();
        }))
        return;
    // Only the text of the one item is changed, which leaves the tree's open branches and
    // selection alone.
    Window.SetStorageItemText(storageId, properties.StorageName);
    SetModified(true);
}

void CShelvaraDoc::RenameUnit(DocumentWindow::View sender, int unitId, const wxString& name)
{
    if (!Guarded([&] { Database.RenameUnit(unitId, name); }))
        return;
    SetModified(true);
    if (sender == DocumentWindow::View::Navigation)
        return;  // the tree's label edit shows the new name already
    // A rename from the details view is handled as such whichever view is active; for a sender
    // that is neither view, the active one decides.
    const DocumentWindow::View shown = sender == DocumentWindow::View::Details ? sender : Window.GetActiveView();
    // The details view may show a folder that the tree shows too, so both are refreshed. For the
    // tree alone the new text of one item is enough, and with no active view nothing is redrawn.
    if (shown == DocumentWindow::View::Details)
        UpdateAllViews();
    else if (shown == DocumentWindow::View::Navigation)
        Window.SetUnitItemText(unitId, name);
}

void CShelvaraDoc::SetUnitNotes(int unitId, const wxString& notes)
{
    if (Guarded([&] { Database.SetUnitNotes(unitId, notes); }))
        SetModified(true);
}

// True tells the sender that the row is gone and that it may remove its item. A refusal and a
// reported error both give false and leave the document unmodified.
bool CShelvaraDoc::DeleteItem(DocumentWindow::View sender, const wxString& name, int id, bool isStorage)
{
    if (!Window.AskYesNo(wxString::Format(_("Would you really like to delete %s ?"), name)))
        return false;
    if (!Guarded([&] {
            if (isStorage)
            {
                Database.DeleteStorage(id);
                // Deleting a unit does not change the list of storages, so only this branch reads
                // it again.
                Storages = Database.GetStorages();
            }
            else
            {
                Database.DeleteUnit(id);
            }
        }))
        return false;
    // The sender removes its own item; the other view is refreshed.
    if (sender == DocumentWindow::View::Navigation)
        UpdateDetailsView();
    else if (sender == DocumentWindow::View::Details)
        UpdateNavigationView();
    SetModified(true);
    return true;
}

// Neither view is refreshed here; that is left to the caller.
void CShelvaraDoc::MoveUnit(int unitId, int storageId)
{
    if (Guarded([&] { Database.MoveUnit(unitId, storageId); }))
        SetModified(true);
}

void CShelvaraDoc::SetUnitCategory(int unitId, int categoryId)
{
    AfterListEdit(Guarded([&] { Database.SetUnitCategory(unitId, categoryId); }));
}

void CShelvaraDoc::SetExtensionCategory(const wxString& fileName, int categoryId)
{
    AfterListEdit(Guarded([&] { Database.SetExtensionCategory(fileName, categoryId); }));
}

void CShelvaraDoc::SetFilesCategoryByExtension(const wxString& extension, int categoryId)
{
    AfterListEdit(Guarded([&] { Database.SetCategoryByExtension(extension, categoryId); }));
}

void CShelvaraDoc::ResetFilesCategoryByExtension(const wxString& extension, int categoryId)
{
    AfterListEdit(Guarded([&] { Database.ResetCategoryByExtension(extension, categoryId); }));
}

// The callers pass the result of the edit as the argument, so the edit is finished before the
// details view reads the rows again. After a failed edit the view and the modified mark stay as
// they were.
void CShelvaraDoc::AfterListEdit(bool succeeded)
{
    if (!succeeded)
        return;
    UpdateDetailsView();
    SetModified(true);
}

// A taken name is returned without a report, so the caller has to tell the user. Only a name
// really added marks the document as modified.
AddAnswer CShelvaraDoc::AddCategory(const wxString& name)
{
    const AddAnswer answer = GuardedAdd([&] { Database.AddCategory(name); });
    if (answer == AddAnswer::Added)
        SetModified(true);
    return answer;
}

void CShelvaraDoc::DeleteCategory(int categoryId)
{
    if (Guarded([&] { Database.DeleteCategory(categoryId); }))
        SetModified(true);
}

// Answers in the same way as AddCategory: Taken means that a constraint refused the extension.
AddAnswer CShelvaraDoc::AddExtension(const wxString& extension, int categoryId)
{
    const AddAnswer answer = GuardedAdd([&] { Database.AddExtension(extension, categoryId); });
    if (answer == AddAnswer::Added)
        SetModified(true);
    return answer;
}

void CShelvaraDoc::DeleteExtension(const wxString& extension)
{
    if (Guarded([&] { Database.DeleteExtension(extension); }))
        SetModified(true);
}

// Counts as a change of the document, just like an edit.
void CShelvaraDoc::Compress()
{
    if (Guarded([&] { Database.Vacuum(); }))
        SetModified(true);
}

void CShelvaraDoc::ApplyOptions(FileIconsStyle style, UnitsOrder order, bool autosave, int minutes,
                                bool autosaveAfterUpdate, const DuplicateChecks& checks, const BackupOptions& backup)
{
    Options::SetFileIconsStyle(style);
    Options::SetUnitsOrder(order);
    // 0 minutes stands for no autosave. With autosave off and 15 minutes given, 0 is stored, and
    // the test below stops the timer.
    Options::SetAutosaveTimeout(autosave ? minutes : 0);
    Options::SetAutosaveAfterUpdate(autosaveAfterUpdate);
    Options::SetDuplicateChecks(checks);
    Options::SetBackupEnabled(backup.Enabled);
    Options::SetBackupFrequency(backup.Frequency);
    Options::SetBackupPath(backup.Path);
    // Must come before LoadStorages, whose reading for the views depends on the order set here.
    Database.SetAlphabeticalOrder(order == UnitsOrder::Alphabetic);
    // Without a main window there is no timer to set; the stored options are all that changes.
    if (Window.HasMainWindow())
    {
        if (Options::GetAutosaveTimeout() > 0)
            Window.StartAutosaveTimer(Options::GetAutosaveTimeout());
        else
            Window.StopAutosaveTimer();
    }
    // Taken before LoadStorages, which clears SelectedId and refreshes the tree; afterwards the
    // old selection could no longer be found.
    const UnitIdList selection = SelectedPath();
    LoadStorages();
    if (!selection.empty())
        Window.ExpandPath(selection);
}

// The path from the storage down to the selected item, itself included. A selected storage is its
// own path. Otherwise the tree is asked for its unit: for unit 40 in folder 12 of storage 3, the
// ancestors 3 and 12 are read and 40 is added, giving 3, 12, 40. The result is empty when nothing
// is selected or the read fails.
UnitIdList CShelvaraDoc::SelectedPath()
{
    if (SelectedId != -1 && SelectionIsStorage)
        return {SelectedId};
    // The tree gives 0 for no selected unit, unlike SelectedId, where that is -1.
    const int unitId = Window.GetSelectedItemData();
    if (unitId == 0)
        return {};
    UnitIdList path;
    if (!Guarded([&] { path = Database.GetUnitPath(unitId); }))
        return {};
    path.push_back(unitId);
    return path;
}

// Icons.

int CShelvaraDoc::GetUnitIconIndex(const UnitRow& row)
{
    switch (row.Type)
    {
    case UnitType::Storage:
        return UnitIcons::Storage;
    case UnitType::Disc:
        return UnitIcons::Disc;
    case UnitType::Folder:
        return UnitIcons::Folder;
    case UnitType::File:
        switch (Options::GetFileIconsStyle())
        {
        case FileIconsStyle::Default:
            return UnitIcons::File;
        case FileIconsStyle::Explorer:
            return GetExplorerIconIndex(row.Name);
        case FileIconsStyle::CategoryBased:
            return GetCategoryIconIndex(row.CategoryId);
        }
        throw std::logic_error("Unknown file icon style.");
    }
    throw std::logic_error("Unknown unit type.");
}

int CShelvaraDoc::GetCategoryIconIndex(int categoryId)
{
    switch (categoryId)
    {
    case BuiltInCategory::Film:
        return UnitIcons::Film;
    case BuiltInCategory::Music:
        return UnitIcons::Music;
    case BuiltInCategory::Picture:
        return UnitIcons::Picture;
    // Every category that is not one of the three above shares this icon, custom ones included.
    default:
        return UnitIcons::OtherCategory;
    }
}

// The icon is looked up by extension alone: for "a.txt" and then "b.txt" the window is asked once,
// and the second call finds the index in the map.
int CShelvaraDoc::GetExplorerIconIndex(const wxString& fileName)
{
    const wxString extension = FileExtensionOf(fileName);
    if (const auto found = ExtensionIcons.find(extension); found != ExtensionIcons.end())
        return found->second;
    // A type the theme has no icon for is remembered too, so the theme is asked once.
    const int index = Window.AddFileTypeIcon(extension);
    ExtensionIcons.emplace(extension, index);
    return index;
}
