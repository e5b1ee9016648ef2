#pragma once

#include "SqliteWrapper.h"
#include "foundation/Settings.h"
#include "platform/DataFolders.h"
#include "platform/WorkingCopyFile.h"
#include "scanner/SingleFileReader.h"
#include "scanner/SubunitsProcessor.h"
#include "scanner/SubunitsSearcher.h"
#include "scanner/SubunitsWriter.h"
#include "shell/AddLocationParams.h"
#include "shell/DocumentWindow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>
#include <wx/string.h>

/// The answer of adding a category or an extension.
enum class AddAnswer
{
    Added,
    Taken,   ///< the name or extension exists already
    Failed,  ///< a catalogue error, reported
};

/// The document: the one open catalogue of the run and the facade through which the
/// views and dialogs reach it. It never works on the user's file: every New and Open
/// reads a catalogue file, as the library sees it, into a private working copy in the
/// data folder's "WorkingCopies/", the connection works on that copy, and Save writes the
/// catalogue's committed state back. It checks and upgrades the catalogue's version on
/// every open, answers every catalogue error with one rule (report it, then give an
/// empty result or skip the refresh), and drives the add of a disc, folder or file.
/// Everything it needs of windows goes through its DocumentWindow.
///
/// Used by the interface thread only; during a disc or folder add the scan's writer
/// thread uses the connection while the interface waits in the add dialog.
class CShelvaraDoc
{
public:
    /// Makes the working copy, a new file named after the current second. installedDataFolder
    /// holds the template catalogue "empty.db3" and the upgrade scripts in "Updates/".
    explicit CShelvaraDoc(DocumentWindow& window, std::string installedDataFolder = DataFolders::InstalledDataFolder());
    /// Stops the scan, closes the catalogue, deletes the working copy and writes the
    /// settings file.
    ~CShelvaraDoc();
    CShelvaraDoc(const CShelvaraDoc&) = delete;
    CShelvaraDoc& operator=(const CShelvaraDoc&) = delete;

    // The File commands: each asks to save a modified catalogue first.

    /// File > New; false when cancelled or when the new catalogue could not be made.
    bool NewDocument();
    /// Opens a catalogue file and adds it to the recent-file list; the catalogue already
    /// open is not opened again. False when cancelled or when the open failed; at
    /// start-up, true also for a file newer than the program when the user opened
    /// another one instead.
    bool OpenDocumentFile(const std::string& path);
    /// An entry of the recent-file list: as OpenDocumentFile, and an entry whose file
    /// fails to open leaves the list.
    bool OpenRecentFile(const std::string& path);
    /// File > Save and the autosave tick: a never-saved catalogue asks for a file name.
    /// Does nothing during an add (its count included) or while a save is under way.
    void Save();
    /// File > Save As.
    void SaveAs();
    /// Asks whether to save a modified catalogue (and saves it); false when the user
    /// cancels, so the command or the close does not go on.
    bool SaveModified();

    // The steps of the lifecycle.

    /// Starts a new, never-saved catalogue from the template.
    bool OnNewDocument();
    /// Opens a catalogue file through the working copy; also the reopening of Save As.
    bool OnOpenDocument(const std::string& path);
    /// Writes the catalogue onto path; a path other than the file's reopens from it. The
    /// working copy itself, and any file in the working copies' folder, is refused as a
    /// target.
    bool OnSaveDocument(const std::string& path);
    /// Before the main window is destroyed: records the tree pane's width.
    void OnCloseDocument();

    bool IsModified() const { return Modified; }
    /// True with the after-update autosave on saves the catalogue once the current
    /// event has been handled.
    void SetModified(bool modified);
    /// The user's catalogue file; empty for a catalogue never saved.
    const std::string& GetFilePath() const { return FilePath; }
    const std::string& GetWorkingCopyPath() const { return WorkingCopy.Path(); }

    // Reading. A catalogue error is reported; the result is then empty or default.

    UnitRowList GetStorages() const { return Storages; }
    /// Reloads the storages, clears the selection and refreshes both views.
    void LoadStorages();
    /// The tree's selection; the list then shows its contents.
    void SelectItem(int id, bool isStorage);
    bool IsSelectionEmpty() const { return SelectedId == -1; }
    UnitRowList GetSelectionContents();
    UnitRowList GetStorageUnits(int storageId);
    UnitRowList GetChildUnits(int unitId);
    UnitRow GetUnit(int unitId);
    /// The root unit of the last add.
    UnitRow GetLastAddedUnit();
    StorageProperties GetStorageProperties(int storageId);
    DiscProperties GetDiscProperties(int unitId);
    FolderProperties GetFolderProperties(int unitId);
    FileProperties GetFileProperties(int unitId);
    MusicInfo GetMusicInfo(int unitId);
    FilmInfo GetFilmInfo(int unitId);
    PictureInfo GetPictureInfo(int unitId);
    CategoryMap GetCategories() const { return Database.GetCategories(); }
    /// The largest category id; 0 when there is none.
    int GetMaxCategoryId() const;
    wxString GetCategoryName(int categoryId) const;
    /// The name of the category that owns the extension (Data's when none does).
    wxString GetExtensionCategoryName(const wxString& extension) const;
    std::vector<wxString> GetCategoryExtensions(int categoryId) const;
    int GetDefaultCategoryId() const { return DefaultCategoryId; }
    /// Widens the criteria's dates to whole days, in place, then searches.
    UnitRowList Search(SearchCriteria& criteria);
    /// The day at 00:00:00 (start) or 23:59:59, with the day of the week 0.
    static DateTime MakeDayBoundary(const DateTime& day, bool start);
    /// The catalogued discs that match by the duplicate checks of the settings.
    UnitIdList FindSameDiscs(const DiscInformation& disc);
    /// The StorageID of the unit; 0 after an error or for an unknown unit.
    int GetStorageOfUnit(int unitId);
    /// The unit lies directly in a storage.
    bool IsTopLevelUnit(int unitId);
    /// Shows the unit in the views: the tree expanded to its parent, its row selected.
    void BrowseTo(int unitId);

    // Editing. On success the catalogue is marked modified; a catalogue error is
    // reported and skips the refresh and the flag. sender is the view that made the
    // change (None for a dialog).

    /// The new StorageID; 0 after an error.
    int AddStorage(const wxString& name, const wxString& notes);
    void RenameStorage(int storageId, const wxString& name);
    void UpdateStorage(int storageId, const StorageProperties& properties);
    void RenameUnit(DocumentWindow::View sender, int unitId, const wxString& name);
    void SetUnitNotes(int unitId, const wxString& notes);
    /// Asks first; true when the storage or unit was deleted.
    bool DeleteItem(DocumentWindow::View sender, const wxString& name, int id, bool isStorage);
    void MoveUnit(int unitId, int storageId);
    void SetUnitCategory(int unitId, int categoryId);
    void SetExtensionCategory(const wxString& fileName, int categoryId);
    void SetFilesCategoryByExtension(const wxString& extension, int categoryId);
    /// The files with the extension that are in the category go back to Data.
    void ResetFilesCategoryByExtension(const wxString& extension, int categoryId);
    /// Taken, with no report, for a name that exists already.
    AddAnswer AddCategory(const wxString& name);
    void DeleteCategory(int categoryId);
    /// Taken, with no report, for an extension that belongs to a category already.
    AddAnswer AddExtension(const wxString& extension, int categoryId);
    void DeleteExtension(const wxString& extension);
    void Compress();
    /// The options dialog's settings; the views rebuild and the selection is restored.
    void ApplyOptions(FileIconsStyle style, UnitsOrder order, bool autosave, int minutes, bool autosaveAfterUpdate,
                      const DuplicateChecks& checks, const BackupOptions& backup);

    // Adding a disc, folder or file. A folder: StartSizeCount, then on the receiver's
    // OnSizeCounted AddLocation with GetCountedSize; a disc: AddLocation with its length;
    // a file: AddLocation, which reads its media record off the interface thread. Then
    // FinishAdd on ScanSucceeded, RollbackAdd otherwise.

    /// Walks the folder in counting mode; the entries wait for the add.
    void StartSizeCount(const std::string& path, ScanReceiver* receiver);
    std::uint64_t GetCountedSize() const { return Searcher.GetTotalSize(); }
    /// Opens the add's transaction. A disc or folder: inserts the root unit, which the
    /// scan's workers fill in; a file: starts the read of its media record, and FinishAdd
    /// inserts it. False when nothing was added (the cause has been reported and nothing
    /// is left open).
    bool AddLocation(const AddLocationParams& params);
    /// Asks the workers to stop. During an add it returns at once (RollbackAdd waits for
    /// them); a count ends here, its walker waited for.
    void CancelAdd();
    /// Waits for the workers, inserts a file with its record, commits, refreshes the list
    /// that shows the storage and marks the catalogue modified; false when nothing was
    /// committed.
    bool FinishAdd();
    /// Stops and waits for the workers, then rolls the add back.
    void RollbackAdd();
    /// From the add's transaction to its commit or rollback.
    bool IsAddRunning() const { return AddRunning; }
    int GetAddStorageId() const { return AddStorageId; }
    /// The helper program and limits of the video reader of every add; set while no add runs.
    void SetVideoReaderLimits(const VideoReaderProcess::Limits& limits);

    /// The length of the disc mounted at path; a failure is reported and gives 0.
    static std::int64_t GetDiscSize(const std::string& path);
    /// Folder for a folder, File for anything else (also a path that does not exist).
    static int UnitTypeOfPath(const std::string& path);
    /// The size and the local creation and modification times of a regular file; a
    /// failure is reported and gives false.
    static bool GetFileInfo(const std::string& path, std::int64_t& size, DateTime& created, DateTime& modified);

    // Icons: indexes in the views' image lists (UnitIcons).

    /// A unit's icon; a file's by the icon style of the settings.
    int GetUnitIconIndex(const UnitRow& row);
    static int GetCategoryIconIndex(int categoryId);
    /// The icon theme's icon of the name's file type, fetched once per extension; -1
    /// when the theme has none.
    int GetExplorerIconIndex(const wxString& fileName);

private:
    /// A save, a size count or an add is running: no other may start.
    bool IsBusy() const { return AddRunning || Counting || Saving; }
    bool DoFileSave();
    bool DoSaveAs();
    bool OpenFile(const std::string& path);
    /// A catalogue saved onto path would lie in the working copies' folder.
    bool IsInWorkingCopyFolder(const std::string& path) const;
    /// Reads the catalogue file at path into the new working copy, as the library sees
    /// the file; a failure is reported and gives false.
    static bool ReadCatalogue(const std::string& path, const WorkingCopyFile& copy);
    /// Whether the new working copy or snapshot was made; a failure is reported.
    static bool CheckMade(const WorkingCopyFile& copy);
    /// Reports a failure of the library's copy of a catalogue from or to the file at path:
    /// a full disk against the data folder, which holds our side of every copy, anything
    /// else against the file.
    static void ReportCopyError(const std::string& path, const CSqliteWrapperError& error);
    /// Reports a failure to write a file in the data folder, against the data folder:
    /// the errno value, or a code with its cause.
    static void ReportDataFolderError(int error, std::source_location where = std::source_location::current());
    static void ReportDataFolderError(int code, const wxString& cause,
                                      std::source_location where = std::source_location::current());
    /// Writes the catalogue as its committed transactions left it onto path, replacing
    /// the file whole; a failure is reported, naming path, its folder or the data folder,
    /// whichever failed, and leaves the file as it was.
    bool WriteCatalogue(const std::string& path);
    /// Ends any scan and closes the connection; a failure to close is reported.
    bool CloseCatalogue();
    /// Closes the catalogue and puts the loaded copy in place of the working copy.
    bool ReplaceWorkingCopy(WorkingCopyFile& loaded);
    /// Opens the working copy and checks its version; a catalogue error is reported.
    bool OpenDatabase(bool fatalOpen);
    bool CheckDatabaseVersion();
    void UpgradeDatabase(int databaseVersion);
    /// Asks the main window to close; false when there is none yet.
    bool CloseMainWindow();
    void SetStatusText(const wxString& text);
    void UpdateAllViews();
    /// After an edit that changes what the list shows: refreshes it and marks the
    /// catalogue modified, when the edit succeeded.
    void AfterListEdit(bool succeeded);
    void UpdateDetailsView() { Window.UpdateView(DocumentWindow::View::Details); }
    void UpdateNavigationView() { Window.UpdateView(DocumentWindow::View::Navigation); }
    /// The tree's selection as a path for ExpandPath; empty when nothing is selected.
    UnitIdList SelectedPath();

    /// A file: its size and times, the transaction, and its reader started.
    bool AddFile(const AddLocationParams& params);
    /// The file of the add, with the record its reader read.
    void InsertAddedFile();
    /// A disc or folder: the root unit, then the workers fill in what lies below it.
    bool AddTree(const AddLocationParams& params);
    /// After a failure inside the add: rolls back what is open; the add has ended.
    void AbandonAdd();
    void StopWorkers();
    void JoinWorkers();

    DocumentWindow& Window;
    const std::string InstalledDataFolder;
    /// In the data folder: the working copy and the snapshots of the saves.
    const std::string WorkingCopyFolder;
    /// Outlives the connection, which is declared after it.
    WorkingCopyFile WorkingCopy;
    std::string TemplatePath;
    std::string FilePath;
    bool Modified = false;
    bool SavePending = false;  ///< an after-update save waits for the current event's end
    bool Saving = false;
    /// At start-up, another catalogue was opened in place of a newer one.
    bool OpenedInstead = false;
    /// Expires with the document, so a save queued on the window never runs after it.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
    CSqliteWrapper Database;
    UnitRowList Storages;
    int SelectedId = -1;
    bool SelectionIsStorage = true;
    bool AutoCategory = true;
    int FixedCategoryId = ::DefaultCategoryId();
    int DefaultCategoryId = ::DefaultCategoryId();
    int AddStorageId = 0;
    int LastAddedUnitId = 0;
    bool AddRunning = false;
    bool Counting = false;  ///< from a folder's size count to the start or the cancel of its add
    /// The single file of the add under way, inserted once its record has been read.
    struct FileToAdd
    {
        AddLocationParams Params;
        int CategoryId = 0;
        std::int64_t Size = 0;
        DateTime Created;
        DateTime Modified;
    };
    std::optional<FileToAdd> AddedFile;
    std::map<wxString, int> ExtensionIcons;
    // The workers last: they stop and end before the connection they write to goes.
    SubunitsSearcher Searcher;
    SubunitsProcessor Processor;
    SubunitsWriter Writer;
    SingleFileReader FileReader;
};
