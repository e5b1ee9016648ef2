#include "shell/ShelvaraDoc.h"

#include "foundation/ErrorLog.h"
#include "foundation/Options.h"
#include "foundation/Version.h"
#include "platform/FileAccess.h"
#include "platform/FileCopy.h"
#include "platform/SystemError.h"
#include "platform/TextConversion.h"
#include "shell/UpgradeScripts.h"

#include <filesystem>
#include <utility>
#include <wx/intl.h>

namespace
{
void Report(const CSqliteWrapperError& error)
{
    ErrorLog::Instance().ReportDatabaseError(error, false);
}

/// Sets a flag for the lifetime of the object.
class FlagScope
{
public:
    explicit FlagScope(bool& flag)
        : Flag(flag)
    {
        Flag = true;
    }
    ~FlagScope() { Flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& Flag;
};

std::string AbsolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}
}

CShelvaraDoc::CShelvaraDoc(DocumentWindow& window, std::string installedDataFolder)
    : Window(window),
      InstalledDataFolder(std::move(installedDataFolder)),
      WorkingCopyFolder(WorkingCopyFile::FolderIn(Options::GetDataFolder())),
      WorkingCopy(WorkingCopyFolder)
{
    const std::string dataFolder = Options::GetDataFolder();
    Database.SetAlphabeticalOrder(Options::GetUnitsOrder() == UnitsOrder::Alphabetic);
    TemplatePath = InstalledDataFolder + "empty.db3";
    ErrorLog::Instance().SetLogPath(dataFolder + "log.txt");
    Searcher.SetFileCategoryLookup([this](std::string_view name) { return Database.GetFileCategoryOfBytes(name); });
}

CShelvaraDoc::~CShelvaraDoc()
{
    // The working copy goes with its member, after the connection.
    CloseCatalogue();
    Options::Save();
}

// The File commands.

bool CShelvaraDoc::NewDocument()
{
    return SaveModified() && OnNewDocument();
}

bool CShelvaraDoc::OpenDocumentFile(const std::string& path)
{
    const std::string fullPath = AbsolutePath(path);
    if (!FilePath.empty() && fullPath == FilePath)
        return true;
    if (!SaveModified())
        return false;
    OpenedInstead = false;
    return OpenFile(fullPath) || OpenedInstead;
}

bool CShelvaraDoc::OpenRecentFile(const std::string& path)
{
    const std::string fullPath = AbsolutePath(path);
    if (!FilePath.empty() && fullPath == FilePath)
        return true;
    if (!SaveModified())
        return false;
    if (OpenFile(fullPath))
        return true;
    Window.RemoveRecentFile(path);
    return false;
}

bool CShelvaraDoc::OpenFile(const std::string& path)
{
    if (!OnOpenDocument(path))
        return false;
    Window.AddRecentFile(path);
    return true;
}

void CShelvaraDoc::Save()
{
    DoFileSave();
}

void CShelvaraDoc::SaveAs()
{
    if (IsBusy())
        return;
    FlagScope saving(Saving);
    DoSaveAs();
}

bool CShelvaraDoc::DoFileSave()
{
    if (IsBusy())
        return false;
    FlagScope saving(Saving);
    return FilePath.empty() ? DoSaveAs() : OnSaveDocument(FilePath);
}

bool CShelvaraDoc::DoSaveAs()
{
    const std::optional<std::string> chosen = Window.ChooseFileToSave(FilePath);
    if (!chosen)
        return false;
    const std::string path = AbsolutePath(*chosen);
    if (!OnSaveDocument(path))
        return false;
    Window.AddRecentFile(path);
    return true;
}

bool CShelvaraDoc::SaveModified()
{
    if (!IsModified())
        return true;
    switch (Window.AskSaveChanges(FilePath))
    {
    case DocumentWindow::SaveChangesAnswer::Yes:
        return DoFileSave();
    case DocumentWindow::SaveChangesAnswer::No:
        return true;
    case DocumentWindow::SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

// The lifecycle.

bool CShelvaraDoc::OnNewDocument()
{
    WorkingCopyFile loaded(WorkingCopyFolder);
    if (!ReadCatalogue(TemplatePath, loaded) || !ReplaceWorkingCopy(loaded))
        return false;
    FilePath.clear();
    // Cleared before the version check, which marks an upgraded new catalogue modified.
    SetModified(false);
    if (!OpenDatabase(true))
        return false;
    SetStatusText("");
    LoadStorages();
    return true;
}

bool CShelvaraDoc::OnOpenDocument(const std::string& path)
{
    WorkingCopyFile loaded(WorkingCopyFolder);
    if (!ReadCatalogue(path, loaded))
        return false;
    SetModified(false);
    if (!ReplaceWorkingCopy(loaded))
        return false;
    FilePath = path;
    if (!OpenDatabase(false))
        return false;
    SetStatusText(TextConversion::FromUtf8(path));
    LoadStorages();
    return true;
}

bool CShelvaraDoc::OnSaveDocument(const std::string& path)
{
    if (WorkingCopy.IsNamedBy(AbsolutePath(path)))
    {
        // It is deleted when the program ends.
        ErrorLog::Instance().ReportAboutFile(
            path, 0, _("This file is the working copy of the open catalogue. Choose another file name."), __FILE__,
            __LINE__);
        return false;
    }
    if (IsInWorkingCopyFolder(path))
    {
        // A file there named like a working copy is taken for an abandoned one at a start.
        ErrorLog::Instance().ReportAboutFile(path, 0,
                                             _("Files in the working copies' folder may be removed at the next start. "
                                               "Choose another folder."),
                                             __FILE__, __LINE__);
        return false;
    }
    if (!WriteCatalogue(path))
        return false;
    if (path != FilePath)
        OnOpenDocument(path);
    else
        SetModified(false);
    return true;
}

bool CShelvaraDoc::IsInWorkingCopyFolder(const std::string& path) const
{
    // A symbolic link is followed, as the save follows it.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    return !error && std::filesystem::equivalent(file.parent_path(), WorkingCopyFolder, error);
}

void CShelvaraDoc::OnCloseDocument()
{
    if (Window.HasMainWindow())
        Options::SetSplitterPosition(Window.GetNavigationPaneWidth());
}

bool CShelvaraDoc::ReadCatalogue(const std::string& path, const WorkingCopyFile& copy)
{
    if (!CheckMade(copy))
        return false;
    // Only a regular file: the library would wait for a writer on a FIFO.
    if (const int error = FileAccess::CheckReadable(path); error != 0)
    {
        ErrorLog::Instance().ReportFileError(path, error);
        return false;
    }
    try
    {
        CSqliteWrapper::CopyDatabase(path, copy.Path());
        return true;
    }
    catch (const CSqliteWrapperError& error)
    {
        if (CSqliteWrapper::IsUnfinishedChange(error))
            ErrorLog::Instance().ReportAboutFile(path, error.GetCode(),
                                                 _("Another program was stopped while it changed this catalogue, and "
                                                   "its unfinished change can be undone only with write access to "
                                                   "the file and its folder."),
                                                 error.GetFile(), error.GetLine());
        else if (error.IsFatal())
            Report(error);
        else
            ReportCopyError(path, error);
        return false;
    }
}

bool CShelvaraDoc::CheckMade(const WorkingCopyFile& copy)
{
    if (copy.Error() == 0)
        return true;
    ReportDataFolderError(copy.Error());
    return false;
}

void CShelvaraDoc::ReportCopyError(const std::string& path, const CSqliteWrapperError& error)
{
    if (CSqliteWrapper::IsDiskFull(error))
        ReportDataFolderError(error.GetCode(), TextConversion::FromUtf8(error.what()));
    else
        ErrorLog::Instance().ReportAboutFile(path, error.GetCode(), TextConversion::FromUtf8(error.what()),
                                             error.GetFile(), error.GetLine());
}

void CShelvaraDoc::ReportDataFolderError(int error, std::source_location where)
{
    ReportDataFolderError(error, TextConversion::FromNarrow(SystemError::Text(error)), where);
}

void CShelvaraDoc::ReportDataFolderError(int code, const wxString& cause, std::source_location where)
{
    const std::string dataFolder = Options::GetDataFolder();
    ErrorLog::Instance().ReportAboutFile(
        dataFolder.substr(0, dataFolder.size() - 1), code,
        wxString::Format(_("A copy of the catalogue cannot be written in the program's data folder: %s."), cause),
        where.file_name(), static_cast<int>(where.line()));
}

bool CShelvaraDoc::WriteCatalogue(const std::string& path)
{
    // The library's backup reads the catalogue as one consistent whole (a journal left by
    // a failed rollback rolled back, a write-ahead log included, or an error) into a
    // snapshot of our own, which then replaces the file: a copy of the working copy's
    // bytes could hold half a transaction, or miss the log.
    WorkingCopyFile snapshot(WorkingCopyFolder);
    if (!CheckMade(snapshot))
        return false;
    try
    {
        Database.BackupTo(snapshot.Path());
    }
    catch (const CSqliteWrapperError& error)
    {
        ReportCopyError(path, error);
        return false;
    }
    FileCopy copy(snapshot.Path(), path, FileCopy::Journals::Removed);
    const int error = copy.Commit();
    if (error == 0)
        return true;
    // Saving puts a new file in the folder: a file the user may write is not enough.
    if (const std::string folder = copy.FailedFolder(); !folder.empty())
        ErrorLog::Instance().ReportAboutFile(
            folder, error,
            wxString::Format(_("The catalogue cannot be saved in this folder: %s."),
                             TextConversion::FromNarrow(SystemError::Text(error))),
            __FILE__, __LINE__);
    else
        ErrorLog::Instance().ReportFileError(path, error);
    return false;
}

bool CShelvaraDoc::CloseCatalogue()
{
    // A scan's entries belong to the catalogue, and the walker reads its caches.
    StopWorkers();
    JoinWorkers();
    try
    {
        Database.Close();
        return true;
    }
    catch (const CSqliteWrapperError& error)
    {
        Report(error);
        return false;
    }
}

bool CShelvaraDoc::ReplaceWorkingCopy(WorkingCopyFile& loaded)
{
    // The connection never stays open on a file being replaced.
    if (!CloseCatalogue())
        return false;
    if (const int error = WorkingCopy.Replace(loaded); error != 0)
    {
        ReportDataFolderError(error);
        return false;
    }
    return true;
}

void CShelvaraDoc::SetModified(bool modified)
{
    Modified = modified;
    if (!modified || !Options::GetAutosaveAfterUpdate() || SavePending)
        return;
    // Saving may reopen the catalogue and rebuild the views: never inside the view
    // operation that made the change.
    SavePending = true;
    Window.RunAfterCurrentEvent([this, alive = std::weak_ptr<int>(Alive)] {
        if (alive.expired())
            return;
        SavePending = false;
        if (Modified)
            Save();
    });
}

void CShelvaraDoc::SetStatusText(const wxString& text)
{
    if (Window.HasMainWindow())
        Window.SetStatusText(text);
}

void CShelvaraDoc::UpdateAllViews()
{
    UpdateNavigationView();
    UpdateDetailsView();
}

// The version check.

bool CShelvaraDoc::OpenDatabase(bool fatalOpen)
{
    try
    {
        Database.Open(WorkingCopy.Path(), fatalOpen);
        if (!CheckDatabaseVersion())
            return false;
    }
    catch (const CSqliteWrapperError& error)
    {
        Report(error);
        return false;
    }
    DefaultCategoryId = ::DefaultCategoryId();
    Writer.SetFolderCategoryId(DefaultCategoryId);
    return true;
}

bool CShelvaraDoc::CheckDatabaseVersion()
{
    const int catalogue = ParseVersion(Database.GetDatabaseVersion());
    const int program = GetProgramVersion();
    if (catalogue == program)
        return true;
    if (program > catalogue)
    {
        if (!Window.AskYesNo(
                _("Selected database was created by old version of the program. Would you like to update it?")))
            return CloseMainWindow();
        UpgradeDatabase(catalogue);
        return true;
    }
    if (Window.AskNewerCatalogue() == DocumentWindow::NewerCatalogueChoice::OpenAnother)
    {
        if (const std::optional<std::string> other = Window.ChooseFileToOpen())
        {
            // Opened whatever the file: the newer one chosen again is checked again,
            // never taken for the catalogue already open. This open ends here; at
            // start-up the one opened in its place goes on with the start-up.
            if (OpenFile(AbsolutePath(*other)) && !Window.HasMainWindow())
                OpenedInstead = true;
            return false;
        }
    }
    // Before the main window exists (the first open of a run) this fails the open, which
    // ends the start-up.
    return CloseMainWindow();
}

bool CShelvaraDoc::CloseMainWindow()
{
    if (!Window.HasMainWindow())
        return false;
    Window.RequestMainWindowClose();
    return true;
}

void CShelvaraDoc::UpgradeDatabase(int databaseVersion)
{
    const std::vector<wxString> scripts =
        UpgradeScripts::ReadNewerThan(InstalledDataFolder + "Updates/", databaseVersion);
    if (scripts.empty())
        return;
    try
    {
        Database.ExecuteAll(scripts);
    }
    catch (const CSqliteWrapperError& error)
    {
        Report(error);
        return;
    }
    if (FilePath.empty())
    {
        SetModified(true);
        return;
    }
    WriteCatalogue(FilePath);
}
