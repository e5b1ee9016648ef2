/*
 * Adds, edits, moves and deletes units while keeping the stored totals in step. Counts and sizes
 * are held both in the rows of folders and discs and in the storage row, so moving or deleting a
 * unit must also correct the rows that count it. ShareOf works out what a unit contributes, itself
 * included, and ChangeStorageTotals adds or subtracts that share. The add methods leave the totals
 * alone; SetUnitTotals writes them once they are known.
 */
#include "SqlLiterals.h"
#include "SqliteWrapper.h"

#include <cinttypes>
#include <string>
#include <string_view>

namespace
{
// Gives SQL text to paste in unquoted: a date literal for a file, the keyword NULL for other
// types.
wxString FileDate(int type, const DateTime& time)
{
    return type == UnitType::File ? SqlDateLiteral(time) : wxString("NULL");
}
}

int CSqliteWrapper::AddUnit(int type, const wxString& name, const wxString& notes, int categoryId, int storageId,
                            int parentId, const CNullable<int>& unitInfoId, int64_t size, const DateTime& created,
                            const DateTime& modified, int discInfoId, bool topLevel)
{
    // Units below the top level take the prepared insert, which stores no notes and no DiscInfoID.
    // The insert below leaves out ParentUnitID instead, and the resulting NULL is what
    // GetChildUnits looks for at storage level.
    if (!topLevel)
        return AddSubunit(type, StringToUtf8(name), categoryId, storageId, parentId, unitInfoId, size, created,
                          modified);
    Execute(wxString::Format("INSERT INTO Units(UnitName, UnitNotes, UnitType, StorageID, UnitSize, DateCreated, "
                             "DateModified, CategoryID, DiscInfoID, UnitInfoID) "
                             "VALUES(%s, %s, '%c', %d, %" PRId64 ", %s, %s, %d, %d, %s)",
                             QuoteSqlText(name), SqlTextOrNull(notes), UnitTypeChar(type), storageId, size,
                             FileDate(type, created), FileDate(type, modified), categoryId, discInfoId,
                             unitInfoId.ToSqlString()));
    return LastInsertedId();
}

int CSqliteWrapper::AddSubunit(int type, std::string_view name, int categoryId, int storageId, int parentId,
                               const CNullable<int>& unitInfoId, int64_t size, const DateTime& created,
                               const DateTime& modified)
{
    CSqliteStatement& insert =
        Compiled(SubunitInsert, "INSERT INTO Units(UnitName, UnitType, StorageID, ParentUnitID, UnitSize, DateCreated, "
                                "DateModified, CategoryID, UnitInfoID) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    // The same values as the literal forms give: the name without NUL characters, the
    // dates in their stored form.
    std::string withoutNul;
    // The copy is made just for names that hold a NUL: "a", NUL, "b" becomes "ab". The string is
    // declared outside this block because name views it afterwards.
    if (name.find('\0') != std::string_view::npos)
    {
        withoutNul = name;
        std::erase(withoutNul, '\0');
        name = withoutNul;
    }
    const char typeChar = UnitTypeChar(type);
    insert.BindText(1, name);
    insert.BindText(2, std::string_view(&typeChar, 1));
    insert.BindInt(3, storageId);
    insert.BindInt(4, parentId);
    insert.BindInt(8, categoryId);
    // Every value is bound on every call, so none is left over from an earlier one.
    char createdText[DateTextCapacity];
    char modifiedText[DateTextCapacity];
    if (type == UnitType::File)
    {
        insert.BindInt64(5, size);
        // WriteDateText fills the buffer and gives the length while the arguments are evaluated,
        // so the text is ready when BindText is called. Both buffers are declared outside the
        // branch and so still exist at Run.
        insert.BindText(6, std::string_view(createdText, WriteDateText(created, createdText)));
        insert.BindText(7, std::string_view(modifiedText, WriteDateText(modified, modifiedText)));
    }
    else
    {
        // The size of a folder is not known at this point from its own row; SetUnitTotals can
        // write it later.
        insert.BindInt64(5, 0);  // the column's default
        insert.BindNull(6);
        insert.BindNull(7);
    }
    if (type == UnitType::File && !unitInfoId.IsNull())
        insert.BindInt(9, unitInfoId.GetValue());
    else
        insert.BindNull(9);
    insert.Run();
    return LastInsertedId();
}

// The returned id has to be passed to AddUnit as discInfoId, since GetDiscProperties joins the two
// rows on it.
int CSqliteWrapper::AddDiscInfo(DiscInformation disc)
{
    Execute(wxString::Format("INSERT INTO DiscInfo(Label, SerialNumber, Size) VALUES(%s, %" PRIu32 ", %" PRId64 ")",
                             QuoteSqlText(disc.Label), disc.SerialNumber, disc.Size));
    return LastInsertedId();
}

void CSqliteWrapper::RenameUnit(int unitId, const wxString& name)
{
    Execute(wxString::Format("UPDATE Units SET UnitName = %s WHERE UnitID = %d", QuoteSqlText(name), unitId));
}

void CSqliteWrapper::SetUnitNotes(int unitId, const wxString& notes)
{
    Execute(wxString::Format("UPDATE Units SET UnitNotes = %s WHERE UnitID = %d", SqlTextOrNull(notes), unitId));
}

void CSqliteWrapper::SetUnitCategory(int unitId, int categoryId)
{
    Execute(wxString::Format("UPDATE Units SET %s WHERE UnitID = %d", CategoryAssignment(categoryId), unitId));
}

// Adds the unit itself to the counts of what lies below it. A folder with 10 files and 2
// subfolders gives 10 files, 3 folders and 0 discs; a lone file gives 1 file. The size is passed
// through, as it already covers the whole unit.
CSqliteWrapper::StorageShare CSqliteWrapper::ShareWithItself(int type, int64_t subfiles, int64_t subfolders,
                                                             int64_t size)
{
    StorageShare share;
    share.Files = subfiles + (type == UnitType::File ? 1 : 0);
    share.Folders = subfolders + (type == UnitType::Folder ? 1 : 0);
    share.Discs = type == UnitType::Disc ? 1 : 0;
    share.Size = size;
    return share;
}

CSqliteWrapper::StorageShare CSqliteWrapper::ShareOf(const UnitRow& unit)
{
    if (unit.Type == UnitType::File)
        return ShareWithItself(UnitType::File, 0, 0, unit.Size);
    // The counts of a disc come from its own row too, so a disc without its DiscInfo
    // row is counted right.
    const FolderProperties totals = GetFolderProperties(unit.Id);
    return ShareWithItself(unit.Type, totals.SubfilesNumber, totals.SubfoldersNumber, totals.UnitSize);
}

// The sign is pasted into the SQL as an operator, so it must be '+' or '-'. The storage is looked
// up through the unit's current row, so the call has to come while that row exists and names the
// intended storage; for a missing unit no storage matches and nothing changes.
void CSqliteWrapper::ChangeStorageTotals(int unitId, const StorageShare& share, char sign)
{
    Execute(wxString::Format("UPDATE Storages SET FilesNumber = FilesNumber %c %" PRId64 ", "
                             "FoldersNumber = FoldersNumber %c %" PRId64 ", DiscsNumber = DiscsNumber %c %" PRId64 ", "
                             "StorageSize = StorageSize %c %" PRId64 " "
                             "WHERE StorageID = (SELECT StorageID FROM Units WHERE UnitID = %d)",
                             sign, share.Files, sign, share.Folders, sign, share.Discs, sign, share.Size, unitId));
}

void CSqliteWrapper::SetUnitTotals(int unitId, int subfiles, int subfolders, int64_t size, bool updateStorage)
{
    // Three zeros leave the row as it stands, so this call cannot reset earlier totals to zero.
    if (subfiles != 0 || subfolders != 0 || size != 0)
    {
        CSqliteStatement& update =
            Compiled(TotalsUpdate, "UPDATE Units SET SubfilesNumber = ?1, SubfoldersNumber = ?2, UnitSize = ?3 "
                                   "WHERE UnitID = ?4");
        update.BindInt(1, subfiles);
        update.BindInt(2, subfolders);
        update.BindInt64(3, size);
        update.BindInt(4, unitId);
        update.Run();
    }
    // The unit's own totals are replaced, but the storage's are added to, so a repeated call with
    // updateStorage counts the unit twice. An empty disc still adds 1 to DiscsNumber.
    if (updateStorage)
        ChangeStorageTotals(unitId, ShareWithItself(GetUnit(unitId).Type, subfiles, subfolders, size), '+');
}

void CSqliteWrapper::MoveUnit(int unitId, int storageId)
{
    const UnitRow unit = GetUnit(unitId);
    if (unit.Id != unitId || !GetAncestors(unitId, false).empty())
        return;  // only a top-level unit may move to another storage
    const StorageShare share = ShareOf(unit);
    UnitIdList moved{unitId};
    const UnitIdList& descendants = GetDescendants(unitId, false);
    // Descendants move along because each row holds its own StorageID. Their parent links stay
    // valid, as the subtree moves whole.
    moved.insert(moved.end(), descendants.begin(), descendants.end());

    InTransaction([&] {
        // The order matters, since both total changes find the storage through the unit. The first
        // still sees the old storage, the second the new one: a disc with 10 files takes 10 files
        // and 1 disc from the old and gives them to the new.
        ChangeStorageTotals(unitId, share, '-');
        ExecuteForIds(wxString::Format("UPDATE Units SET StorageID = %d WHERE UnitID IN ", storageId), moved);
        ChangeStorageTotals(unitId, share, '+');
    });
}

void CSqliteWrapper::DeleteUnit(int unitId)
{
    const UnitRow unit = GetUnit(unitId);
    if (unit.Id != unitId)
        return;
    // The share, the subtree and the ancestors are all read before anything changes, because the
    // statements below alter or remove the rows they come from.
    const StorageShare share = ShareOf(unit);
    UnitIdList deleted{unitId};
    const UnitIdList& descendants = GetDescendants(unitId, false);
    deleted.insert(deleted.end(), descendants.begin(), descendants.end());
    const UnitIdList ancestors = GetAncestors(unitId, false);

    InTransaction([&] {
        // A unit's share of its ancestors is its counts without the disc count (discs
        // have no ancestors).
        ExecuteForIds(wxString::Format("UPDATE Units SET SubfilesNumber = SubfilesNumber - %" PRId64 ", "
                                       "SubfoldersNumber = SubfoldersNumber - %" PRId64 ", "
                                       "UnitSize = UnitSize - %" PRId64 " WHERE UnitID IN ",
                                       share.Files, share.Folders, share.Size),
                      ancestors);
        // This must precede the delete, which removes the row that leads to the storage.
        ChangeStorageTotals(unitId, share, '-');
        ExecuteForIds("DELETE FROM Units WHERE UnitID IN ", deleted);
    });
}
