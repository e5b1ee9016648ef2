#include "InterfaceTest.h"

#include "foundation/Options.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/MainFrame.h"
#include "shell/NavigationView.h"
#include "shell/RecentFileList.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

namespace
{
/// The menu's items as "label=id", separators as "-".
std::vector<std::string> Items(const wxMenu& menu)
{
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

std::string Item(const char* label, int id)
{
    return std::string(label) + "=" + std::to_string(id);
}

/// Records the commands that reach a window.
class CommandLog
{
public:
    void Listen(wxWindow& window, const std::string& name, int id)
    {
        window.Bind(wxEVT_MENU, [this, name](wxCommandEvent&) { heard.push_back(name); }, id);
    }

    std::vector<std::string> heard;
};
}

/// A shown main window of a known size; the settings it reads are restored afterwards.
class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedSplitterPosition = Options::GetSplitterPosition();
        savedAutosaveTimeout = Options::GetAutosaveTimeout();
    }

    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        PumpEvents();
        Options::SetSplitterPosition(savedSplitterPosition);
        Options::SetAutosaveTimeout(savedAutosaveTimeout);
    }

    CMainFrame& MakeFrame()
    {
        frame = new CMainFrame(recentFiles);
        frame->SetSize(0, 0, 1000, 700);
        frame->Show();
        PumpEvents();
        return *frame;
    }

    /// A command as a menu of the menu bar sends it.
    void ChooseMenuItem(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame->GetMenuBar()->GetMenu(0));
        frame->GetEventHandler()->ProcessEvent(command);
    }

    RecentFileList recentFiles;
    wxWeakRef<CMainFrame> frame;
    int savedSplitterPosition = 0;
    int savedAutosaveTimeout = 0;
};

TEST_F(MainFrameTest, HasTheMenusWithTheirItemsIdsAndSeparators)
{
    MakeFrame();
    const wxMenuBar& bar = *frame->GetMenuBar();
    ASSERT_EQ(bar.GetMenuCount(), 5u);
    const std::vector<std::string> titles = {"&File", "&Edit", "&View", "Tools", "&Help"};
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar.GetMenuLabel(i), titles[i]);

    using Menu = std::vector<std::string>;
    EXPECT_EQ(Items(*bar.GetMenu(0)), (Menu{Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                                            Item("&Save\tCtrl+S", ID_FILE_SAVE), Item("Save &As...", ID_FILE_SAVE_AS),
                                            "-", Item("Recent File", ID_FILE_MRU_FILE1), "-",
                                            Item("E&xit", ID_APP_EXIT)}));
    EXPECT_EQ(Items(*bar.GetMenu(1)),
              (Menu{Item("Add &Storage...\tCtrl+Shift+S", ID_EDIT_ADDSTORAGE), Item("Add Dis&c...\tCtrl+Shift+C", ID_EDIT_ADDDISC),
                    Item("Add Fol&der...\tCtrl+Shift+D", ID_EDIT_ADDFOLDER), Item("Add &File...\tCtrl+Shift+F", ID_EDIT_ADDFILE), "-",
                    Item("Search...\tCtrl+F", ID_EDIT_SEARCH)}));
    EXPECT_EQ(Items(*bar.GetMenu(2)), (Menu{Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR),
                                            Item("S&plit", ID_WINDOW_SPLIT)}));
    EXPECT_EQ(Items(*bar.GetMenu(3)), (Menu{Item("Compress database", ID_TOOLS_COMPRESSDATABASE), "-", Item("Options...", ID_TOOLS_OPTIONS)}));
    EXPECT_EQ(Items(*bar.GetMenu(4)), (Menu{Item("&Help\tF1", ID_HELP), "-", Item("Check for &Updates", ID_HELP_CHECKFORUPDATES), "-",
                                            Item("&About Shelvara...", ID_APP_ABOUT)}));
    EXPECT_FALSE(bar.GetMenu(0)->FindItem(ID_FILE_MRU_FILE1)->IsEnabled());
}

TEST_F(MainFrameTest, ToolbarHasTheSevenButtonsWithTheirTooltipsAndPictures)
{
    MakeFrame();
    const wxToolBar& toolbar = *frame->GetToolBar();
    const std::pair<int, const char*> buttons[] = {
        {ID_FILE_OPEN, "Open"},           {ID_FILE_SAVE, "Save"},           {ID_EDIT_ADDSTORAGE, "Add Storage"},
        {ID_EDIT_ADDDISC, "Add Disc"},    {ID_EDIT_ADDFOLDER, "Add Folder"}, {ID_EDIT_ADDFILE, "Add File"},
        {ID_EDIT_SEARCH, "Search"},
    };
    ASSERT_EQ(toolbar.GetToolsCount(), std::size(buttons));
    for (size_t i = 0; i < std::size(buttons); ++i)
    {
        const wxToolBarToolBase& tool = *toolbar.GetToolByPos(static_cast<int>(i));
        EXPECT_EQ(tool.GetId(), buttons[i].first);
        EXPECT_EQ(tool.GetShortHelp(), buttons[i].second);
        EXPECT_EQ(tool.GetNormalBitmap().GetSize(), wxSize(32, 32)) << buttons[i].second;
    }
}

TEST_F(MainFrameTest, CaptionIconAndSmallestSize)
{
    MakeFrame();
    EXPECT_EQ(frame->GetTitle(), "Shelvara");
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->GetMinSize(), frame->FromDIP(wxSize(400, 300)));
}

TEST_F(MainFrameTest, StatusPaneKeepsItsTextWhileMenusAndToolsAreHelped)
{
    MakeFrame();
    wxStatusBar& status = *frame->GetStatusBar();
    EXPECT_EQ(status.GetFieldsCount(), 1);
    EXPECT_EQ(status.GetStatusText(), "");

    frame->SetStatusText("/home/user/catalogue.db3");
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ID_FILE_OPEN, frame->GetMenuBar()->GetMenu(0));
    frame->GetEventHandler()->ProcessEvent(highlight);
    frame->DoGiveHelp("Open an existing document", true);
    PumpEvents();
    EXPECT_EQ(status.GetStatusText(), "/home/user/catalogue.db3");
}

TEST_F(MainFrameTest, TreePaneStartsAtTheSplitterSetting)
{
    Options::SetSplitterPosition(250);
    MakeFrame();
    EXPECT_EQ(frame->GetNavigationPaneWidth(), 250);
    EXPECT_EQ(frame->GetNavigationView().GetParent(), frame->GetDetailsView().GetParent());
    auto* splitter = wxDynamicCast(frame->GetNavigationView().GetParent(), wxSplitterWindow);
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetWindow1(), &frame->GetNavigationView());
    EXPECT_EQ(splitter->GetWindow2(), &frame->GetDetailsView());
}

TEST_F(MainFrameTest, AutosaveTimerFollowsTheTimeoutSetting)
{
    Options::SetAutosaveTimeout(0);
    MakeFrame();
    wxTimer& timer = frame->GetAutosaveTimer();
    EXPECT_FALSE(timer.IsRunning());

    Options::SetAutosaveTimeout(5);
    frame->UpdateAutosaveTimer();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetInterval(), 300000);
    const int id = timer.GetId();

    Options::SetAutosaveTimeout(10);
    frame->UpdateAutosaveTimer();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetInterval(), 600000);
    EXPECT_EQ(timer.GetId(), id);

    Options::SetAutosaveTimeout(0);
    frame->UpdateAutosaveTimer();
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(MainFrameTest, AutosaveTimerRunsFromTheStartWhenSet)
{
    Options::SetAutosaveTimeout(3);
    MakeFrame();
    EXPECT_TRUE(frame->GetAutosaveTimer().IsRunning());
    EXPECT_EQ(frame->GetAutosaveTimer().GetInterval(), 180000);
}

TEST_F(MainFrameTest, CommandsGoToTheActiveViewFirst)
{
    MakeFrame();
    CommandLog log;
    log.Listen(frame->GetNavigationView(), "tree", ID_EDIT_ADDDISC);
    log.Listen(frame->GetDetailsView(), "list", ID_EDIT_ADDDISC);
    log.Listen(*frame, "frame", ID_EDIT_ADDDISC);

    EXPECT_EQ(&frame->GetActiveView(), &frame->GetNavigationView());
    ChooseMenuItem(ID_EDIT_ADDDISC);

    frame->GetDetailsView().SetFocus();
    PumpEvents();
    wxChildFocusEvent focus(&frame->GetDetailsView());
    frame->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(&frame->GetActiveView(), &frame->GetDetailsView());
    ChooseMenuItem(ID_EDIT_ADDDISC);

    // The toolbar and the accelerators route the same way.
    wxCommandEvent tool(wxEVT_TOOL, ID_EDIT_ADDDISC);
    tool.SetEventObject(frame->GetToolBar());
    frame->GetToolBar()->ProcessWindowEvent(tool);
    wxCommandEvent key(wxEVT_MENU, ID_EDIT_ADDDISC);
    key.SetEventObject(frame);
    frame->ProcessWindowEvent(key);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"tree", "list", "list", "list"}));
}

TEST_F(MainFrameTest, CommandsTheViewsLeaveReachTheFrameAndAContextMenuStaysWithItsView)
{
    MakeFrame();
    CommandLog log;
    log.Listen(*frame, "frame", ID_EDIT_SEARCH);
    ChooseMenuItem(ID_EDIT_SEARCH);

    // A context menu of the list whose command the list leaves is not offered to the tree.
    log.Listen(frame->GetNavigationView(), "tree", ID_ITEM_RENAME);
    log.Listen(*frame, "frame", ID_ITEM_RENAME);
    wxMenu context;
    context.Append(ID_ITEM_RENAME, "Rename");
    wxCommandEvent rename(wxEVT_MENU, ID_ITEM_RENAME);
    rename.SetEventObject(&context);
    frame->GetDetailsView().ProcessWindowEvent(rename);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"frame", "frame"}));
}

TEST_F(MainFrameTest, NextAndPreviousPaneMoveTheFocusBetweenTheViews)
{
    MakeFrame();
    ChooseMenuItem(ID_NEXT_PANE);
    EXPECT_EQ(&frame->GetActiveView(), &frame->GetDetailsView());
    ChooseMenuItem(ID_PREV_PANE);
    EXPECT_EQ(&frame->GetActiveView(), &frame->GetNavigationView());
}

TEST_F(MainFrameTest, ViewMenuHidesAndShowsTheToolbarAndTheStatusBar)
{
    MakeFrame();
    const std::pair<int, wxWindow*> bars[] = {{ID_VIEW_TOOLBAR, frame->GetToolBar()},
                                              {ID_VIEW_STATUS_BAR, frame->GetStatusBar()}};
    for (const auto& [id, bar] : bars)
    {
        const int clientHeight = frame->GetClientSize().y;
        ChooseMenuItem(id);
        EXPECT_FALSE(bar->IsShown()) << id;
        EXPECT_TRUE(PumpEventsUntil([&] { return frame->GetClientSize().y > clientHeight; })) << id;
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_FALSE(frame->GetMenuBar()->IsChecked(id));

        ChooseMenuItem(id);
        EXPECT_TRUE(bar->IsShown()) << id;
        EXPECT_TRUE(PumpEventsUntil([&] { return frame->GetClientSize().y == clientHeight; })) << id;
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(frame->GetMenuBar()->IsChecked(id));
    }
}

TEST_F(MainFrameTest, SplitMovesTheBarWithTheArrowKeysUntilEnterOrEscape)
{
    Options::SetSplitterPosition(300);
    MakeFrame();
    const auto press = [this](int key) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        frame->ProcessWindowEvent(event);
    };
    ChooseMenuItem(ID_WINDOW_SPLIT);
    press(WXK_RIGHT);
    press(WXK_RIGHT);
    press(WXK_LEFT);
    EXPECT_EQ(frame->GetNavigationPaneWidth(), 310);
    press(WXK_RETURN);
    press(WXK_RIGHT);  // no longer moves the bar
    EXPECT_EQ(frame->GetNavigationPaneWidth(), 310);

    ChooseMenuItem(ID_WINDOW_SPLIT);
    press(WXK_LEFT);
    press(WXK_ESCAPE);
    EXPECT_EQ(frame->GetNavigationPaneWidth(), 310);
}

TEST_F(MainFrameTest, ExitClosesTheWindow)
{
    MakeFrame();
    ChooseMenuItem(ID_APP_EXIT);
    PumpEvents();
    EXPECT_FALSE(frame);
}
