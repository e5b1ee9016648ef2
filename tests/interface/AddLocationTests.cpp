/*
 * Drives the dialog that adds folders, files and discs to a catalogue, from the command or a
 * dialog built by the test down to the rows left in the working copy. Tests hand RunDialog an
 * action that runs inside the modal loop, then read the outcome through SQL, the recorded message
 * boxes and the event list. The fake drives, their tray locks and the boxes write to that one
 * list, so their order can be compared. Disc tests extend the same fixture with recording hooks
 * and fixed options, since they also ask about duplicates, sizes and ejecting.
 */
#include "ViewsFixture.h"

#include "../catalogue/CatalogueFixture.h"
#include "../scanner/TestVideoReaderLimits.h"
#include "DiscSerialRules.h"
#include "LoopDevice.h"
#include "SqlLiterals.h"
#include "VolumeImages.h"
#include "dialogs/AddLocationDlg.h"
#include "dialogs/DuplicateDiscDlg.h"
#include "dialogs/DuplicateListCtrl.h"
#include "dialogs/FileSystemErrorsDlg.h"
#include "dialogs/GetDiscInformationDlg.h"
#include "foundation/ErrorLog.h"
#include "foundation/Options.h"
#include "platform/DriveLayer.h"
#include "platform/LinuxDriveLayer.h"
#include "shell/CommandIds.h"
#include "support/DefaultOptions.h"
#include "support/LogRecorder.h"
#include "support/RecordingHooks.h"
#include "support/UnprivilegedFileAccess.h"

#include <filesystem>
#include <map>
#include <thread>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{
using Texts = std::vector<wxString>;
using Rows = std::vector<std::vector<std::string>>;

/// Drives whose discs are folders of the test; it logs what is done to them.
class FakeDrives final : public DriveLayer
{
public:
    // What a fake mount point answers. A drive can be listed and still not be ready, which is how
    // a drive without a disc is modelled.
    struct Volume
    {
        VolumeInformation Read;
        bool Ready = true;
    };

    std::vector<Drive> ListDrives() const override
    {
        std::vector<Drive> drives;
        // The map is sorted by mount point, so drives are listed in path order whatever order a
        // test adds them in. Tests depend on this for the drive a disc dialog starts with.
        for (const auto& [mountPoint, volume] : Volumes)
            drives.push_back({mountPoint, "/dev/fake"});
        return drives;
    }
    bool IsReady(const std::string& mountPoint) const override
    {
        const auto volume = Volumes.find(mountPoint);
        // An unknown mount point counts as not ready, so ReadVolume returns before its at() could
        // throw for one.
        return volume != Volumes.end() && volume->second.Ready;
    }
    std::optional<VolumeInformation> ReadVolume(const std::string& mountPoint) const override
    {
        // Called before the ready check, so a test can hold up the read of an empty drive as well
        // as of a full one.
        if (WhileReading)
            WhileReading();
        if (!IsReady(mountPoint))
            return std::nullopt;
        return Volumes.at(mountPoint).Read;
    }
    std::unique_ptr<TrayLock> LockTray(const std::string& mountPoint) override
    {
        Events->push_back("lock " + mountPoint);
        return std::make_unique<Lock>(*Events, mountPoint);
    }
    void Eject(const std::string& mountPoint) override { Events->push_back("eject " + mountPoint); }
    void Explore(const std::string& mountPoint) override { Events->push_back("explore " + mountPoint); }

    std::map<std::string, Volume> Volumes;
    // Not owned. It must be set before a tray is locked, ejected or explored, since those calls
    // use it unchecked; the fixture does so before it installs the layer.
    std::vector<std::string>* Events = nullptr;
    /// Runs on the reading thread before a volume is read.
    std::function<void()> WhileReading;

private:
    // Logs "unlock" when it is destroyed, while LockTray logs the matching "lock" itself. The
    // distance between the two entries shows how long the caller kept the lock object.
    class Lock final : public TrayLock
    {
    public:
        Lock(std::vector<std::string>& events, std::string mountPoint)
            : Events(events),
              MountPoint(std::move(mountPoint))
        {
        }
        ~Lock() override { Events.push_back("unlock " + MountPoint); }

    private:
        std::vector<std::string>& Events;
        std::string MountPoint;
    };
};

// Finds a control by id and gives it as the asked type. A missing control and one of another class
// end in the same exception, so a test fails with the id instead of using a null pointer.
template <typename Control>
Control& Get(wxWindow& dialog, int id)
{
    auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
    if (control == nullptr)
        throw std::runtime_error("no control " + std::to_string(id));
    return *control;
}

// Fixture that puts the fake drives in place of the system's for the whole test and notes each
// message box among the tray events.
class AddLocationTest : public ViewsTest
{
protected:
    AddLocationTest()
    {
        Drives.Events = &Events;
        UseDriveLayer(&Drives);
        Boxes.OnShown = [this] { Events.push_back("box"); };
    }
    ~AddLocationTest() override
    {
        // Lets go of Drives while it still exists: members are destroyed only after this body has
        // run.
        UseDriveLayer(nullptr);
        RestoreDefaultOptions();
    }

    // Reads the working copy through a connection of its own, so it sees what has been committed
    // and nothing from a transaction the document still has open. Numbers come back as text too,
    // which is why the expected rows hold strings such as "17".
    Rows Query(const wxString& sql)
    {
        CSqliteWrapper db;
        db.Open(Doc().GetWorkingCopyPath(), false);
        auto rows = QueryRows(db, sql);
        db.Close();
        return rows;
    }
    // Counts units over all storages. Tests take it before and after an action to show that
    // nothing was added anywhere.
    std::string UnitCount() { return Query("SELECT COUNT(*) FROM Units")[0][0]; }

    /// A folder of the test holding count files of 10 bytes in folders of 100.
    std::string ManyFiles(const std::string& name, int count)
    {
        // Integer division groups the files by hundreds: file 99 goes into part0 and file 250 into
        // part2, so 3000 files fill part0 to part29.
        for (int file = 0; file < count; ++file)
            Source.WriteFile(name + "/part" + std::to_string(file / 100) + "/file" + std::to_string(file) + ".txt",
                             "0123456789");
        return Source / name;
    }

    /// Types the path (folder or file kind) or the disc name (disc kind) and presses OK.
    static void EnterAndOk(CAddLocationDlg& dialog, const wxString& text)
    {
        // The dialog's kind is read from its controls: when no path field is found the cast gives
        // null and the text goes to the disc name.
        if (auto* path = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CAddLocationDlg::PathId)))
            path->SetValue(text);
        else
            Get<wxComboBox>(dialog, CAddLocationDlg::DiscNameId).SetValue(text);
        ClickButton(dialog, wxID_OK);
    }

    // Takes the visible percent text as the sign that an add is under way. Tests wait for it so
    // that Cancel meets a scan that has begun.
    static bool IsAdding(CAddLocationDlg& dialog)
    {
        return Get<wxStaticText>(dialog, CAddLocationDlg::PercentId).IsShown();
    }

    /// Runs the dialog of the kind for the storage with the action; gives its result.
    int RunDialog(int kind, int storageId, const std::function<void(CAddLocationDlg&)>& action)
    {
        CAddLocationDlg dialog(kind, storageId, Doc(), &Frame());
        ClaimShownDialog(&dialog, true);
        // Returns only when the dialog has ended. An action that presses OK therefore needs no
        // wait of its own: the code after RunDialog sees the finished add.
        const int result = ShowModalAndRun(dialog, [&] { action(dialog); });
        ClaimShownDialog(&dialog, false);
        return result;
    }

    // Only the label, the serial and the readiness are faked. The mount point becomes a real
    // folder, because the files of a disc are scanned from it. An empty optional stands for a
    // property that could not be read, which is not the same as an empty label or a serial of 0. A
    // second call for the same path replaces the first disc.
    void Disc(const std::string& mountPoint, const std::optional<std::string>& label,
              const std::optional<std::uint32_t>& serial, bool ready = true)
    {
        fs::create_directories(mountPoint);
        Drives.Volumes[mountPoint] = {{label, serial}, ready};
    }

    TestFolder Source;
    FakeDrives Drives;
    std::vector<std::string> Events;
    RecordMessageBoxes Boxes;
    /// The disc-information wait closes by itself.
    RunShownDialog<CGetDiscInformationDlg> WaitDialogs{[](CGetDiscInformationDlg&) {}};
};
}

TEST(AddLocationPaths, AFoldersNameIsItsLastStep_TheRootIsSlash_RelativePathsBecomeAbsolute)
{
    // The process's current folder is not fixed by the test, so the expected result for the
    // relative path is built from it.
    const std::string here = fs::current_path().string();
    struct Case
    {
        std::string Typed;
        std::string Path;
        wxString Name;
    };
    // The paths are not created here, so they have to resolve without existing. A backslash is an
    // ordinary character in a Linux file name: "back\slash" stays one step and is not split.
    const Case cases[] = {
        {"/", "/", "/"},
        {"/media/Photos", "/media/Photos", "Photos"},
        {"/media/Photos/", "/media/Photos", "Photos"},
        {"/media//Photos//", "/media/Photos", "Photos"},
        {"/media/Photos/2019/..", "/media/Photos", "Photos"},
        {"Photos/sea.jpg", here + "/Photos/sea.jpg", "sea.jpg"},
        {"/media/back\\slash", "/media/back\\slash", "back\\slash"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AbsolutePath(c.Typed), c.Path) << c.Typed;
        EXPECT_EQ(NameOfPath(AbsolutePath(c.Typed)), c.Name) << c.Typed;
    }
}

// The storage comes from the tree's selection, even when the command is sent to the list. The
// first add goes into a collapsed storage and the later ones into an expanded one, as the tree has
// to be updated differently: an expand button there, a new child here.
TEST_F(AddLocationTest, AFolderAddedFromEitherPane_GoesIntoTheTreesStorage_WithItsTotals)
{
    Source.WriteFile("Photos/a.txt", "abc");
    Source.WriteFile("Photos/sub/b.txt", "abcd");
    Source.WriteFile("Photos/sub/deeper/c.bin", "0123456789");
    // Attic, collapsed and without children, gets an expand button.
    Select(Item({"Attic"}));
    RunShownDialog<CAddLocationDlg> answer([&](CAddLocationDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Add New Folder");
        EXPECT_EQ(Get<wxChoice>(dialog, CAddLocationDlg::StorageId).GetStringSelection(), "Attic");
        EXPECT_EQ(Get<wxStaticText>(dialog, CAddLocationDlg::PercentId).GetLabel(), "0 %");
        // With a slash at the end the unit must still be named "Photos", not get an empty name.
        EnterAndOk(dialog, Source / "Photos/");
    });
    Command(List(), ID_EDIT_ADDFOLDER);
    ASSERT_EQ(answer.Shown(), 1);
    EXPECT_TRUE(Boxes.Shown().empty());

    // The totals cover the whole tree below Photos: three files of 3 + 4 + 10 = 17 bytes, and the
    // two folders sub and sub/deeper. Photos itself is not counted among its subfolders.
    EXPECT_EQ(Query("SELECT UnitName, UnitType, SubfilesNumber, SubfoldersNumber, UnitSize FROM Units "
                    "WHERE ParentUnitID IS NULL AND StorageID = " +
                    std::to_string(Attic)),
              (Rows{{"Photos", "D", "3", "2", "17"}}));
    EXPECT_EQ(Query("SELECT FilesNumber, StorageSize FROM Storages WHERE StorageID = " + std::to_string(Attic)),
              (Rows{{"3", "17"}}));
    const wxTreeItemId attic = Item({"Attic"});
    EXPECT_TRUE(Tree().ItemHasChildren(attic));
    // The new child must give Attic its button without opening it.
    EXPECT_FALSE(Tree().IsExpanded(attic));
    Tree().Expand(Item({"Attic", "Photos"}));
    // Only sub is shown: a.txt lies beside it, but the tree leaves files out.
    EXPECT_EQ(ChildTexts(Item({"Attic", "Photos"})), (Texts{"sub"}));
    EXPECT_FALSE(Doc().IsAddRunning());

    // Into an expanded storage: the folder is appended; a file changes nothing in the tree.
    Source.WriteFile("Papers/x.txt", "xy");
    Source.WriteFile("single.txt", "12345");
    // The selection is the disc inside Box, not Box itself, and the add must still go to the
    // storage that holds it.
    Select(Item({"Box", "Music"}));
    Tree().Expand(Item({"Box"}));
    {
        RunShownDialog<CAddLocationDlg> folder([&](CAddLocationDlg& dialog) { EnterAndOk(dialog, Source / "Papers"); });
        Command(Tree(), ID_ITEM_ADD_FOLDER);
    }
    EXPECT_EQ(ChildTexts(Item({"Box"})), (Texts{"Music", "Papers"}));
    {
        RunShownDialog<CAddLocationDlg> file([&](CAddLocationDlg& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Add New File");
            EnterAndOk(dialog, Source / "single.txt");
        });
        Command(Tree(), ID_EDIT_ADDFILE);
    }
    EXPECT_EQ(ChildTexts(Item({"Box"})), (Texts{"Music", "Papers"}));
    // Rows come in the order they were added: the fixture's Music first, then Papers with its 2
    // bytes and single.txt with its 5.
    EXPECT_EQ(Query("SELECT UnitName, UnitType, UnitSize FROM Units WHERE ParentUnitID IS NULL AND StorageID = " +
                    std::to_string(Box) + " ORDER BY UnitID"),
              (Rows{{"Music", "C", "300"}, {"Papers", "D", "2"}, {"single.txt", "F", "5"}}));
    EXPECT_TRUE(Boxes.Shown().empty());
}

// The kind given to the dialog does not decide what is stored. The type follows what the path is
// on disk: the file dialog given a folder stores "D", and the folder dialog given a file stores
// "F".
TEST_F(AddLocationTest, APathOfTheOtherKind_IsAddedAsWhatItIs)
{
    Source.WriteFile("Folder/inside.txt", "abc");
    Source.WriteFile("file.txt", "abcd");
    EXPECT_EQ(RunDialog(UnitType::File, Attic, [&](CAddLocationDlg& d) { EnterAndOk(d, Source / "Folder"); }), wxID_OK);
    EXPECT_EQ(RunDialog(UnitType::Folder, Attic, [&](CAddLocationDlg& d) { EnterAndOk(d, Source / "file.txt"); }),
              wxID_OK);
    EXPECT_EQ(Query("SELECT UnitName, UnitType, UnitSize FROM Units WHERE ParentUnitID IS NULL AND StorageID = " +
                    std::to_string(Attic) + " ORDER BY UnitID"),
              (Rows{{"Folder", "D", "3"}, {"file.txt", "F", "4"}}));
    EXPECT_FALSE(Doc().IsAddRunning());
}

TEST_F(AddLocationTest, TheBrowseButtons_StandAsTallAsTheFieldBesideThem)
{
    Disc(Source / "drive", "Label", 7);
    struct Case
    {
        int Kind;
        int FieldId;
        int ButtonId;
    };
    // The two rows pair a button with different controls, a text field and a choice, whose natural
    // heights need not be the same.
    for (const Case& c : {Case{UnitType::Folder, CAddLocationDlg::PathId, CAddLocationDlg::BrowseId},
                          Case{UnitType::Disc, CAddLocationDlg::DriveId, CAddLocationDlg::ExploreId}})
    {
        RunDialog(c.Kind, Shelf, [&](CAddLocationDlg& dialog) {
            // GetRect is relative to the parent window, so the tops can be compared only between
            // controls of one parent. They are measured while the dialog is shown, when its layout
            // is done.
            const wxRect field = Get<wxWindow>(dialog, c.FieldId).GetRect();
            const wxRect button = Get<wxButton>(dialog, c.ButtonId).GetRect();
            EXPECT_EQ(button.GetTop(), field.GetTop()) << c.Kind;
            EXPECT_EQ(button.GetHeight(), field.GetHeight()) << c.Kind;
            ClickButton(dialog, wxID_CANCEL);
        });
    }
}

TEST_F(AddLocationTest, InputErrors_ShowTheirMessage_AndLeaveTheDialogOpenWithOkEnabled)
{
    // "absent" sorts before "ready", so it is the drive chosen when a disc dialog opens. The "Some
    // disc" case gets its message from that.
    Disc(Source / "absent", "", 0, false);
    Disc(Source / "ready", "Label", 7);
    struct Case
    {
        int Kind;
        std::function<void(CAddLocationDlg&)> Act;
        wxString Message;
    };
    const Case cases[] = {
        {UnitType::Folder, [](CAddLocationDlg& d) { EnterAndOk(d, ""); }, "Select path first"},
        {UnitType::File, [](CAddLocationDlg& d) { EnterAndOk(d, ""); }, "Select path first"},
        {UnitType::Folder, [&](CAddLocationDlg& d) { EnterAndOk(d, Source / "no/such/folder"); },
         "Entered path doesn't exist."},
        {UnitType::Disc, [](CAddLocationDlg& d) { EnterAndOk(d, "Some disc"); }, "Disc is absent or invalid"},
        {UnitType::Disc,
         [&](CAddLocationDlg& d) {
             // Setting the selection from code sends no choice event in wxWidgets, so pressing OK
             // has to look at the drive now selected, not at the one read when the dialog opened.
             Get<wxChoice>(d, CAddLocationDlg::DriveId).SetStringSelection(Source / "ready");
             EnterAndOk(d, "");
         },
         "Enter name of disc first"},
    };
    const std::string units = UnitCount();
    for (const Case& c : cases)
    {
        const int result = RunDialog(c.Kind, Shelf, [&](CAddLocationDlg& dialog) {
            // The disc's suggestions are read first.
            PumpEvents();
            // The recorder lives as long as the test and keeps the boxes of earlier cases, so each
            // case counts from where it starts.
            const size_t before = Boxes.Shown().size();
            c.Act(dialog);
            EXPECT_EQ(Boxes.Shown().size(), before + 1) << c.Message;
            EXPECT_EQ(Boxes.Shown().back().Text, c.Message);
            EXPECT_TRUE(dialog.IsModal()) << c.Message;
            EXPECT_TRUE(Get<wxButton>(dialog, wxID_OK).IsEnabled()) << c.Message;
            // The refused OK leaves the modal loop running; without this Cancel it would not end.
            ClickButton(dialog, wxID_CANCEL);
        });
        EXPECT_EQ(result, wxID_CANCEL) << c.Message;
    }
    EXPECT_EQ(UnitCount(), units);
    // Each box adds one "box" to the list, so equal sizes mean that no lock, eject or explore
    // entry is among them.
    EXPECT_TRUE(Events.size() == Boxes.Shown().size()) << "no tray was locked";
}

TEST_F(AddLocationTest, TheStorageListPreselectsTheGivenStorage_ElseTheFirst_AndWithoutStoragesOkIsRefused)
{
    // A known storage, the value for none, and an id that no storage has. The last two fall back
    // to the first entry.
    const std::pair<int, wxString> cases[] = {{Box, "Box"}, {-1, "Shelf"}, {999999, "Shelf"}};
    for (const auto& [storageId, shown] : cases)
    {
        CAddLocationDlg dialog(UnitType::Folder, storageId, Doc(), &Frame());
        auto& storages = Get<wxChoice>(dialog, CAddLocationDlg::StorageId);
        // The list must keep the document's order. Sorted by name, Attic would come first and the
        // fallback would no longer be Shelf.
        EXPECT_FALSE(storages.HasFlag(wxCB_SORT));
        EXPECT_EQ(storages.GetStringSelection(), shown) << storageId;
        EXPECT_EQ(storages.GetCount(), 3u);
        auto& categories = Get<wxChoice>(dialog, CAddLocationDlg::CategoryId);
        EXPECT_EQ(categories.GetString(0), "Data");
        EXPECT_FALSE(categories.IsEnabled());
    }
    // The rows are deleted without the document's knowledge, so it has to load its storages again
    // before a new dialog can find none.
    ChangeBehindTheDocument("DELETE FROM Units; DELETE FROM Storages");
    Doc().LoadStorages();
    CAddLocationDlg dialog(UnitType::Folder, -1, Doc(), &Frame());
    EXPECT_FALSE(Get<wxButton>(dialog, wxID_OK).IsEnabled());
}

TEST_F(AddLocationTest, CancelDuringALargeAdd_ShowsOneCancelledBox_AndLeavesTheCatalogueAsItWas)
{
    // So many files keep the scan busy long enough for Cancel to arrive in the middle of it.
    const std::string folder = ManyFiles("large", 3000);
    const std::string units = UnitCount();
    const int result = RunDialog(UnitType::Folder, Attic, [&](CAddLocationDlg& dialog) {
        EnterAndOk(dialog, folder);
        // The second condition ends the wait when the add is over before its percent text was
        // seen; otherwise the pump would run to its time limit.
        ASSERT_TRUE(PumpEventsUntil([&] { return IsAdding(dialog) || !dialog.IsModal(); }));
        ClickButton(dialog, wxID_CANCEL);
        EXPECT_TRUE(dialog.IsModal()) << "the dialog waits for the scan's end";
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(Boxes.Texts(), Texts{"Operation has been cancelled"});
    EXPECT_NE(Boxes.Shown()[0].Style & wxICON_INFORMATION, 0);
    EXPECT_EQ(UnitCount(), units);
    // The storage's totals must be undone along with the units: Attic is back at 0 files and the
    // document has no change to save.
    EXPECT_EQ(Query("SELECT FilesNumber FROM Storages WHERE StorageID = " + std::to_string(Attic)), (Rows{{"0"}}));
    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_FALSE(Doc().IsModified());
}

// Covers the gap between two stages: the count is complete, but the message that would start the
// add is not handled yet. A Cancel in this gap must win over the message already waiting.
TEST_F(AddLocationTest, CancelAfterTheCountsWalkEnded_ButBeforeItsMessage_AddsNothing)
{
    Source.WriteFile("small/a.txt", "abc");
    const std::string units = UnitCount();
    const int result = RunDialog(UnitType::Folder, Attic, [&](CAddLocationDlg& dialog) {
        EnterAndOk(dialog, Source / "small");
        // The walk ends while the interface thread handles nothing: its message waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(Boxes.Texts(), Texts{"Operation has been cancelled"});
    EXPECT_EQ(UnitCount(), units);
    EXPECT_FALSE(Doc().IsAddRunning());
}

TEST_F(AddLocationTest, AFileWhoseVideoStalls_IsReadWhileTheDialogRunsItsEvents_ThenAddedWithoutFilmInformation)
{
    // The reader gives up after 1 s, which is long enough to watch the interface thread and short
    // enough for a test.
    Doc().SetVideoReaderLimits(TestVideoReaderLimits(1s));
    Source.WriteFile("stall.avi", "a file the library never finishes");
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    const int result = RunDialog(UnitType::File, Attic, [&](CAddLocationDlg& dialog) {
        timer.Start(50);
        EnterAndOk(dialog, Source / "stall.avi");
        EXPECT_TRUE(dialog.IsModal()) << "the file is read off the interface thread";
        EXPECT_TRUE(IsAdding(dialog));
    });
    timer.Stop();
    EXPECT_EQ(result, wxID_OK);
    // At one tick every 50 ms, a stall of 1 s has room for about 20. Five are enough to show that
    // events were handled, and leave a margin for a slow machine.
    EXPECT_GE(ticks, 5) << "the timer ran while the video was read";
    EXPECT_TRUE(Boxes.Shown().empty());
    // The stall costs the film information, not the file: the unit is stored in the film category,
    // with no information row linked to it.
    EXPECT_EQ(Query("SELECT UnitName, CategoryID, IFNULL(UnitInfoID, 'NULL') FROM Units WHERE StorageID = " +
                    std::to_string(Attic)),
              (Rows{{"stall.avi", std::to_string(BuiltInCategory::Film), "NULL"}}));
    // The log may hold earlier messages, so only its last one is compared.
    const std::vector<std::string> logged = LogMessages(Options::GetDataFolder() + "log.txt");
    ASSERT_FALSE(logged.empty());
    // The whole message is joined to the folder's path as if it were a file name, which gives the
    // full path of stall.avi followed by the reason.
    EXPECT_EQ(logged.back(), Source / "stall.avi: No film information: the video reader took longer than 1 s");
}

TEST_F(AddLocationTest, CancelWhileAFilesVideoStalls_EndsTheAddAtOnce_AndAddsNothing)
{
    // The limit is far above the 1 s allowed below. Cancel comes at about 0.3 s, so an add that
    // simply waited for the reader would need some 4.7 s more and fail the check.
    Doc().SetVideoReaderLimits(TestVideoReaderLimits(5s));
    Source.WriteFile("stall.avi", "a file the library never finishes");
    const std::string units = UnitCount();
    std::chrono::steady_clock::time_point cancelled;
    const int result = RunDialog(UnitType::File, Attic, [&](CAddLocationDlg& dialog) {
        EnterAndOk(dialog, Source / "stall.avi");
        const auto start = std::chrono::steady_clock::now();
        // The condition is nothing but elapsed time: events are handled for 300 ms, so the add can
        // get to the stalled read before it is cancelled.
        PumpEventsUntil([&] { return std::chrono::steady_clock::now() - start > 300ms; });
        // Taken before the click, so the measured time holds everything from Cancel to the end of
        // the dialog.
        cancelled = std::chrono::steady_clock::now();
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 1s);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(Boxes.Texts(), Texts{"Operation has been cancelled"});
    EXPECT_EQ(UnitCount(), units);
    EXPECT_FALSE(Doc().IsAddRunning());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(AddLocationTest, AnUnreadableSubfolder_EndsAt100Percent_ThenTheErrorsReport_ThenOk)
{
    Source.WriteFile("tree/locked/hidden.txt", "secret");
    Source.WriteFile("tree/open/seen.txt", "seen");
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    // The walk reads without root's rights, so each folder on the way to seen.txt has to let other
    // users read and enter it. Only "locked" is left closed, and it has to be closed last, after
    // its file is written.
    for (const std::string& folder : {Source.Path(), Source / "tree", Source / "tree/open"})
        fs::permissions(folder, readable);
    fs::permissions(Source / "tree/locked", fs::perms::none);

    Texts lines;
    wxString percent;
    bool percentFits = false;
    RunShownDialog<CFileSystemErrorsDlg> report([&](CFileSystemErrorsDlg& errors) {
        for (const wxString& line : Get<wxListBox>(errors, CFileSystemErrorsDlg::ListId).GetStrings())
            lines.push_back(line);
        // The report is a child of the add dialog and is shown over it, so the percent text can be
        // read here in its last state, before that dialog ends.
        const auto& text = Get<wxStaticText>(*errors.GetParent(), CAddLocationDlg::PercentId);
        percent = text.GetLabel();
        // The text can be cut in two ways: the label may reach outside the dialog, or it may keep
        // the width it had for "0 %" while it shows "100 %".
        percentFits = wxRect(errors.GetParent()->GetClientSize()).Contains(text.GetRect()) &&
                      text.GetSize().x >= text.GetTextExtent(percent).x;
        ClickButton(errors, wxID_OK);
    });
    const int result = RunDialog(UnitType::Folder, Attic, [&](CAddLocationDlg& dialog) {
        // Only the walk, which starts at OK, reads as an unprivileged user.
        UnprivilegedFileAccess unprivileged;
        ASSERT_TRUE(unprivileged.Works()) << "cannot drop the file access rights of root";
        EnterAndOk(dialog, Source / "tree");
    });
    // A folder that cannot be read is reported but does not make the add fail. Only seen.txt is
    // counted below, since hidden.txt was never reached.
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(report.Shown(), 1);
    EXPECT_EQ(percent, "100 %");
    EXPECT_TRUE(percentFits) << "the percent text is cut";
    EXPECT_EQ(lines, Texts{wxString(Source / "tree/locked") + " - Permission denied"});
    // The list of errors is empty once they have been shown, so the next add does not report them
    // again.
    EXPECT_TRUE(ErrorLog::Instance().GetFileSystemErrors().empty());
    EXPECT_TRUE(Boxes.Shown().empty());
    EXPECT_EQ(Query("SELECT SubfilesNumber FROM Units WHERE UnitName = 'tree'"), (Rows{{"1"}}));
}

TEST_F(AddLocationTest, AddEmptyTree_AsksForAStorageFirst_AndOpensNoDialog)
{
    ChangeBehindTheDocument("DELETE FROM Units; DELETE FROM Storages");
    Doc().LoadStorages();
    PumpEvents();
    for (wxWindow* pane : {static_cast<wxWindow*>(&Tree()), static_cast<wxWindow*>(&List())})
        for (int command : {ID_EDIT_ADDDISC, ID_EDIT_ADDFOLDER, ID_EDIT_ADDFILE})
            Command(*pane, command);
    // Two panes times three commands make six requests, each answered by the message alone.
    EXPECT_EQ(Boxes.Texts(), Texts(6, "You should create storage first"));
    // The tree's own "Add" submenu is not the list's.
    Command(List(), ID_ITEM_ADD_FOLDER);
    EXPECT_EQ(Boxes.Shown().size(), 6u);
}

TEST_F(AddLocationTest, AFolderAddWhoseCommitFails_EndsCancelled)
{
    Source.WriteFile("busy/a.txt", "abc");
    const std::string units = UnitCount();
    RecordingHooks hooks;
    InterfaceHooks* previous = InterfaceHooks::Current();
    InterfaceHooks::Install(&hooks);
    {
        // A reader holds the working copy: the add's COMMIT cannot have it.
        CSqliteWrapper reader;
        reader.Open(Doc().GetWorkingCopyPath(), false);
        reader.BeginTransaction();
        // A plain SQLite BEGIN takes no lock yet. The first read takes the shared lock, and the
        // open transaction keeps it until the rollback.
        QueryRows(reader, "SELECT COUNT(*) FROM Units");
        EXPECT_EQ(RunDialog(UnitType::Folder, Attic, [&](CAddLocationDlg& d) { EnterAndOk(d, Source / "busy"); }),
                  wxID_CANCEL);
        reader.RollbackIfOpen();
        reader.Close();
    }
    // The hooks are a local object, so they must be replaced before the test function ends and
    // destroys them.
    InterfaceHooks::Install(previous);
    // The failure is reported once, through the hooks. The dialog ends as cancelled but does not
    // add the box that a Cancel by the user brings.
    EXPECT_EQ(hooks.Messages.size(), 1u) << "the failed commit is reported";
    EXPECT_TRUE(Boxes.Shown().empty());
    EXPECT_EQ(UnitCount(), units);
    EXPECT_FALSE(Doc().IsAddRunning());
}

namespace
{
/// Disc adds: the size of a folder's file system may not be readable here, which the
/// error reporter records instead of showing.
class DiscAddTest : public AddLocationTest
{
protected:
    // The hooks in place are remembered before they are replaced, for the destructor to put back.
    // The options set here are returned to their defaults by the base fixture's destructor.
    DiscAddTest()
        : Previous(InterfaceHooks::Current())
    {
        InterfaceHooks::Install(&Hooks);
        Options::SetAutoEject(false);
        Options::SetDuplicateChecks(DuplicateChecks(true, false, true));
    }
    ~DiscAddTest() override { InterfaceHooks::Install(Previous); }

    std::string DiscInfoCount() { return Query("SELECT COUNT(*) FROM DiscInfo")[0][0]; }

    RecordingHooks Hooks;
    InterfaceHooks* Previous;
};

// Keeps empty entries, so a list with one empty suggestion differs from a list with none.
Texts Items(wxComboBox& combo)
{
    Texts items;
    for (unsigned int item = 0; item < combo.GetCount(); ++item)
        items.push_back(combo.GetString(item));
    return items;
}
}

TEST_F(DiscAddTest, ADuplicateDisc_AddAnywayGoesOn_CancelAddsNothing_BrowseToShowsTheMatchingDisc)
{
    const std::string drive = Source / "drive";
    // This has to match the Music disc that the fixture's catalogue already holds in Box, or the
    // duplicates dialog would not come up.
    Disc(drive, "Music", 1234);
    Source.WriteFile("drive/track.flac", "flac");
    struct Case
    {
        const char* What;
        std::function<void(CDuplicateDiscDlg&)> Act;
        int Result;
    };
    // "Add Anyway" stands last because it really adds a disc to Attic. Run earlier, it would be a
    // second match for the cases after it, and they expect Music alone.
    const Case cases[] = {
        {"Cancel", [](CDuplicateDiscDlg& d) { ClickButton(d, wxID_CANCEL); }, wxID_CANCEL},
        {"Browse to...",
         [](CDuplicateDiscDlg& d) {
             auto& list = Get<CDuplicateListCtrl>(d, CDuplicateDiscDlg::ListId);
             // The command acts on the selected row, so one is selected first. The command then
             // goes straight to the dialog, as if chosen from a menu.
             list.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             wxCommandEvent command(wxEVT_MENU, ID_RESULTS_BROWSETO);
             command.SetEventObject(&d);
             d.ProcessWindowEvent(command);
         },
         wxID_CANCEL},
        {"Add Anyway", [](CDuplicateDiscDlg& d) { ClickButton(d, wxID_OK); }, wxID_OK},
    };
    // The tree starts away from Box, so finding Box selected at the end proves that browsing moved
    // the selection.
    Select(Item({"Shelf"}));
    for (const Case& c : cases)
    {
        Events.clear();
        const std::string units = UnitCount();
        Texts shownDiscs;
        RunShownDialog<CDuplicateDiscDlg> duplicates([&](CDuplicateDiscDlg& dialog) {
            auto& list = Get<CDuplicateListCtrl>(dialog, CDuplicateDiscDlg::ListId);
            for (long row = 0; row < list.GetItemCount(); ++row)
                shownDiscs.push_back(list.GetItemText(row));
            c.Act(dialog);
        });
        const int result = RunDialog(UnitType::Disc, Attic, [&](CAddLocationDlg& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Add New Disc");
            PumpEvents();
            EnterAndOk(dialog, "Copy of Music");
        });
        EXPECT_EQ(result, c.Result) << c.What;
        EXPECT_EQ(shownDiscs, Texts{"Music"}) << c.What;
        if (c.Result == wxID_OK)
        {
            EXPECT_EQ(Events, (std::vector<std::string>{"lock " + drive, "unlock " + drive})) << c.What;
            // The typed name becomes the unit's name, while the label and the serial stay as they
            // were read from the disc.
            EXPECT_EQ(Query("SELECT UnitName, UnitType, SubfilesNumber, Label, SerialNumber FROM Units "
                            "JOIN DiscInfo USING (DiscInfoID) WHERE StorageID = " +
                            std::to_string(Attic)),
                      (Rows{{"Copy of Music", "C", "1", "Music", "1234"}}));
        }
        else
        {
            // The duplicates are asked about before the tray is locked, so giving up there leaves
            // no lock entry.
            EXPECT_TRUE(Events.empty()) << c.What;
            EXPECT_EQ(UnitCount(), units) << c.What;
        }
    }
    // Browse to... showed the disc: its storage in the tree, its row in the list, which
    // has the focus.
    PumpEvents();
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "Box");
    const long selected = List().GetSelection();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(List().GetItemText(selected), "Music");
    EXPECT_EQ(wxWindow::FindFocus(), &List());
    EXPECT_TRUE(Boxes.Shown().empty());
}

TEST_F(DiscAddTest, TheDiscNameIsSuggested_AndChangingTheDriveKeepsTheTypedName)
{
    Disc(Source / "alpha", "Alpha", 1);
    Source.WriteFile("alpha/movie.part.mkv", "film");
    Disc(Source / "beta", "", 2);
    Source.WriteFile("beta/sub/inside.txt", "x");
    Disc(Source / "empty", "Blank", 3, false);
    RunDialog(UnitType::Disc, Shelf, [&](CAddLocationDlg& dialog) {
        auto& names = Get<wxComboBox>(dialog, CAddLocationDlg::DiscNameId);
        auto& drives = Get<wxChoice>(dialog, CAddLocationDlg::DriveId);
        EXPECT_FALSE(Get<wxCheckBox>(dialog, CAddLocationDlg::AutoEjectId).GetValue());
        ASSERT_TRUE(PumpEventsUntil([&] { return names.GetCount() > 0; }));
        EXPECT_EQ(drives.GetStringSelection(), Source / "alpha");
        // The suggestions are the label, then the file at the top of the disc without its last
        // extension: "movie.part.mkv" becomes "movie.part". None of them is filled in by itself.
        EXPECT_EQ(Items(names), (Texts{"Alpha", "movie.part"}));
        EXPECT_EQ(names.GetValue(), "");

        names.SetValue("Mine");
        // Selecting from code sends no event, so the choice event of a user's click is made by
        // hand; without it the dialog would not read the new drive.
        const auto choose = [&](const std::string& drive) {
            drives.SetStringSelection(drive);
            wxCommandEvent changed(wxEVT_CHOICE, CAddLocationDlg::DriveId);
            changed.SetEventObject(&drives);
            drives.ProcessWindowEvent(changed);
        };
        choose(Source / "beta");
        // The label of beta was read and is empty, and its only file lies in a subfolder, so the
        // one entry is the empty label. Neither "sub" nor "inside" is suggested.
        EXPECT_EQ(Items(names), Texts{""});
        EXPECT_EQ(names.GetValue(), "Mine");
        choose(Source / "empty");
        EXPECT_EQ(names.GetValue(), "Mine");

        // Explore shows a ready disc only.
        ClickButton(dialog, CAddLocationDlg::ExploreId);
        choose(Source / "alpha");
        ClickButton(dialog, CAddLocationDlg::ExploreId);
        ClickButton(dialog, wxID_CANCEL);
    });
    // One wait for alpha when the dialog opens, then one for each of the three changes: beta,
    // empty and alpha again.
    EXPECT_EQ(WaitDialogs.Shown(), 4);
    EXPECT_EQ(Boxes.Texts(), Texts{"Disc is absent or invalid"});
    // The first Explore meets the empty drive and brings the box; the second finds alpha ready and
    // opens it.
    EXPECT_EQ(Events, (std::vector<std::string>{"box", "explore " + Source / "alpha"}));
}

TEST_F(DiscAddTest, CancelDuringADiscAdd_OneCancelledBox_ThenTheTrayUnlocked_AndEjectedOnlyWhenAsked)
{
    const std::string drive = ManyFiles("drive", 3000);
    Disc(drive, "Big", 77);
    // Eject goes first with true, so the second round starts from a stored true and has to store
    // false over it.
    for (const bool eject : {true, false})
    {
        Events.clear();
        const std::string units = UnitCount();
        const std::string discs = DiscInfoCount();
        const size_t boxes = Boxes.Shown().size();
        const int result = RunDialog(UnitType::Disc, Attic, [&](CAddLocationDlg& dialog) {
            Get<wxCheckBox>(dialog, CAddLocationDlg::AutoEjectId).SetValue(eject);
            PumpEvents();
            EnterAndOk(dialog, "Big disc");
            ASSERT_TRUE(PumpEventsUntil([&] { return IsAdding(dialog) || !dialog.IsModal(); }));
            ClickButton(dialog, wxID_CANCEL);
        });
        // The second end of the scan, from the other worker, changes nothing.
        PumpEvents();
        EXPECT_EQ(result, wxID_CANCEL) << eject;
        EXPECT_EQ(Boxes.Shown().size(), boxes + 1) << eject;
        EXPECT_EQ(Boxes.Shown().back().Text, "Operation has been cancelled");
        // The box is shown while the tray is still locked. The eject has to follow the unlock,
        // since a locked tray does not open.
        std::vector<std::string> expected{"lock " + drive, "box", "unlock " + drive};
        if (eject)
            expected.push_back("eject " + drive);
        EXPECT_EQ(Events, expected) << eject;
        EXPECT_EQ(UnitCount(), units);
        // The disc's own row is undone as well as its units, so no DiscInfo without a unit stays
        // behind.
        EXPECT_EQ(DiscInfoCount(), discs);
        EXPECT_EQ(Options::GetAutoEject(), eject) << "the next disc dialog starts with the same choice";
    }
}

TEST_F(DiscAddTest, TheWaitIgnoresEscapeAndTheCloseBox_UntilTheDiscIsRead)
{
    const std::string drive = Source / "slow";
    Disc(drive, "Slow", 0xABCD1234u);
    Disc(Source / "none", "", 0, false);
    std::atomic<bool> spunUp{false};
    // Holds the reading thread until the test lets it go, so the wait is certain to be open when
    // Escape and Close arrive. The flag is atomic because the interface thread sets it while the
    // reading thread polls it.
    Drives.WhileReading = [&] {
        while (!spunUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    CGetDiscInformationDlg wait(drive, &Frame());
    ClaimShownDialog(&wait, true);
    EXPECT_EQ(wait.GetTitle(), "Shelvara");
    ShowModalAndRun(wait, [&] {
        PressKey(wait, WXK_ESCAPE);
        wait.Close();
        PumpEvents();
        EXPECT_TRUE(wait.IsModal());
        EXPECT_FALSE(wait.IsDone());
        // Without this the read would never end, and the wait with it.
        spunUp = true;
    });
    ClaimShownDialog(&wait, false);
    EXPECT_TRUE(wait.IsDone());
    // The size depends on the file system the test runs on, so it is asked for here instead of
    // being written down. When it cannot be read it is 0, and the last flag is then expected to be
    // false.
    const std::int64_t size = CShelvaraDoc::GetDiscSize(drive);
    EXPECT_EQ(wait.GetDiscInformation(), (DiscInformation{"Slow", 0xABCD1234u, size, true, true, size > 0}));

    // A drive without a volume gives nothing, none of it read, its size not asked for.
    Hooks.Messages.clear();
    // The reading hook is still installed, but its flag stays true, so this read is not held up.
    CGetDiscInformationDlg empty(Source / "none", &Frame());
    ClaimShownDialog(&empty, true);
    ShowModalAndRun(empty, [] {});
    ClaimShownDialog(&empty, false);
    EXPECT_EQ(empty.GetDiscInformation(), (DiscInformation{"", 0, 0, false, false, false}));
    EXPECT_TRUE(Hooks.Messages.empty());
}

TEST_F(DiscAddTest, DiscsWhosePropertiesCannotBeRead_AreNotDuplicatesOfEachOther)
{
    // A drive the user may not read tells no serial, and may not know the label either.
    Disc(Source / "first", "Backup", std::nullopt);
    Disc(Source / "second", "Backup", std::nullopt);
    Disc(Source / "third", std::nullopt, std::nullopt);
    Disc(Source / "fourth", std::nullopt, std::nullopt);
    // Cancels a duplicates dialog if one appears, so a false match also shows as a cancelled add
    // and not just in the count.
    RunShownDialog<CDuplicateDiscDlg> duplicates([](CDuplicateDiscDlg& dialog) { ClickButton(dialog, wxID_CANCEL); });
    const auto add = [&](const std::string& drive, const wxString& name) {
        return RunDialog(UnitType::Disc, Attic, [&](CAddLocationDlg& dialog) {
            PumpEvents();
            // The pump before this has let the first drive be read. The selection then changes
            // without an event, so the add has to use what the chosen drive says, not what was
            // read at the start.
            Get<wxChoice>(dialog, CAddLocationDlg::DriveId).SetStringSelection(drive);
            EnterAndOk(dialog, name);
        });
    };
    for (const char* drive : {"first", "second", "third", "fourth"})
        EXPECT_EQ(add(Source / drive, drive), wxID_OK) << drive;
    EXPECT_EQ(duplicates.Shown(), 0);
    // A property that was not read is stored as 0 or as an empty text. Equal stored values, such
    // as the 0 of "first" and "second", must therefore not count as a match by themselves.
    EXPECT_EQ(Query("SELECT UnitName, Label, SerialNumber FROM Units JOIN DiscInfo USING (DiscInfoID) "
                    "WHERE StorageID = " +
                    std::to_string(Attic) + " ORDER BY UnitID"),
              (Rows{{"first", "Backup", "0"}, {"second", "Backup", "0"}, {"third", "", "0"}, {"fourth", "", "0"}}));

    // What was read still matches.
    Options::SetDuplicateChecks(DuplicateChecks(false, false, true));
    // Only the first check was switched off, and now the catalogued discs match. While it was on,
    // the property that could not be read ruled a match out.
    EXPECT_EQ(add(Source / "second", "again"), wxID_CANCEL);
    EXPECT_EQ(duplicates.Shown(), 1);
}

TEST_F(DiscAddTest, DiscsOfEveryKind_AreCataloguedWithTheirLabelAndTheSerialWindowsShows)
{
    // The system's drive layer on a mount table of the images' devices: loop devices where
    // this runs as root, else the image files themselves.
    Source.WriteFile("content/photos/sea.txt", "sea");
    // Keeps the devices until the test ends. They are held by pointer, so the reference taken
    // below stays good when the vector grows.
    std::vector<std::unique_ptr<LoopDevice>> loops;
    std::string table;
    for (const VolumeImages::DiscSample& sample : VolumeImages::SampleDiscs())
    {
        const std::string image = Source / (sample.Label + ".iso");
        ASSERT_TRUE(VolumeImages::MakeDisc(image, sample, Source / "content"));
        const LoopDevice& loop = *loops.emplace_back(std::make_unique<LoopDevice>(image));
        // Without a loop device the number is made up, but differs for each image. The vector
        // already holds the current one, so the first image gets 11:1.
        const std::string number = loop.IsAttached() ? loop.Number() : "11:" + std::to_string(loops.size());
        table += VolumeImages::MountLine(number, Source / sample.Label, sample.FileSystemType,
                                         loop.IsAttached() ? loop.Path() : image);
        // The image is not mounted: the table only says so, and the folder stays empty. The adds
        // therefore check the label and the serial, not the files.
        fs::create_directories(Source / sample.Label);
    }
    Source.WriteFile("mountinfo", table);
    // The test creates neither of the last two folders, so what the layer reports cannot come from
    // them.
    LinuxDriveLayer layer(Source / "mountinfo", Source / "sys", Source / "udev");
    UseDriveLayer(&layer);
    for (const VolumeImages::DiscSample& sample : VolumeImages::SampleDiscs())
    {
        EXPECT_EQ(RunDialog(UnitType::Disc, Attic,
                            [&](CAddLocationDlg& dialog) {
                                PumpEvents();
                                // Labels are UTF-8 and may hold letters outside ASCII. A plain
                                // conversion from std::string would go by the locale and could
                                // miss the entry.
                                Get<wxChoice>(dialog, CAddLocationDlg::DriveId)
                                    .SetStringSelection(wxString::FromUTF8(Source / sample.Label));
                                EnterAndOk(dialog, wxString::FromUTF8(sample.Label));
                            }),
                  wxID_OK)
            << sample.Label;
        // The expected serial is worked out from the bytes of the image, independently of the
        // drive layer that is tested.
        const std::uint32_t serial = DiscSerialRules::SerialOf(TestFolder::ReadFile(Source / (sample.Label + ".iso")));
        EXPECT_EQ(Query("SELECT Label, SerialNumber FROM Units JOIN DiscInfo USING (DiscInfoID) WHERE UnitName = " +
                        QuoteSqlText(wxString::FromUTF8(sample.Label))),
                  (Rows{{sample.Label, std::to_string(serial)}}));
    }
    // The layer is local to this test and is destroyed before the fixture's destructor runs, so
    // the fake drives take its place again here.
    UseDriveLayer(&Drives);
}
