/*
 * Answers questions about rows of the Units table: one unit, its children, the chain above it, the
 * subtree below it, and its properties by type. Each query goes through Execute with a row
 * callback that reads cells by position, so a SELECT and its callback must agree on column order.
 * The tree is held in ParentUnitID, which is NULL for a unit directly in a storage. GetDescendants
 * and GetAncestors gather their ids in members and return references to them, so a later call
 * changes what an earlier caller still holds.
 */
#include "SqliteWrapper.h"

#include "RowCells.h"

#include <unordered_set>

namespace
{
// Maps the stored type letter to a UnitType. Empty text is treated as '0', which avoids reading a
// missing first character; like any letter not tested below, it ends as Storage.
int TypeOfChar(const wxString& stored)
{
    const wxUniChar first = stored.empty() ? wxUniChar('0') : stored[0];
    if (first == 'C')
        return UnitType::Disc;
    if (first == 'D')
        return UnitType::Folder;
    if (first == 'F')
        return UnitType::File;
    return UnitType::Storage;
}

/// The name, notes and category with which every properties query starts.
template <typename Properties>
void ReadNameNotesCategory(const RowCells& cells, Properties& properties)
{
    properties.UnitName = cells.Text(0);
    properties.UnitNotes = cells.Text(1);
    properties.CategoryId = cells.Int(2);
}

int ReadFilePropertiesRow(FileProperties* properties, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    ReadNameNotesCategory(cells, *properties);
    properties->UnitSize = cells.Int64(3);
    properties->DateAdded = cells.Text(4);
    properties->DateCreated = cells.Text(5);
    properties->DateModified = cells.Text(6);
    return 0;
}

int ReadFolderPropertiesRow(FolderProperties* properties, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    ReadNameNotesCategory(cells, *properties);
    properties->UnitSize = cells.Int64(3);
    properties->DateAdded = cells.Text(4);
    properties->SubfilesNumber = cells.Int64(5);
    properties->SubfoldersNumber = cells.Int64(6);
    return 0;
}

// Size, Label and SerialNumber come from the joined DiscInfo row, the other cells from the unit's
// own row. AddDiscInfo writes the serial number as a number, and here it is taken as text.
int ReadDiscPropertiesRow(DiscProperties* properties, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    ReadNameNotesCategory(cells, *properties);
    properties->Size = cells.Int64(3);
    properties->DateAdded = cells.Text(4);
    properties->Label = cells.Text(5);
    properties->SerialNumber = cells.Text(6);
    properties->SubfilesNumber = cells.Int64(7);
    properties->SubfoldersNumber = cells.Int64(8);
    return 0;
}
}

// Needs the six columns of UnitRowColumns in this order: id, name, subfolder count, size,
// category, type letter.
int ReadUnitRow(UnitRowList* rows, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    UnitRow row;
    row.Id = cells.Int(0);
    row.Name = cells.Text(1);
    row.HasSubfolders = cells.Int64(2) != 0;
    row.Size = cells.Int64(3);
    row.CategoryId = cells.Int(4);
    row.Type = TypeOfChar(cells.Text(5));
    rows->push_back(row);
    return 0;
}

UnitRowList CSqliteWrapper::GetChildUnits(int id, bool storageLevel)
{
    wxString sql = wxString("SELECT ") + UnitRowColumns + " FROM Units WHERE ";
    // At storage level id is a StorageID, and the NULL test keeps out deeper units, which carry
    // the same StorageID. Otherwise id is the parent unit.
    sql += storageLevel ? wxString::Format("StorageID = %d AND ParentUnitID IS NULL", id)
                        : wxString::Format("ParentUnitID = %d", id);
    // The type letters sort as C, D, F, so discs come first, then folders, then files. UnitID
    // comes last to settle ties, so equal names keep the same order from call to call.
    sql += " ORDER BY UnitType";
    if (AlphabeticalOrder)
        sql += ", UnitName COLLATE NOCASE";
    sql += ", UnitID";
    UnitRowList rows;
    Execute(sql, &rows, ReadUnitRow);
    return rows;
}

UnitRow CSqliteWrapper::GetUnit(int unitId)
{
    UnitRowList rows;
    Execute(wxString::Format("SELECT %s FROM Units WHERE UnitID = %d", UnitRowColumns, unitId), &rows, ReadUnitRow);
    // A missing unit gives a default row rather than an error, which is why MoveUnit and
    // DeleteUnit compare the row's Id with the one they asked for.
    return rows.empty() ? UnitRow() : rows.front();
}

int CSqliteWrapper::GetUnitStorage(int unitId)
{
    UnitIdList ids;
    Execute(wxString::Format("SELECT StorageID FROM Units WHERE UnitID = %d", unitId), &ids, ReadIdRow);
    return ids.empty() ? 0 : ids.front();
}

// Collects the units below unitId, without unitId itself; the final condition drops it even when a
// cycle leads back to it. With append the ids are added after those already held, and duplicates
// between calls are not removed. Copy the list if it must survive another call.
const UnitIdList& CSqliteWrapper::GetDescendants(int unitId, bool append)
{
    if (!append)
        Descendants.clear();
    // One query for the whole subtree; UNION keeps each unit once, so parent links that
    // form a cycle end the walk instead of repeating it.
    Execute(wxString::Format("WITH RECURSIVE Subtree(UnitID) AS (SELECT UnitID FROM Units WHERE ParentUnitID = %d "
                             "UNION SELECT Units.UnitID FROM Units INNER JOIN Subtree "
                             "ON Units.ParentUnitID = Subtree.UnitID) "
                             "SELECT UnitID FROM Subtree WHERE UnitID <> %d",
                             unitId, unitId),
            &Descendants, ReadIdRow);
    return Descendants;
}

const UnitIdList& CSqliteWrapper::GetAncestors(int unitId, bool append)
{
    if (!append)
        Ancestors.clear();
    // Walked one parent at a time; a unit met twice means the links form a cycle.
    std::unordered_set<int> visited{unitId};
    int current = unitId;
    while (true)
    {
        UnitIdList parent;
        Execute(wxString::Format("SELECT ParentUnitID FROM Units WHERE UnitID = %d", current), &parent, ReadIdRow);
        // A NULL parent has to leave the list empty, or a top-level unit would gain a false
        // ancestor. The starting unit is already in visited: if 7 and 8 are each other's parent,
        // the walk from 7 records 8 and then stops.
        if (parent.empty() || !visited.insert(parent.front()).second)
            break;
        current = parent.front();
        Ancestors.push_back(current);
    }
    return Ancestors;
}

UnitIdList CSqliteWrapper::GetUnitPath(int unitId)
{
    // The storage id comes first, then the ancestors from the outermost inwards, without the unit
    // itself. For a file in folder 5 on disc 3 in storage 1, the ancestors are 5, 3 and the path
    // is 1, 3, 5.
    UnitIdList path{GetUnitStorage(unitId)};
    const UnitIdList& ancestors = GetAncestors(unitId, false);
    path.insert(path.end(), ancestors.rbegin(), ancestors.rend());
    return path;
}

FileProperties CSqliteWrapper::GetFileProperties(int unitId)
{
    FileProperties properties;
    Execute(wxString::Format("SELECT UnitName, UnitNotes, CategoryID, UnitSize, DateAdded, DateCreated, DateModified "
                             "FROM Units WHERE UnitID = %d",
                             unitId),
            &properties, ReadFilePropertiesRow);
    return properties;
}

FolderProperties CSqliteWrapper::GetFolderProperties(int unitId)
{
    FolderProperties properties;
    Execute(wxString::Format("SELECT UnitName, UnitNotes, CategoryID, UnitSize, DateAdded, SubfilesNumber, "
                             "SubfoldersNumber FROM Units WHERE UnitID = %d",
                             unitId),
            &properties, ReadFolderPropertiesRow);
    return properties;
}

DiscProperties CSqliteWrapper::GetDiscProperties(int unitId)
{
    DiscProperties properties;
    // The inner join gives no row for a disc that lacks its DiscInfo row, so such a disc comes
    // back with default properties, name included.
    Execute(wxString::Format("SELECT UnitName, UnitNotes, CategoryID, Size, DateAdded, Label, SerialNumber, "
                             "SubfilesNumber, SubfoldersNumber FROM Units "
                             "INNER JOIN DiscInfo ON Units.DiscInfoID = DiscInfo.DiscInfoID WHERE UnitID = %d",
                             unitId),
            &properties, ReadDiscPropertiesRow);
    return properties;
}
