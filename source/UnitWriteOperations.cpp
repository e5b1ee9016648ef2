#include "SqliteWrapper.h"
#include "SqlLiterals.h"

#include <cinttypes>
#include <string>

namespace
{
wxString FileDate(int type, const DateTime& time)
{
    return type == UnitType::File ? SqlDateLiteral(time) : wxString("NULL");
}
}

int CSqliteWrapper::AddUnit(int type, const wxString& name, const wxString& notes, int categoryId, int storageId,
                            int parentId, const CNullable<int>& unitInfoId, int64_t size, const DateTime& created,
                            const DateTime& modified, int discInfoId, bool topLevel)
{
    const char typeChar = UnitTypeChar(type);
    if (topLevel)
    {
        Execute(wxString::Format("INSERT INTO Units(UnitName, UnitNotes, UnitType, StorageID, UnitSize, DateCreated, "
                                 "DateModified, CategoryID, DiscInfoID, UnitInfoID) "
                                 "VALUES(%s, %s, '%c', %d, %" PRId64 ", %s, %s, %d, %d, %s)",
                                 QuoteSqlText(name), SqlTextOrNull(notes), typeChar, storageId, size,
                                 FileDate(type, created), FileDate(type, modified), categoryId, discInfoId,
                                 unitInfoId.ToSqlString()));
    }
    else if (type == UnitType::File)
    {
        InsertSubfile(name, storageId, parentId, unitInfoId, size, created, modified, categoryId);
    }
    else
    {
        Execute(wxString::Format("INSERT INTO Units(UnitName, UnitType, StorageID, ParentUnitID, CategoryID) "
                                 "VALUES(%s, '%c', %d, %d, %d)",
                                 QuoteSqlText(name), typeChar, storageId, parentId, categoryId));
    }
    return LastInsertedId();
}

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
    if (subfiles != 0 || subfolders != 0 || size != 0)
    {
        Execute(wxString::Format("UPDATE Units SET SubfilesNumber = %d, SubfoldersNumber = %d, UnitSize = %" PRId64
                                 " WHERE UnitID = %d",
                                 subfiles, subfolders, size, unitId));
    }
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
    moved.insert(moved.end(), descendants.begin(), descendants.end());

    InTransaction([&] {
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
        ChangeStorageTotals(unitId, share, '-');
        ExecuteForIds("DELETE FROM Units WHERE UnitID IN ", deleted);
    });
}
