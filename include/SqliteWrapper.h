#pragma once

#include "CatalogueRecords.h"
#include "Nullable.h"
#include "SqliteStatement.h"
#include "UnitInfo.h"
#include "foundation/SqliteWrapperError.h"
#include "platform/LocalTime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <wx/string.h>

struct sqlite3;

/// UTF-8 bytes of the catalogue to text; invalid bytes become U+FFFD.
wxString Utf8ToString(const std::string& text);
/// Text to the UTF-8 bytes handed to the library.
std::string StringToUtf8(const wxString& text);

/// The lower-case extension of a file name, without the dot: the text after the last
/// '.', or the whole name when it has none. Only A to Z are lowered.
wxString FileExtensionOf(const wxString& name);

/// A row callback of a query: called once per row with the row's cells (UTF-8 text, or
/// null for SQL NULL); returns 0 to go on.
template <typename T>
using RowCallback = int (*)(T* context, int columnCount, char** values, char** columnNames);

/// Row callback: the row's first cell into the text (NULL gives the empty text).
int ReadTextRow(wxString* text, int columnCount, char** values, char** columnNames);
/// Row callback: the row's first cell appended as an id; a NULL cell adds nothing.
int ReadIdRow(UnitIdList* ids, int columnCount, char** values, char** columnNames);

/// The catalogue database: the one connection to an open catalogue file, every catalogue
/// statement as a method, and the caches of categories and file extensions.
///
/// Every failure, and every statement while no catalogue is open, throws
/// CSqliteWrapperError. There is no lock: the interface thread and an add's writer
/// thread use the object in turn, never together.
class CSqliteWrapper
{
public:
    CSqliteWrapper() = default;
    ~CSqliteWrapper();
    CSqliteWrapper(const CSqliteWrapper&) = delete;
    CSqliteWrapper& operator=(const CSqliteWrapper&) = delete;

    // Connection and statements.

    /// Closes any open catalogue, opens the file (created when missing), configures the
    /// connection for an untrusted file and loads both caches. A file whose catalogue
    /// tables include a view or a virtual table is refused as no database (code 26).
    /// fatal marks a failure of the library's open itself; the statements of the open
    /// are always fatal.
    void Open(const std::string& path, bool fatal);
    /// Closes the connection if one is open; a failure leaves it open and is not fatal.
    void Close();
    /// Runs a statement text that returns no rows (several statements run in order).
    void Execute(const wxString& sql);
    /// Runs a query, handing each row with the context to the callback.
    template <typename T>
    void Execute(const wxString& sql, T* context, RowCallback<T> callback);

    void BeginTransaction();
    /// Commits, unless no transaction is open (none begun, or a script ended it).
    void CommitTransaction();
    /// Rolls back; with no transaction open the library's error is thrown.
    void RollbackTransaction();
    /// Rolls back when a transaction is open (a failed statement may already have ended it).
    void RollbackIfOpen();
    /// Runs the texts (whole upgrade scripts) in order inside one transaction; a failure
    /// rolls everything back and is rethrown.
    void ExecuteAll(const std::vector<wxString>& statements);
    void Vacuum();
    /// Writes the catalogue as its committed transactions left it (journals and
    /// write-ahead log included) into the file at path, an empty or catalogue file that
    /// nothing else uses, through the library's backup. A catalogue that cannot be read
    /// consistently throws, with the file's content then undefined; not fatal.
    void BackupTo(const std::string& path);
    /// Writes the catalogue file at source as the library reads it (a hot journal left
    /// by a writer that was stopped rolled back, a write-ahead log included) into the file
    /// at target, as BackupTo does, waiting a few seconds for another program's commit.
    /// The read leaves no file beside the source that was not there: a source the user
    /// may not write is only read, and one of those whose write-ahead log has lost its
    /// index cannot be read. A source that is no database throws a fatal error, as the
    /// statements of Open do; any other failure is not fatal.
    static void CopyDatabase(const std::string& source, const std::string& target);
    /// The failure of CopyDatabase is a hot journal that could not be rolled back,
    /// because the source file or its folder may not be written.
    static bool IsUnfinishedChange(const CSqliteWrapperError& error);
    /// The failure is a full disk of the file written.
    static bool IsDiskFull(const CSqliteWrapperError& error);
    /// The catalogue's version text, "major.minor"; empty when the table has no row.
    wxString GetDatabaseVersion();
    /// A query still reading after this long is interrupted and fails with code 9, so
    /// that no catalogue file can hold the program (30 s unless set). Statements that
    /// write are never cut off: an upgrade or a delete of a large catalogue may take long.
    void SetStatementTimeLimit(std::chrono::milliseconds limit);
    /// Lists storages and units of one type by name (NOCASE) when set.
    void SetAlphabeticalOrder(bool alphabetical);
    /// The stored character of a unit kind: 'C', 'D', 'F', or '0' for any other value.
    static char UnitTypeChar(int type);

    // Categories and file extensions.

    void LoadCategories();
    void LoadFileExtensions();
    CategoryMap GetCategories() const;
    /// A cached category; an unknown id gives an empty name.
    CategoryInfo GetCategory(int categoryId) const;
    /// The category of a file by its extension, from the cache; Data when unregistered.
    int GetFileCategory(const wxString& fileName) const;
    /// The same by the name's bytes as a scan finds them (invalid UTF-8 read as U+FFFD).
    int GetFileCategoryOfBytes(std::string_view fileName) const;
    /// The extensions of a category, in ascending order.
    std::vector<wxString> GetExtensions(int categoryId) const;
    /// Registers an extension as given; an existing one fails with code 19.
    void AddExtension(const wxString& extension, int categoryId);
    void DeleteExtension(const wxString& extension);
    /// Moves the extension of the file name to the category (registered, moved, or
    /// removed for Data) and every file with it, in one transaction.
    void SetExtensionCategory(const wxString& fileName, int categoryId);
    /// Every file unit whose name ends in "." + extension (ASCII case ignored) to the category.
    void SetCategoryByExtension(const wxString& extension, int categoryId);
    /// Every file unit with the extension that is in the category back to Data; the files
    /// put in other categories keep theirs.
    void ResetCategoryByExtension(const wxString& extension, int categoryId);
    /// A new custom category; an existing name fails with code 19.
    void AddCategory(const wxString& name);
    /// The category, its extensions and its units' membership (to Data), in one transaction.
    void DeleteCategory(int categoryId);

    // Media information. An add returns the new row's id; a read of a unit without a
    // row gives an all-null record.

    int AddPictureInfo(const PictureInfo& info);
    int AddMusicInfo(const MusicInfo& info);
    int AddFilmInfo(const FilmInfo& info);
    PictureInfo GetPictureInfo(int unitId);
    MusicInfo GetMusicInfo(int unitId);
    FilmInfo GetFilmInfo(int unitId);

    // Storages.

    /// Every storage as a list item, by name when alphabetical, else in the table's order.
    UnitRowList GetStorages();
    /// A new storage (empty notes stored as NULL); returns its StorageID.
    int AddStorage(const wxString& name, const wxString& notes);
    /// The storage and every unit in it, in one transaction.
    void DeleteStorage(int storageId);
    void RenameStorage(int storageId, const wxString& name);
    /// Writes the record's name and notes (empty notes as the empty text).
    void UpdateStorage(int storageId, const StorageProperties& properties);
    StorageProperties GetStorageProperties(int storageId);
    /// One file of the size added directly to the storage.
    void AddFileToStorageTotals(int storageId, int64_t size);

    // Units: reading.

    /// The top-level units of a storage (storageLevel) or the children of a disc or
    /// folder: discs, folders, then files; within a type by name when alphabetical, then
    /// by UnitID.
    UnitRowList GetChildUnits(int id, bool storageLevel);
    /// One unit as a list item; an unknown id gives an empty row (Id 0).
    UnitRow GetUnit(int unitId);
    /// The StorageID of a unit; 0 for an unknown id.
    int GetUnitStorage(int unitId);
    /// Every unit below the unit, each once, the unit itself never. The list is kept by
    /// the object: the next call replaces it unless append is true.
    const UnitIdList& GetDescendants(int unitId, bool append);
    /// The parent, grandparent and so on up to the top-level unit, nearest first. Kept
    /// like the descendants.
    const UnitIdList& GetAncestors(int unitId, bool append);
    /// The StorageID, then the ancestors from the top-level unit down to the parent.
    UnitIdList GetUnitPath(int unitId);
    FileProperties GetFileProperties(int unitId);
    FolderProperties GetFolderProperties(int unitId);
    /// A disc with its DiscInfo row; a default record when there is none.
    DiscProperties GetDiscProperties(int unitId);

    // Units: writing.

    /// Inserts a unit: at the top level of a storage (topLevel), or a file or folder under
    /// parentId. Dates are stored for files only. Returns the new UnitID.
    int AddUnit(int type, const wxString& name, const wxString& notes, int categoryId, int storageId, int parentId,
                const CNullable<int>& unitInfoId, int64_t size, const DateTime& created, const DateTime& modified,
                int discInfoId, bool topLevel);
    /// Inserts a file or folder under parentId, its name as UTF-8 bytes (an add's form; NUL
    /// characters are left out). Size, dates and the media row are stored for files only.
    /// Returns the new UnitID.
    int AddSubunit(int type, std::string_view name, int categoryId, int storageId, int parentId,
                   const CNullable<int>& unitInfoId, int64_t size, const DateTime& created, const DateTime& modified);
    /// Returns the new DiscInfoID.
    int AddDiscInfo(DiscInformation disc);
    void RenameUnit(int unitId, const wxString& name);
    /// Empty notes are stored as NULL.
    void SetUnitNotes(int unitId, const wxString& notes);
    /// Only that unit changes.
    void SetUnitCategory(int unitId, int categoryId);
    /// Moves a top-level unit with everything below it to the storage, in one transaction,
    /// keeping both storages' totals; a unit below the top level is not moved.
    void MoveUnit(int unitId, int storageId);
    /// Writes the totals of a disc or folder at the end of an add (nothing when all are 0);
    /// with updateStorage its storage gains them and the unit itself.
    void SetUnitTotals(int unitId, int subfiles, int subfolders, int64_t size, bool updateStorage);
    /// Deletes the unit and everything below it, lowering its ancestors' and storage's
    /// totals, in one transaction.
    void DeleteUnit(int unitId);

    // Search.

    UnitRowList Search(const SearchCriteria& criteria);
    /// The discs whose DiscInfo matches the disc on every chosen property; no query and
    /// an empty list when none is chosen.
    UnitIdList FindSameDiscs(bool serialNumber, bool size, bool label, const DiscInformation& disc);

private:
    using ExecCallback = int (*)(void*, int, char**, char**);

    /// What a unit counts for in its storage's totals.
    struct StorageShare
    {
        int64_t Files = 0;
        int64_t Folders = 0;
        int64_t Discs = 0;
        int64_t Size = 0;
    };

    /// Forwards each row of a typed query to its callback.
    template <typename T>
    struct RowBinding
    {
        T* Context;
        RowCallback<T> Callback;

        static int Forward(void* binding, int columnCount, char** values, char** columnNames)
        {
            auto* self = static_cast<RowBinding*>(binding);
            return self->Callback(self->Context, columnCount, values, columnNames);
        }
    };

    /// Sets the deadline of the statement being run for its lifetime, then clears it.
    class StatementRun
    {
    public:
        StatementRun(CSqliteWrapper& owner, bool bounded);
        ~StatementRun();
        StatementRun(const StatementRun&) = delete;
        StatementRun& operator=(const StatementRun&) = delete;

    private:
        CSqliteWrapper& Owner;
    };

    /// The library's progress callback: nonzero, interrupting the statement, once its
    /// deadline has passed.
    static int DeadlinePassed(void* wrapper);
    /// Refuses the file when a catalogue table's name is taken by something else.
    void CheckCatalogueTables();
    [[noreturn]] static void ThrowNotOpen(const char* file, int line);
    [[noreturn]] static void ThrowStatementError(int code, const std::string& message, const char* file, int line);
    /// Runs the statement text on the open connection, within the time limit when
    /// bounded; gives the result code and, on a failure, the error text.
    int RunStatement(const wxString& sql, ExecCallback callback, void* context, std::string& errorText, bool bounded);

    /// Runs the work between BEGIN and COMMIT; a catalogue error rolls back (while the
    /// transaction is still open) and is rethrown.
    void InTransaction(const std::function<void()>& work);
    /// The row id of the last insert on the connection, as an id.
    int LastInsertedId() const;
    /// The statement kept in the slot, compiled on its first use; an add runs each of
    /// these for every entry, where compiling the text each time costs as much as the rest.
    CSqliteStatement& Compiled(std::unique_ptr<CSqliteStatement>& slot, const char* sql);

    /// Runs prefix + "(id, ...)" for the ids, in batches that keep each text small.
    void ExecuteForIds(const wxString& prefix, const UnitIdList& ids);

    /// "CategoryID = <new>", and the UnitInfoID reset of units that move from one of Film,
    /// Music and Picture straight into another: their media row belongs to the table of
    /// the category they leave, and the new one's table would show another file's row
    /// by that id. A unit that moves to or from any other category keeps its row, unless
    /// it comes into Film, Music or Picture and the new table has no row by its id or a
    /// unit of the new category links that row.
    static wxString CategoryAssignment(int categoryId);
    /// The condition of the file units whose name ends in "." + extension.
    static wxString FilesWithExtension(const wxString& extension);

    StorageShare ShareOf(const UnitRow& unit);
    static StorageShare ShareWithItself(int type, int64_t subfiles, int64_t subfolders, int64_t size);
    /// Adds ('+') or takes off ('-') the share on the storage that holds the unit.
    void ChangeStorageTotals(int unitId, const StorageShare& share, char sign);

    sqlite3* Connection = nullptr;
    std::chrono::milliseconds StatementTimeLimit{30000};
    /// The end of the running statement's time; max while none runs, or it runs unbounded.
    std::chrono::steady_clock::time_point StatementDeadline = std::chrono::steady_clock::time_point::max();
    // Compiled on first use, finalised by Close.
    std::unique_ptr<CSqliteStatement> SubunitInsert;
    std::unique_ptr<CSqliteStatement> TotalsUpdate;
    CategoryMap Categories;
    ExtensionMap Extensions;
    bool AlphabeticalOrder = false;
    UnitIdList Descendants;
    UnitIdList Ancestors;
};

template <typename T>
void CSqliteWrapper::Execute(const wxString& sql, T* context, RowCallback<T> callback)
{
    if (Connection == nullptr)
        ThrowNotOpen(__FILE__, __LINE__);
    RowBinding<T> binding{context, callback};
    std::string errorText;
    const int result = RunStatement(sql, &RowBinding<T>::Forward, &binding, errorText, true);
    if (result != 0)
        ThrowStatementError(result, errorText, __FILE__, __LINE__);
}
