// The document's side of adding a disc, a folder or a file to a storage.
#include "shell/ShelvaraDoc.h"

#include "foundation/ErrorLog.h"
#include "platform/Volumes.h"
#include "scanner/FileEntry.h"
#include "scanner/GetUnitInfoReader.h"
#include "scanner/MediaCategory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/intl.h>

namespace
{
FileTime TimeOf(const statx_timestamp& stamp)
{
    return FileTime{stamp.tv_sec, stamp.tv_nsec};
}
}

bool CShelvaraDoc::AddLocation(const AddLocationParams& params)
{
    NotifyReceiver = params.Receiver;
    AutoCategory = params.AutoCategory;
    if (!AutoCategory)
        FixedCategoryId = params.CategoryId;
    return AddFile(params);
}

bool CShelvaraDoc::AddFile(const AddLocationParams& params)
{
    std::int64_t size = 0;
    DateTime created;
    DateTime modified;
    if (!GetFileInfo(params.Path, size, created, modified))
    {
        Window.ShowMessage(_("Add file operation has been failed"), DocumentWindow::Icon::Error);
        return false;
    }
    int root = 0;
    try
    {
        Database.BeginTransaction();
        AddRunning = true;
        const int category = AutoCategory ? Database.GetFileCategory(params.Name) : FixedCategoryId;
        const CNullable<int> infoId = AddMediaInfo(params, category);
        root = Database.AddUnit(UnitType::File, params.Name, params.Notes, category, params.StorageId, -1, infoId, size,
                                created, modified, 0, true);
        AddStorageId = params.StorageId;
        Database.AddFileToStorageTotals(params.StorageId, size);
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, false);
        AbandonAdd();
        return false;
    }
    if (!FinishAdd())
        return false;
    LastAddedUnitId = root;
    return true;
}

CNullable<int> CShelvaraDoc::AddMediaInfo(const AddLocationParams& params, int categoryId)
{
    const std::unique_ptr<UnitInfoReader> reader =
        GetUnitInfoReader(params.Path, Database.GetFileCategory(params.Name));
    const UnitInfoPtr info = reader ? reader->GetInfo() : nullptr;
    // A unit's media row lies in the table of its category; a record of another is not kept.
    if (!info || MediaCategory::OfRecord(*info) != categoryId)
        return {};
    if (const auto* film = dynamic_cast<const FilmInfo*>(info.get()))
        return Database.AddFilmInfo(*film);
    if (const auto* music = dynamic_cast<const MusicInfo*>(info.get()))
        return Database.AddMusicInfo(*music);
    return Database.AddPictureInfo(dynamic_cast<const PictureInfo&>(*info));
}

bool CShelvaraDoc::FinishAdd()
{
    if (!AddRunning)
        return false;
    JoinWorkers();
    bool committed = true;
    try
    {
        Database.CommitTransaction();
    }
    catch (const CSqliteWrapperError& error)
    {
        ErrorLog::Instance().ReportDatabaseError(error, false);
        AbandonAdd();
        committed = false;
    }
    AddRunning = false;
    if (!committed)
        return false;
    if (SelectionIsStorage && SelectedId == AddStorageId)
        UpdateDetailsView();
    SetModified(true);
    return true;
}

void CShelvaraDoc::RollbackAdd()
{
    if (!AddRunning)
        return;
    StopWorkers();
    AbandonAdd();
}

void CShelvaraDoc::CancelAdd()
{
    StopWorkers();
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
    AddRunning = false;
}

void CShelvaraDoc::StopWorkers()
{
    Searcher.Stop();
    Processor.Stop();
}

void CShelvaraDoc::JoinWorkers()
{
    Searcher.Join();
    Processor.Join();
}

std::int64_t CShelvaraDoc::GetDiscSize(const std::string& path)
{
    std::uint64_t length = 0;
    if (const int error = Volumes::GetDeviceLength(path, length); error != 0)
    {
        ErrorLog::Instance().ReportLastError(error, false, false);
        return 0;
    }
    return static_cast<std::int64_t>(length);
}

int CShelvaraDoc::UnitTypeOfPath(const std::string& path)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? UnitType::Folder : UnitType::File;
}

bool CShelvaraDoc::GetFileInfo(const std::string& path, std::int64_t& size, DateTime& created, DateTime& modified)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        ErrorLog::Instance().ReportLastError(errno, false, false);
        return false;
    }
    struct statx status{};
    const int result =
        statx(descriptor, "", AT_EMPTY_PATH, STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME, &status);
    const int error = result == 0 ? 0 : errno;
    close(descriptor);
    if (error == 0 && !S_ISREG(status.stx_mode))
    {
        // Only a regular file is added as a file: never a folder, a device or a pipe.
        ErrorLog::Instance().ReportLastError(S_ISDIR(status.stx_mode) ? EISDIR : EINVAL, false, false);
        return false;
    }
    if (error != 0)
    {
        ErrorLog::Instance().ReportLastError(error, false, false);
        return false;
    }
    size = static_cast<std::int64_t>(status.stx_size);
    const FileTime modifiedTime = TimeOf(status.stx_mtime);
    const FileTime createdTime = (status.stx_mask & STATX_BTIME) != 0 ? TimeOf(status.stx_btime) : modifiedTime;
    return FileTimeToLocalSystemTime(createdTime, created) && FileTimeToLocalSystemTime(modifiedTime, modified);
}
