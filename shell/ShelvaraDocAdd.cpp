// The document's side of adding a disc, a folder or a file to a storage.
#include "shell/ShelvaraDoc.h"

#include "foundation/ErrorLog.h"
#include "platform/FileAccess.h"
#include "platform/FileDescriptor.h"
#include "platform/Volumes.h"
#include "scanner/MediaCategory.h"

#include <cerrno>
#include <wx/intl.h>

// Counting is set before the walker starts, so that CancelAdd can tell a count, which has no
// transaction, from an add. The walker leaves a folder's entries in the queue, and AddTree takes
// them up later without walking again.
void CShelvaraDoc::StartSizeCount(const std::string& path, ScanReceiver* receiver)
{
    Counting = true;
    Searcher.Start(path, receiver, true);
}

// For a disc or a folder, true means only that the root row exists and the workers have started;
// FinishAdd or RollbackAdd must still end the add. For a file, true means that the row is already
// committed. FixedCategoryId keeps its former value when AutoCategory is set, and is then not read
// for the root.
bool CShelvaraDoc::AddLocation(const AddLocationParams& params)
{
    Counting = false;
    AutoCategory = params.AutoCategory;
    if (!AutoCategory)
        FixedCategoryId = params.CategoryId;
    switch (params.Kind)
    {
    case UnitType::Disc:
        return AddTree(params);
    case UnitType::Folder:
        // The count walked nothing: a file is never added by the route of a folder.
        if (UnitTypeOfPath(params.Path) != UnitType::Folder)
        {
            ErrorLog::Instance().ReportFileError(params.Path, ENOTDIR);
            return false;
        }
        return AddTree(params);
    default:
        return AddFile(params);
    }
}

// Opens the transaction that the writer goes on filling, and leaves it open on success. The root
// row is written here, before the workers start, because the writer needs its id.
bool CShelvaraDoc::AddTree(const AddLocationParams& params)
{
    const bool disc = params.Kind == UnitType::Disc;
    int root = 0;
    try
    {
        Database.BeginTransaction();
        // Set only once the transaction has begun: FinishAdd and RollbackAdd do nothing without
        // this flag.
        AddRunning = true;
        const int discInfoId = disc ? Database.AddDiscInfo(params.DiscInfo) : 0;
        const int category = AutoCategory ? DefaultCategoryId : FixedCategoryId;
        // The root has no parent (-1), no dates and size 0 at this point; the total size goes to
        // the writer instead.
        root = Database.AddUnit(params.Kind, params.Name, params.Notes, category, params.StorageId, -1, {}, 0, {}, {},
                                discInfoId, true);
        AddStorageId = params.StorageId;
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, false);
        AbandonAdd();
        return false;
    }
    // A folder's count has left its entries in the queue; a disc is walked only now.
    if (disc)
        Searcher.Start(params.Path, params.Receiver, false);
    Processor.Start(params.Receiver);
    Writer.Start(&Database, params.Receiver, AutoCategory, FixedCategoryId, params.StorageId, root, params.TotalSize);
    LastAddedUnitId = root;
    return true;
}

bool CShelvaraDoc::AddFile(const AddLocationParams& params)
{
    FileToAdd file;
    file.Params = params;
    if (!GetFileInfo(params.Path, file.Size, file.Created, file.Modified))
    {
        Window.ShowMessage(_("Add file operation has been failed"), DocumentWindow::Icon::Error);
        return false;
    }
    try
    {
        Database.BeginTransaction();
        AddRunning = true;
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, false);
        AbandonAdd();
        return false;
    }
    // The reader is chosen by the extension's category, as the walker chooses it.
    const int extensionCategory = Database.GetFileCategory(params.Name);
    file.CategoryId = AutoCategory ? extensionCategory : FixedCategoryId;
    AddStorageId = params.StorageId;
    AddedFile = std::move(file);
    // A file lists no folder: what is shown after its add is never an earlier walk's.
    ErrorLog::Instance().ClearFileSystemErrors();
    FileReader.Start(params.Path, extensionCategory, params.Receiver);
    return true;
}

void CShelvaraDoc::InsertAddedFile()
{
    const FileToAdd& file = *AddedFile;
    const CNullable<int> infoId = MediaCategory::StoreRecord(Database, FileReader.GetRecord().get(), file.CategoryId);
    LastAddedUnitId =
        Database.AddUnit(UnitType::File, file.Params.Name, file.Params.Notes, file.CategoryId, file.Params.StorageId,
                         -1, infoId, file.Size, file.Created, file.Modified, 0, true);
    Database.AddFileToStorageTotals(file.Params.StorageId, file.Size);
}

bool CShelvaraDoc::FinishAdd()
{
    if (!AddRunning)
        return false;
    JoinWorkers();
    bool committed = true;
    try
    {
        if (AddedFile)
            InsertAddedFile();
        Database.CommitTransaction();
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, false);
        AbandonAdd();
        committed = false;
    }
    AddedFile.reset();
    AddRunning = false;
    if (!committed)
        return false;
    if (SelectionIsStorage && SelectedId == AddStorageId)
        UpdateDetailsView();
    SetModified(true);
    return true;
}

// The stop must come before AbandonAdd, which joins the workers: without it the join would last
// until the whole tree had been walked.
void CShelvaraDoc::RollbackAdd()
{
    if (!AddRunning)
        return;
    StopWorkers();
    AbandonAdd();
}

// For an add this only asks the workers to stop and returns at once; the transaction and
// AddRunning stay as they are until RollbackAdd or FinishAdd.
void CShelvaraDoc::CancelAdd()
{
    StopWorkers();
    // A count has no rollback to wait for its walker: it ends here, so no message of the
    // walk can reach the dialog once the dialog has gone. The walker stops within an entry.
    if (Counting)
        Searcher.Join();
    Counting = false;
}

void CShelvaraDoc::AbandonAdd()
{
    JoinWorkers();
    try
    {
        Database.RollbackIfOpen();
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, false);
    }
    AddedFile.reset();
    AddRunning = false;
}

void CShelvaraDoc::StopWorkers()
{
    Searcher.Stop();
    Processor.Stop();
    Writer.Stop();
    FileReader.Stop();
}

void CShelvaraDoc::JoinWorkers()
{
    Searcher.Join();
    Processor.Join();
    Writer.Join();
    FileReader.Join();
}

void CShelvaraDoc::SetVideoReaderLimits(const VideoReaderProcess::Limits& limits)
{
    Searcher.SetVideoReaderLimits(limits);
    FileReader.SetVideoReaderLimits(limits);
}

// A failure is reported and gives 0.
std::int64_t CShelvaraDoc::GetDiscSize(const std::string& path)
{
    std::uint64_t length = 0;
    if (const int error = Volumes::GetDeviceLength(path, length); error != 0)
    {
        ErrorLog::Instance().ReportFileError(path, error);
        return 0;
    }
    return static_cast<std::int64_t>(length);
}

int CShelvaraDoc::UnitTypeOfPath(const std::string& path)
{
    return FileAccess::IsFolder(path) ? UnitType::Folder : UnitType::File;
}

bool CShelvaraDoc::GetFileInfo(const std::string& path, std::int64_t& size, DateTime& created, DateTime& modified)
{
    // Only a regular file is added as a file: never a folder, a device or a pipe.
    const FileDescriptor file(FileAccess::OpenRegularFile(path));
    FileStatus status;
    const int error = file.IsOpen() ? FileAccess::ReadStatus(file.Get(), "", status) : errno;
    if (error != 0)
    {
        ErrorLog::Instance().ReportFileError(path, error);
        return false;
    }
    size = static_cast<std::int64_t>(status.Size);
    return FileTimeToLocalSystemTime(status.Created, created) && FileTimeToLocalSystemTime(status.Modified, modified);
}
