/*
 * Checks the main window of a running session: its menus, toolbar, panes, autosave timer, command
 * routing and exit. Tests mostly begin with MakeFrame, which starts the session and stores the
 * window in MainFrame, the pointer that Tick also uses; options that shape the start are set
 * before it. Autosave is driven by firing the timer by hand and observed through
 * FileDialogCounter, which answers file dialogs with Cancel. Routing is observed through
 * CommandLog, where the order of the names shows which window took a command. Effects that come
 * later are awaited by pumping events.
 */
#include "ApplicationTest.h"
#include "SqliteWrapper.h"
#include "foundation/Options.h"
#include "scanner/ScanReceiver.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/MainFrame.h"
#include "shell/NavigationView.h"

#include <algorithm>
#include <atomic>
#include <locale>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

namespace
{
/// The menu's items as "label=id", separators as "-".
std::vector<std::string> Items(const wxMenu& menu)
{
    // Labels keep their '&' and the shortcut after the tab, so a changed access key or accelerator
    // fails the comparison too. Submenus are not entered.
    std::vector<std::string> items;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            items.push_back("-");
        else
            items.push_back((item->GetItemLabel() + "=" + std::to_string(item->GetId())).utf8_string());
    }
    return items;
}

// Builds an expected entry in the same form as Items does, so that a label and its id are compared
// as one string.
std::string Item(const char* label, int id)
{
    return std::string(label) + "=" + std::to_string(id);
}

/// An access key (the letter after a single '&'; a double one is an ampersand) that two
/// of the labels share, in lower case; empty when each has its own.
wxString SharedAccessKey(const std::vector<wxString>& labels)
{
    // The wide-character lower case of this locale covers accented and Cyrillic letters as well,
    // so "&Ф" and "&ф" count as the same key. The constructor throws if the system lacks the
    // locale.
    const std::locale anyAlphabet("C.UTF-8");
    std::vector<wchar_t> keys;
    for (const wxString& label : labels)
    {
        // Written as i + 1 < length so that an empty label gives no pass; length - 1 would wrap
        // round, being unsigned. It also keeps label[i + 1] within the text.
        for (size_t i = 0; i + 1 < label.length(); ++i)
        {
            if (label[i] != '&')
                continue;
            if (label[i + 1] != '&')
            {
                // The first single '&' decides the key and ends the search: "Save &As..." gives
                // 'a'. A label without one adds nothing and so can never clash.
                keys.push_back(std::tolower(static_cast<wchar_t>(label[i + 1].GetValue()), anyAlphabet));
                break;
            }
            // Steps over the second half of a double ampersand. In "A&&B &C" the pair is passed as
            // a whole, so 'B' is not taken for a key and 'c' is.
            ++i;
        }
    }
    // Sorting puts equal keys side by side, which adjacent_find needs; with several clashes the
    // lowest character is the one returned.
    std::sort(keys.begin(), keys.end());
    const auto shared = std::adjacent_find(keys.begin(), keys.end());
    return shared != keys.end() ? wxString(*shared) : wxString();
}

/// While it lives, cancels every file dialog and counts them; runs the action inside each.
class FileDialogCounter final : public wxModalDialogHook
{
public:
    explicit FileDialogCounter(std::function<void()> inside = {})
        : Inside(std::move(inside))
    {
        Register();
    }
    ~FileDialogCounter() override { Unregister(); }

    int Shown() const { return ShownCount; }

protected:
    // The toolkit calls this before a dialog is shown modally. wxID_NONE lets the dialog open as
    // usual; any other value becomes the result of ShowModal and the dialog never appears.
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog) == nullptr)
            return wxID_NONE;
        // Counted before the action runs, so a file dialog that the action itself brings up adds
        // to the count. The action runs while the caller is still waiting for its dialog's answer.
        ++ShownCount;
        if (Inside)
            Inside();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void()> Inside;
    int ShownCount = 0;
};

/// Tells when a scan has counted and when it has finished, from the workers' threads.
class ScanWaiter final : public ScanReceiver
{
public:
    // Sets the flag whatever the result is; a test that cares about success asks the document
    // afterwards.
    void OnScanFinished(ScanResult) override { Finished = true; }
    void OnScanProgress(int) override {}
    void OnSizeCounted() override { Counted = true; }

    // Atomic because a worker thread sets them while the test's thread polls them. They are never
    // reset, so one waiter serves one count and one add.
    std::atomic<bool> Counted = false;
    std::atomic<bool> Finished = false;
};

/// Records the commands that reach a window.
class CommandLog
{
public:
    void Listen(wxWindow& window, const std::string& name, int id)
    {
        // The handler does not skip the event, so the search for a handler ends at the first
        // listening window and a command is logged once. A handler bound later is tried before the
        // window's earlier ones, so the real command does not run. The log must be alive whenever
        // such a command arrives.
        window.Bind(wxEVT_MENU, [this, name](wxCommandEvent&) { Heard.push_back(name); }, id);
    }

    std::vector<std::string> Heard;
};
}

/// The main window of a session with a new catalogue.
class MainFrameTest : public ApplicationTest
{
protected:
    CMainFrame& MakeFrame()
    {
        // EXPECT and not ASSERT, as the fatal form returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(Start());
        MainFrame = &Frame();
        return *MainFrame;
    }

    /// The options dialog's change of the autosave setting.
    void SetAutosave(int minutes)
    {
        // Only the two autosave values change; the rest are handed back as they stand. Zero
        // minutes turns autosave off.
        Document().ApplyOptions(Options::GetFileIconsStyle(), Options::GetUnitsOrder(), minutes > 0, minutes,
                                Options::GetAutosaveAfterUpdate(), Options::GetDuplicateChecks(),
                                BackupOptions(Options::GetBackupEnabled(), Options::GetBackupFrequency(),
                                              Options::GetBackupPath()));
    }

    // Fires the timer's action at once, without waiting for the interval. MainFrame must be set
    // first.
    void Tick() { MainFrame->GetAutosaveTimer().Notify(); }

    // Null until MakeFrame, or a test that starts with a catalogue of its own, sets it; a further
    // start needs it set again.
    CMainFrame* MainFrame = nullptr;
};

TEST_F(MainFrameTest, HasTheMenusWithTheirItemsIdsAndSeparators)
{
    MakeFrame();
    const wxMenuBar& bar = *MainFrame->GetMenuBar();
    // Fatal, because the lines below take menus by index up to 4.
    ASSERT_EQ(bar.GetMenuCount(), 5u);
    const std::vector<std::string> titles = {"&File", "&Edit", "&View", "Tools", "&Help"};
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar.GetMenuLabel(i), titles[i]);

    using Menu = std::vector<std::string>;
    EXPECT_EQ(Items(*bar.GetMenu(0)),
              (Menu{Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                    Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...", ID_FILE_SAVE_AS), "-",
                    Item("Recent File", ID_FILE_MRU_FILE1), "-", Item("E&xit", ID_APP_EXIT)}));
    EXPECT_EQ(Items(*bar.GetMenu(1)), (Menu{Item("Add &Storage...\tCtrl+Shift+S", ID_EDIT_ADDSTORAGE),
                                            Item("Add Dis&c...\tCtrl+Shift+C", ID_EDIT_ADDDISC),
                                            Item("Add Fol&der...\tCtrl+Shift+D", ID_EDIT_ADDFOLDER),
                                            Item("Add &File...\tCtrl+Shift+F", ID_EDIT_ADDFILE), "-",
                                            Item("Search...\tCtrl+F", ID_EDIT_SEARCH)}));
    EXPECT_EQ(Items(*bar.GetMenu(2)), (Menu{Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR),
                                            Item("S&plit", ID_WINDOW_SPLIT)}));
    EXPECT_EQ(Items(*bar.GetMenu(3)),
              (Menu{Item("Compress database", ID_TOOLS_COMPRESSDATABASE), "-", Item("Options...", ID_TOOLS_OPTIONS)}));
    EXPECT_EQ(Items(*bar.GetMenu(4)),
              (Menu{Item("&Help\tF1", ID_HELP), "-", Item("Check for &Updates", ID_HELP_CHECKFORUPDATES), "-",
                    Item("&About Shelvara...", ID_APP_ABOUT)}));
    // With no recent files the placeholder entry is there but cannot be chosen.
    EXPECT_FALSE(bar.GetMenu(0)->FindItem(ID_FILE_MRU_FILE1)->IsEnabled());
}

TEST_F(MainFrameTest, ToolbarHasTheSevenButtonsWithTheirTooltipsAndPictures)
{
    MakeFrame();
    const wxToolBar& toolbar = *MainFrame->GetToolBar();
    const std::pair<int, const char*> buttons[] = {
        {ID_FILE_OPEN, "Open"},
        {ID_FILE_SAVE, "Save"},
        {ID_EDIT_ADDSTORAGE, "Add Storage"},
        {ID_EDIT_ADDDISC, "Add Disc"},
        {ID_EDIT_ADDFOLDER, "Add Folder"},
        {ID_EDIT_ADDFILE, "Add File"},
        {ID_EDIT_SEARCH, "Search"},
    };
    // Fatal, because the loop takes a tool at each position of the expected table.
    ASSERT_EQ(toolbar.GetToolsCount(), std::size(buttons));
    for (size_t i = 0; i < std::size(buttons); ++i)
    {
        const wxToolBarToolBase& tool = *toolbar.GetToolByPos(static_cast<int>(i));
        EXPECT_EQ(tool.GetId(), buttons[i].first);
        EXPECT_EQ(tool.GetShortHelp(), buttons[i].second);
        EXPECT_EQ(tool.GetNormalBitmap().GetSize(), wxSize(32, 32)) << buttons[i].second;
    }
}

TEST_F(MainFrameTest, EveryMenuHasDistinctAccessKeysInEveryLanguage)
{
    const std::pair<const char*, wxString> languages[] = {
        {"C", "&File"}, {"hu_HU.UTF-8", wxString::FromUTF8("&Fájl")}, {"ru_RU.UTF-8", wxString::FromUTF8("&Файл")}};
    for (const auto& [locale, fileMenu] : languages)
    {
        // Set before the window is made, since the menus get their texts at the start, and still
        // alive at the Close that ends the pass.
        const InterfaceLanguage language(locale);
        MakeFrame();
        const wxMenuBar& bar = *MainFrame->GetMenuBar();
        // Proves that the translation is in use; without it the test could pass by checking the
        // English menus three times.
        EXPECT_EQ(bar.GetMenuLabel(0), fileMenu) << "the menus are in the language of " << locale;
        std::vector<wxString> titles;
        for (size_t menu = 0; menu < bar.GetMenuCount(); ++menu)
        {
            titles.push_back(bar.GetMenuLabel(menu));
            std::vector<wxString> items;
            for (const wxMenuItem* item : bar.GetMenu(menu)->GetMenuItems())
                items.push_back(item->GetItemLabel());
            EXPECT_EQ(SharedAccessKey(items).utf8_string(), "") << locale << ": items of the menu " << titles.back();
        }
        EXPECT_EQ(SharedAccessKey(titles).utf8_string(), "") << locale << ": menus of the menu bar";
        Close();
    }
}

TEST_F(MainFrameTest, CaptionIconAndSmallestSize)
{
    MakeFrame();
    EXPECT_EQ(MainFrame->GetTitle(), "Shelvara");
    EXPECT_TRUE(MainFrame->GetIcon().IsOk());
    // The minimum is given in display-independent pixels, so it is scaled the same way here and
    // holds on high-density screens.
    EXPECT_EQ(MainFrame->GetMinSize(), MainFrame->FromDIP(wxSize(400, 300)));
}

TEST_F(MainFrameTest, StatusPaneKeepsItsTextWhileMenusAndToolsAreHelped)
{
    MakeFrame();
    wxStatusBar& status = *MainFrame->GetStatusBar();
    EXPECT_EQ(status.GetFieldsCount(), 1);
    EXPECT_EQ(status.GetStatusText(), "");

    MainFrame->SetStatusText("/home/user/catalogue.db3");
    // A frame normally writes the help of a highlighted menu item or hovered tool into the status
    // bar. Both routes are tried here, the menu event and the direct call, and neither may replace
    // the catalogue's path.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ID_FILE_OPEN, MainFrame->GetMenuBar()->GetMenu(0));
    MainFrame->GetEventHandler()->ProcessEvent(highlight);
    MainFrame->DoGiveHelp("Open an existing document", true);
    PumpEvents();
    EXPECT_EQ(status.GetStatusText(), "/home/user/catalogue.db3");
}

TEST_F(MainFrameTest, TreePaneStartsAtTheSplitterSetting)
{
    // Must come before MakeFrame, as the width is checked right after the start.
    Options::SetSplitterPosition(250);
    MakeFrame();
    EXPECT_EQ(MainFrame->GetNavigationPaneWidth(), 250);
    EXPECT_EQ(MainFrame->GetNavigationView().GetParent(), MainFrame->GetDetailsView().GetParent());
    // Both views share one parent; the cast shows that it is the splitter, and the order of its
    // windows puts the tree first.
    auto* splitter = dynamic_cast<wxSplitterWindow*>(MainFrame->GetNavigationView().GetParent());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetWindow1(), &MainFrame->GetNavigationView());
    EXPECT_EQ(splitter->GetWindow2(), &MainFrame->GetDetailsView());
}

TEST_F(MainFrameTest, AutosaveTimerFollowsTheOptions)
{
    MakeFrame();
    wxTimer& timer = MainFrame->GetAutosaveTimer();
    EXPECT_FALSE(timer.IsRunning());

    SetAutosave(5);
    EXPECT_TRUE(timer.IsRunning());
    // The option is in minutes and the timer in milliseconds: 5 * 60 * 1000 = 300000.
    EXPECT_EQ(timer.GetInterval(), 300000);
    const int id = timer.GetId();

    SetAutosave(10);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetInterval(), 600000);
    // An unchanged id shows that the timer was restarted with the new interval, not replaced by
    // another.
    EXPECT_EQ(timer.GetId(), id);

    SetAutosave(0);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(MainFrameTest, AutosaveTimerRunsFromTheStartWhenSet)
{
    // Set before the start, with no options applied afterwards: 3 * 60 * 1000 = 180000.
    Options::SetAutosaveTimeout(3);
    MakeFrame();
    EXPECT_TRUE(MainFrame->GetAutosaveTimer().IsRunning());
    EXPECT_EQ(MainFrame->GetAutosaveTimer().GetInterval(), 180000);
}

TEST_F(MainFrameTest, AutosaveTickSavesASavedCatalogueAndAsksANewOneForAFileEachTime)
{
    // A catalogue that already has a file, so the tick has a place to save to without asking.
    const std::string catalogue = MakeCatalogue("shelf.db3");
    ASSERT_TRUE(Start(catalogue));
    MainFrame = &Frame();
    // Gives the tick something to save. The modified flag is checked right after it, so the save
    // has to be complete when Tick returns.
    Document().AddStorage("Shelf", "");
    Tick();
    EXPECT_FALSE(Document().IsModified());
    // Reads the file through a connection of its own, so the storage must really have been
    // written, not just the flag cleared.
    CSqliteWrapper saved;
    saved.Open(catalogue, false);
    EXPECT_EQ(saved.GetStorages().size(), 1u);
    saved.Close();

    ChooseMenuItem(ID_FILE_NEW);
    // Created after the New command, so it counts the ticks' dialogs alone. A cancelled dialog
    // leaves the catalogue without a file, so the second tick asks again.
    FileDialogCounter fileDialogs;
    Tick();
    Tick();
    EXPECT_EQ(fileDialogs.Shown(), 2);
}

TEST_F(MainFrameTest, AutosaveTickIsSkippedWhileASaveOrAModalDialogIsUnderWay)
{
    MakeFrame();
    // A tick while the save of the tick before waits in its file dialog.
    FileDialogCounter fileDialogs([this] { Tick(); });
    // Opens one file dialog, inside which the counter ticks again. If that inner tick were not
    // skipped it would open another dialog, which would tick in turn, without end.
    Tick();
    EXPECT_EQ(fileDialogs.Shown(), 1);

    // Not a file dialog, so the counter lets it open and does not count it; the tick inside it
    // must leave the count at 1.
    wxDialog dialog(MainFrame, wxID_ANY, "Options", wxPoint(0, 0), wxSize(200, 100));
    ShowModalAndRun(dialog, [&] {
        Tick();
        dialog.EndModal(wxID_OK);
    });
    EXPECT_EQ(fileDialogs.Shown(), 1);
    // Skipping ends with the dialog: this tick asks again, and the one nested in it is skipped as
    // before, which makes 2.
    Tick();
    EXPECT_EQ(fileDialogs.Shown(), 2);
}

TEST_F(MainFrameTest, AutosaveTickDuringAnAddIsSkippedAndTheNextSaves)
{
    MakeFrame();
    Files.WriteFile("tree/a.txt", "aaa");
    Files.WriteFile("tree/sub/b.txt", "bb");
    ScanWaiter scan;
    Document().StartSizeCount(Files / "tree", &scan);
    FileDialogCounter fileDialogs;
    // A tick after the size count has begun; the check for 0 further down covers this one and the
    // tick during the add.
    Tick();
    // The add takes its total from GetCountedSize, so the count has to be over before the
    // parameters are filled in.
    ASSERT_TRUE(PumpEventsUntil([&] { return scan.Counted.load(); }));

    AddLocationParams params;
    params.Receiver = &scan;
    params.Kind = UnitType::Folder;
    params.Name = "tree";
    params.Path = Files / "tree";
    params.StorageId = Document().AddStorage("Shelf", "");
    params.TotalSize = Document().GetCountedSize();
    ASSERT_TRUE(Document().AddLocation(params));
    Tick();
    EXPECT_EQ(fileDialogs.Shown(), 0);

    ASSERT_TRUE(PumpEventsUntil([&] { return scan.Finished.load(); }));
    // The waiter only raises a flag, so the test itself completes the add on its own thread; the
    // tick that follows is then free to ask for a file.
    EXPECT_TRUE(Document().FinishAdd());
    Tick();
    EXPECT_EQ(fileDialogs.Shown(), 1);
}

TEST_F(MainFrameTest, CommandsGoToTheActiveViewFirst)
{
    MakeFrame();
    // All three windows listen for the same id, and the first one reached keeps the command.
    // "frame" must therefore never appear in the log.
    CommandLog log;
    log.Listen(MainFrame->GetNavigationView(), "tree", ID_EDIT_ADDDISC);
    log.Listen(MainFrame->GetDetailsView(), "list", ID_EDIT_ADDDISC);
    log.Listen(*MainFrame, "frame", ID_EDIT_ADDDISC);

    EXPECT_EQ(&MainFrame->GetActiveView(), &MainFrame->GetNavigationView());
    ChooseMenuItem(ID_EDIT_ADDDISC);

    MainFrame->GetDetailsView().SetFocus();
    PumpEvents();
    // Sent by hand, so that the frame learns of the change of view even where the desktop gives
    // the window no real focus.
    wxChildFocusEvent focus(&MainFrame->GetDetailsView());
    MainFrame->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(&MainFrame->GetActiveView(), &MainFrame->GetDetailsView());
    ChooseMenuItem(ID_EDIT_ADDDISC);

    // The toolbar and the accelerators route the same way.
    wxCommandEvent tool(wxEVT_TOOL, ID_EDIT_ADDDISC);
    // The toolkit uses one event type for tools and menu items, so the log's menu handler hears
    // this too. The event starts at the toolbar and climbs to the frame, which has to pass it to
    // the active list.
    tool.SetEventObject(MainFrame->GetToolBar());
    MainFrame->GetToolBar()->ProcessWindowEvent(tool);
    wxCommandEvent key(wxEVT_MENU, ID_EDIT_ADDDISC);
    key.SetEventObject(MainFrame);
    MainFrame->ProcessWindowEvent(key);
    EXPECT_EQ(log.Heard, (std::vector<std::string>{"tree", "list", "list", "list"}));
}

TEST_F(MainFrameTest, CommandsTheViewsLeaveReachTheFrameAndAContextMenuStaysWithItsView)
{
    MakeFrame();
    // An id that no menu item of the program has, so neither view handles it.
    constexpr int CommandNobodyHandles = wxID_HIGHEST + 1;
    CommandLog log;
    log.Listen(*MainFrame, "frame", CommandNobodyHandles);
    ChooseMenuItem(CommandNobodyHandles);

    // A context menu of the list whose command the list leaves is not offered to the tree.
    log.Listen(MainFrame->GetNavigationView(), "tree", ID_ITEM_ADD_DISC);
    log.Listen(*MainFrame, "frame", ID_ITEM_ADD_DISC);
    wxMenu context;
    context.Append(ID_ITEM_ADD_DISC, "Disc");
    wxCommandEvent addDisc(wxEVT_MENU, ID_ITEM_ADD_DISC);
    addDisc.SetEventObject(&context);
    // Starts at the list and climbs through its parents. The tree is a sibling, not a parent, so
    // "tree" in the log would mean that the frame had offered the command round again.
    MainFrame->GetDetailsView().ProcessWindowEvent(addDisc);
    EXPECT_EQ(log.Heard, (std::vector<std::string>{"frame", "frame"}));
}

TEST_F(MainFrameTest, NextAndPreviousPaneMoveTheFocusBetweenTheViews)
{
    MakeFrame();
    ChooseMenuItem(ID_NEXT_PANE);
    EXPECT_EQ(&MainFrame->GetActiveView(), &MainFrame->GetDetailsView());
    ChooseMenuItem(ID_PREV_PANE);
    EXPECT_EQ(&MainFrame->GetActiveView(), &MainFrame->GetNavigationView());
}

TEST_F(MainFrameTest, ViewMenuHidesAndShowsTheToolbarAndTheStatusBar)
{
    MakeFrame();
    const std::pair<int, wxWindow*> bars[] = {{ID_VIEW_TOOLBAR, MainFrame->GetToolBar()},
                                              {ID_VIEW_STATUS_BAR, MainFrame->GetStatusBar()}};
    for (const auto& [id, bar] : bars)
    {
        // Measured afresh for each bar while it is still visible. The layout may follow later, so
        // the test pumps events until the client area has grown, and later until it is exactly
        // this height again.
        const int clientHeight = MainFrame->GetClientSize().y;
        ChooseMenuItem(id);
        EXPECT_FALSE(bar->IsShown()) << id;
        EXPECT_TRUE(PumpEventsUntil([&] { return MainFrame->GetClientSize().y > clientHeight; })) << id;
        // Runs the menu's update handlers now; the check mark would otherwise change only when the
        // program is next idle.
        MainFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_FALSE(MainFrame->GetMenuBar()->IsChecked(id));

        ChooseMenuItem(id);
        EXPECT_TRUE(bar->IsShown()) << id;
        EXPECT_TRUE(PumpEventsUntil([&] { return MainFrame->GetClientSize().y == clientHeight; })) << id;
        MainFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(MainFrame->GetMenuBar()->IsChecked(id));
    }
}

TEST_F(MainFrameTest, SplitMovesTheBarWithTheArrowKeysUntilEnterOrEscape)
{
    Options::SetSplitterPosition(300);
    MakeFrame();
    const auto press = [this](int key) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        // The key code is set through the public member, as the event's constructor takes only the
        // type. The event goes straight to the frame, so no real keyboard focus is needed.
        event.m_keyCode = key;
        MainFrame->ProcessWindowEvent(event);
    };
    ChooseMenuItem(ID_WINDOW_SPLIT);
    press(WXK_RIGHT);
    press(WXK_RIGHT);
    press(WXK_LEFT);
    // Two steps right and one left from 300, at 10 pixels a step: 300 + 20 - 10 = 310.
    EXPECT_EQ(MainFrame->GetNavigationPaneWidth(), 310);
    press(WXK_RETURN);
    press(WXK_RIGHT);  // no longer moves the bar
    EXPECT_EQ(MainFrame->GetNavigationPaneWidth(), 310);

    ChooseMenuItem(ID_WINDOW_SPLIT);
    // This step would leave the bar at 300, so 310 after Escape shows that the position from
    // before the split was restored.
    press(WXK_LEFT);
    press(WXK_ESCAPE);
    EXPECT_EQ(MainFrame->GetNavigationPaneWidth(), 310);
}

TEST_F(MainFrameTest, ExitClosesTheWindowAndEndsTheSession)
{
    MakeFrame();
    ChooseMenuItem(ID_APP_EXIT);
    // The session may end only after the command has returned, once pending events are handled, so
    // its end is awaited.
    EXPECT_TRUE(PumpEventsUntil([this] { return !SessionRunning(); }));
}
