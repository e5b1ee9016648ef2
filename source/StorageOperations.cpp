/*
 * Reads and changes the Storages table by building each statement as SQL text and handing it to
 * Execute. Reads also pass a callback that turns one result row into a typed value, so the column
 * order of a SELECT and the indexes in its callback have to change together. Totals are read as
 * stored in the storage row, not recounted from Units.
 */
#include "SqlLiterals.h"
#include "SqliteWrapper.h"

#include "RowCells.h"

#include <cinttypes>

namespace
{
int ReadStorageRow(UnitRowList* rows, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    UnitRow row;
    row.Id = cells.Int(0);
    row.Name = cells.Text(1);
    // Files alone do not count here: 0 folders and 2 discs give true, while 0 and 0 give false
    // however many files the storage holds.
    row.HasSubfolders = cells.Int64(2) != 0 || cells.Int64(3) != 0;
    row.Type = UnitType::Storage;
    rows->push_back(row);
    return 0;
}

int ReadStoragePropertiesRow(StorageProperties* properties, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    properties->StorageName = cells.Text(0);
    properties->StorageNotes = cells.Text(1);
    properties->FilesNumber = cells.Int64(2);
    properties->FoldersNumber = cells.Int64(3);
    properties->DiscsNumber = cells.Int64(4);
    properties->StorageSize = cells.Int64(5);
    properties->DateAdded = cells.Text(6);
    return 0;
}
}

UnitRowList CSqliteWrapper::GetStorages()
{
    wxString sql = "SELECT StorageID, StorageName, FoldersNumber, DiscsNumber FROM Storages";
    if (AlphabeticalOrder)
        sql += " ORDER BY StorageName COLLATE NOCASE";
    UnitRowList rows;
    Execute(sql, &rows, ReadStorageRow);
    return rows;
}

int CSqliteWrapper::AddStorage(const wxString& name, const wxString& notes)
{
    Execute("INSERT INTO Storages(StorageName, StorageNotes) VALUES(" + QuoteSqlText(name) + ", " +
            SqlTextOrNull(notes) + ")");
    // The id has to be read before another insert on this connection replaces it.
    return LastInsertedId();
}

void CSqliteWrapper::DeleteStorage(int storageId)
{
    // Units at every depth carry a StorageID, so one delete clears the whole tree without a walk.
    // The transaction keeps units from outliving their storage.
    InTransaction([&] {
        Execute(wxString::Format("DELETE FROM Storages WHERE StorageID = %d", storageId));
        Execute(wxString::Format("DELETE FROM Units WHERE StorageID = %d", storageId));
    });
}

void CSqliteWrapper::RenameStorage(int storageId, const wxString& name)
{
    Execute(
        wxString::Format("UPDATE Storages SET StorageName = %s WHERE StorageID = %d", QuoteSqlText(name), storageId));
}

void CSqliteWrapper::UpdateStorage(int storageId, const StorageProperties& properties)
{
    Execute(wxString::Format("UPDATE Storages SET StorageName = %s, StorageNotes = %s WHERE StorageID = %d",
                             QuoteSqlText(properties.StorageName), QuoteSqlText(properties.StorageNotes), storageId));
}

StorageProperties CSqliteWrapper::GetStorageProperties(int storageId)
{
    // An unknown id yields no row, so the callback does not run and the defaults are returned.
    StorageProperties properties;
    Execute(wxString::Format("SELECT StorageName, StorageNotes, FilesNumber, FoldersNumber, DiscsNumber, StorageSize, "
                             "DateAdded FROM Storages WHERE StorageID = %d",
                             storageId),
            &properties, ReadStoragePropertiesRow);
    return properties;
}

void CSqliteWrapper::AddFileToStorageTotals(int storageId, int64_t size)
{
    // The sums are done in SQL, without a read beforehand: 10 files of 500 bytes in total plus one
    // of 20 become 11 and 520.
    Execute(wxString::Format("UPDATE Storages SET FilesNumber = FilesNumber + 1, StorageSize = StorageSize + %" PRId64
                             " WHERE StorageID = %d",
                             size, storageId));
}
