/*
 * Sends the main window's commands while the tree or the list is the active pane and compares what
 * comes of them: dialogs, addresses given to the browser, and changes in the views. A test first
 * makes a pane active, then sends the command by one of its routes. Modal dialogs are met by a
 * hook or an expectation put in place before the command, since handling the command does not
 * return while a dialog is open. The search tests let the real dialog run and act in it from
 * inside its own event loop.
 */
#include "ApplicationTest.h"

#include "dialogs/AddLocationDlg.h"
#include "dialogs/BasicSearchTab.h"
#include "dialogs/GeneralOptionsTab.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/ResultsCtrl.h"
#include "dialogs/SearchDlg.h"
#include "foundation/Options.h"
#include "platform/DataFolders.h"
#include "resources/ProductInfo.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/HelpFile.h"
#include "shell/NavigationView.h"
#include "shell/UnitIcons.h"

#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace
{
// Both the compress test and the route table compare this text in full, line break included.
constexpr char CompressQuestion[] = "Database compression is needed only after you delete large volumes of "
                                    "information from database.\nWould you like to proceed?";

/// The dialog's class as the source names it.
std::string ClassName(const wxDialog& dialog)
{
    // typeid on a reference to a polymorphic object gives the class it was created as, so a search
    // dialog yields CSearchDlg and not wxDialog.
    int status = 0;
    // The demangled name is allocated with malloc, so it is released with free. On failure the
    // pointer is null and the status is not 0; the raw type name is then returned.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? std::string(name.get()) : std::string(typeid(dialog).name());
}

/// While it lives, records each modal dialog as its class and title (a message box as its
/// buttons, icon and text; the add dialog with its preselected storage) and closes it
/// unseen: a question with No, any other box with OK, a dialog with Cancel. Each must
/// belong to the main window.
class RecordDialogs final : public wxModalDialogHook
{
public:
    RecordDialogs(wxWindow& mainWindow, std::vector<std::string>& shown)
        : MainWindow(mainWindow),
          Shown(shown)
    {
        // The toolkit asks the latest registered hook first, so this one answers ahead of hooks
        // registered earlier.
        Register();
    }
    // The toolkit keeps a plain pointer to the hook, so it has to be taken out before the object
    // is gone.
    ~RecordDialogs() override { Unregister(); }

protected:
    // Called at the start of ShowModal. A result other than wxID_NONE becomes the result of
    // ShowModal and the dialog does not appear.
    int Enter(wxDialog* dialog) override
    {
        EXPECT_EQ(wxGetTopLevelParent(dialog->GetParent()), &MainWindow) << dialog->GetTitle();
        if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            // A box with Yes and No, the question icon and the text "Go?" is recorded as "Yes/No
            // question: Go?"; one with OK and the exclamation icon begins with "OK exclamation: ".
            const long style = box->GetMessageDialogStyle();
            const std::string icon = style & wxICON_QUESTION      ? "question"
                                     : style & wxICON_EXCLAMATION ? "exclamation"
                                                                  : "other icon";
            Shown.push_back(std::string(style & wxYES_NO ? "Yes/No " : "OK ") + icon + ": " +
                            box->GetMessage().utf8_string());
            return style & wxYES_NO ? wxID_NO : wxID_OK;
        }
        std::string shown = ClassName(*dialog) + " \"" + dialog->GetTitle().utf8_string() + "\"";
        // The choice is read before the dialog is shown, so the storage must already be selected
        // when ShowModal is called. With Shelf selected the record ends in "into Shelf".
        if (dynamic_cast<CAddLocationDlg*>(dialog) != nullptr)
            shown += " into " + dynamic_cast<wxChoice*>(dialog->FindWindow(CAddLocationDlg::StorageId))
                                    ->GetStringSelection()
                                    .utf8_string();
        Shown.push_back(shown);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    wxWindow& MainWindow;
    // Belongs to the caller and must outlive the hook; Outcome declares its vector before the hook
    // for this reason.
    std::vector<std::string>& Shown;
};

/// The ways a command of the main window comes: a menu of the menu bar, a toolbar button,
/// a key of the window's accelerators.
enum class Route
{
    Menu,
    Toolbar,
    Accelerator,
};

const char* NameOf(Route route)
{
    return route == Route::Menu ? "menu" : route == Route::Toolbar ? "toolbar" : "accelerator";
}

/// A session whose commands come from the menu bar while one pane or the other is active.
class CommandRoutingTest : public ApplicationTest
{
protected:
    // Starts on an unchanged copy of the template. Tests that need storages close this session and
    // start another. EXPECT is used because the ASSERT macros return, which a constructor does not
    // allow.
    CommandRoutingTest() { EXPECT_TRUE(Start(MakeCatalogue("commands.db3"))); }

    /// Makes the tree (first) or the list the pane the frame's commands go to.
    void ActivatePane(bool tree)
    {
        wxWindow& wanted = tree ? static_cast<wxWindow&>(Frame().GetNavigationView())
                                : static_cast<wxWindow&>(Frame().GetDetailsView());
        // The command moves to the other pane, so it is sent only when the wanted pane is not
        // active yet; otherwise it would lead away from it.
        if (&Frame().GetActiveView() != &wanted)
            ChooseMenuItem(ID_NEXT_PANE);
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_EQ(&Frame().GetActiveView(), &wanted);
    }

    /// The address the command gave the default browser; empty when none.
    std::string OpenedBy(int id)
    {
        // The list of addresses keeps growing during a test, so only a count above this one shows
        // that the command opened something.
        const size_t before = OpenedAddresses().size();
        ChooseMenuItem(id);
        // The address may arrive after the command has been handled, hence the wait of up to five
        // seconds. If none arrives, the result is empty and the caller's comparison fails.
        PumpEventsUntil([&] { return OpenedAddresses().size() > before; }, std::chrono::seconds(5));
        const std::vector<std::string> opened = OpenedAddresses();
        return opened.size() > before ? opened.back() : std::string();
    }

    /// The routes by which the command can come: the toolbar only for its buttons.
    std::vector<Route> RoutesOf(int id)
    {
        if (Frame().GetToolBar()->FindById(id) != nullptr)
            return {Route::Menu, Route::Toolbar, Route::Accelerator};
        return {Route::Menu, Route::Accelerator};
    }

    void Send(Route route, int id)
    {
        switch (route)
        {
        case Route::Menu:
            ChooseMenuItem(id);
            return;
        case Route::Toolbar:
        {
            // The event starts at the toolbar and, being a command event, travels up through the
            // parents until a handler takes it.
            wxCommandEvent tool(wxEVT_TOOL, id);
            tool.SetEventObject(Frame().GetToolBar());
            Frame().GetToolBar()->ProcessWindowEvent(tool);
            return;
        }
        case Route::Accelerator:
        {
            // An accelerator gives the same event type as a menu, but the frame itself is the
            // source and the event starts there.
            wxCommandEvent key(wxEVT_MENU, id);
            key.SetEventObject(&Frame());
            Frame().ProcessWindowEvent(key);
            return;
        }
        }
    }

    /// What the command did: the dialogs it opened, each closed unseen, and the addresses
    /// it gave the default browser ("opened " and the address). Waits for the browser
    /// until there are as many as expected.
    std::vector<std::string> Outcome(Route route, int id, size_t expected)
    {
        std::vector<std::string> shown;
        const size_t opened = OpenedAddresses().size();
        // Puts the dialogs first and then the addresses added since the start. It reads both anew
        // on each call, so the wait below can use it as its condition. One dialog D and one new
        // address p give {"D", "opened p"}.
        const auto collect = [&] {
            std::vector<std::string> all = shown;
            const std::vector<std::string> addresses = OpenedAddresses();
            for (size_t i = opened; i < addresses.size(); ++i)
                all.push_back("opened " + addresses[i]);
            return all;
        };
        {
            // The inner block removes the hook before the wait, so it answers only dialogs opened
            // while the command is being handled.
            RecordDialogs dialogs(Frame(), shown);
            Send(route, id);
        }
        // With nothing expected the condition is true from the start and the time limit is zero,
        // so the wait costs nothing. Otherwise it stops at the expected number or after five
        // seconds, and the caller's comparison shows what is missing.
        PumpEventsUntil([&] { return collect().size() >= expected; }, std::chrono::seconds(expected > 0 ? 5 : 0));
        return collect();
    }

    // No test touches it: it works by being alive. As a member it is built before the
    // constructor's body, so it is in place when Start runs, and it goes before the base class
    // closes the session.
    UnexpectedDialogs UnansweredDialogs;
};

/// Expects the options dialog: sets the icon style, the units order and the autosave
/// minutes on its General page, then presses OK.
class ExpectOptionsDialog : public wxExpectModalBase<COptionsDlg, ExpectOptionsDialog>
{
public:
    // Zero minutes means that autosave is switched off.
    ExpectOptionsDialog(int styleId, int orderId, int minutes)
        : StyleId(styleId),
          OrderId(orderId),
          Minutes(minutes)
    {
    }

protected:
    // Runs in place of showing the dialog, so the controls are set directly, without clicks from a
    // user.
    int OnInvoked(COptionsDlg* dialog) const override
    {
        wxWindow& general = *dialog->GetNotebook().GetPage(0);
        dynamic_cast<wxRadioButton*>(general.FindWindow(StyleId))->SetValue(true);
        dynamic_cast<wxRadioButton*>(general.FindWindow(OrderId))->SetValue(true);
        auto* every = dynamic_cast<wxCheckBox*>(general.FindWindow(CGeneralOptionsTab::EveryId));
        // 7 minutes ticks the box and sets the spin button to 7. 0 clears the box and leaves the
        // spin button at 1, since max(0, 1) is 1.
        every->SetValue(Minutes > 0);
        auto* spin = dynamic_cast<wxSpinButton*>(general.FindWindow(CGeneralOptionsTab::MinutesSpinId));
        spin->SetValue(std::max(Minutes, 1));
        // Returning wxID_OK only ends the modal call and presses no button, so the options are
        // applied by hand first.
        dialog->ApplyOptions();
        return wxID_OK;
    }

private:
    int StyleId;
    int OrderId;
    int Minutes;
};
}

TEST_F(CommandRoutingTest, OptionsFromEitherPane_TheViewsFollowTheIconStyleAndOrderAndTheTimerItsPeriod)
{
    // Storages b and a, in that order; b holds song.mp3 of Music.
    Close();
    // The names run against the ids, 'b' with 1 and 'a' with 2, so that chronological order (b, a)
    // and alphabetical order (a, b) cannot be confused.
    ASSERT_TRUE(Start(MakeCatalogue(
        "options.db3", "INSERT INTO Storages(StorageID, StorageName) VALUES(1, 'b'), (2, 'a');"
                       "INSERT INTO Units(UnitID, UnitName, UnitType, StorageID, ParentUnitID, CategoryID) "
                       "VALUES(1, 'song.mp3', 'F', 1, NULL, 3)")));
    CNavigationView& tree = Frame().GetNavigationView();
    // Storages are the direct children of the tree's root, read in the order in which the tree
    // holds them.
    const auto storages = [&] {
        std::vector<wxString> names;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
             item = tree.GetNextChild(tree.GetRootItem(), cookie))
            names.push_back(tree.GetItemText(item));
        return names;
    };
    // The storage is selected anew on each call, because a change of options may have refilled the
    // views. The song is the only unit of storage 1, so it is in row 0.
    const auto songIcon = [&] {
        tree.SelectItem(tree.FindStorageItem(1));
        PumpEvents();
        return Frame().GetDetailsView().GetItemImage(0);
    };
    // The state under default options, to which the second half of the test must return.
    EXPECT_EQ(storages(), (std::vector<wxString>{"b", "a"}));
    EXPECT_EQ(songIcon(), UnitIcons::File);

    ActivatePane(true);
    wxTEST_DIALOG(ChooseMenuItem(ID_TOOLS_OPTIONS),
                  ExpectOptionsDialog(CGeneralOptionsTab::CategoryStyleId, CGeneralOptionsTab::AlphabeticalId, 7));
    PumpEvents();
    EXPECT_EQ(storages(), (std::vector<wxString>{"a", "b"}));
    EXPECT_EQ(songIcon(), UnitIcons::Music);
    EXPECT_TRUE(Frame().GetAutosaveTimer().IsRunning());
    // The interval is in milliseconds: 7 minutes are 420000.
    EXPECT_EQ(Frame().GetAutosaveTimer().GetInterval(), 7 * 60 * 1000);

    ActivatePane(false);
    // The list's turn undoes everything the tree's turn set, so each check below would fail if the
    // command did nothing from the list.
    wxTEST_DIALOG(ChooseMenuItem(ID_TOOLS_OPTIONS),
                  ExpectOptionsDialog(CGeneralOptionsTab::DefaultStyleId, CGeneralOptionsTab::ChronologicalId, 0));
    PumpEvents();
    EXPECT_EQ(storages(), (std::vector<wxString>{"b", "a"}));
    EXPECT_EQ(songIcon(), UnitIcons::File);
    EXPECT_FALSE(Frame().GetAutosaveTimer().IsRunning());
    EXPECT_EQ(Options::GetAutosaveTimeout(), 0);
}

TEST_F(CommandRoutingTest, CompressHelpAndTheProductPageGiveTheSameFromEitherPane)
{
    // The browser is given the page's file.
    const std::string guide = DataFolders::InstalledDataFolder() + "help/ShelvaraHelp.html";
    for (const bool tree : {true, false})
    {
        ActivatePane(tree);
        ShownMessage shown;
        // The question is answered with No first, so that the unmodified document proves that
        // asking alone changes nothing.
        wxTEST_DIALOG(ChooseMenuItem(ID_TOOLS_COMPRESSDATABASE), ExpectMessageBox(wxID_NO, &shown));
        EXPECT_EQ(shown.Text, CompressQuestion);
        // Only these bits are compared; other style bits of the box are left open.
        EXPECT_EQ(shown.Style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_FALSE(Document().IsModified()) << "No compresses nothing";
        wxTEST_DIALOG(ChooseMenuItem(ID_TOOLS_COMPRESSDATABASE), ExpectMessageBox(wxID_YES));
        EXPECT_TRUE(Document().IsModified()) << "the catalogue was compressed";
        // Cleared for the second pane, whose check after No would otherwise still see this change.
        Document().SetModified(false);

        EXPECT_EQ(OpenedBy(ID_HELP), guide) << (tree ? "tree" : "list");
        EXPECT_EQ(OpenedBy(ID_HELP_CHECKFORUPDATES), ProductInfo::WebPageAddress) << (tree ? "tree" : "list");
    }
}

TEST_F(CommandRoutingTest, EveryViewCommandGivesTheSameFromEitherPaneByEveryRoute)
{
    // Storages Attic and Shelf; Shelf holds the disc Holiday.
    Close();
    ASSERT_TRUE(Start(MakeCatalogue(
        "routes.db3",
        "INSERT INTO Storages(StorageID, StorageName, DiscsNumber) VALUES(1, 'Attic', 0), (2, 'Shelf', 1);"
        "INSERT INTO Units(UnitID, UnitName, UnitType, StorageID, ParentUnitID, CategoryID) "
        "VALUES(1, 'Holiday', 'C', 2, NULL, 1)")));
    CNavigationView& tree = Frame().GetNavigationView();
    // Shelf is the second storage, so "into Shelf" in the results shows that the dialogs take the
    // selected storage and not simply the first.
    tree.SelectItem(tree.FindStorageItem(2));
    PumpEvents();
    ASSERT_EQ(Frame().GetDetailsView().GetItemCount(), 1);
    // Properties needs a selected unit when the list is the active pane.
    Frame().GetDetailsView().SelectItem(0);

    const std::string guide = DataFolders::InstalledDataFolder() + "help/ShelvaraHelp.html";
    // The complete outcome of each command. A second dialog, or an address besides a dialog, would
    // make the lists differ.
    const std::pair<int, std::string> commands[] = {
        {ID_EDIT_ADDSTORAGE, "CAddStorageDlg \"Add New Storage\""},
        {ID_EDIT_ADDDISC, "CAddLocationDlg \"Add New Disc\" into Shelf"},
        {ID_EDIT_ADDFOLDER, "CAddLocationDlg \"Add New Folder\" into Shelf"},
        {ID_EDIT_ADDFILE, "CAddLocationDlg \"Add New File\" into Shelf"},
        {ID_EDIT_SEARCH, "CSearchDlg \"Search\""},
        {ID_TOOLS_COMPRESSDATABASE, std::string("Yes/No question: ") + CompressQuestion},
        {ID_TOOLS_OPTIONS, "COptionsDlg \"Options\""},
        {ID_ITEM_PROPERTIES, "CPropertiesDlg \"Properties\""},
        {ID_HELP, "opened " + guide},
        {ID_HELP_CHECKFORUPDATES, "opened " + std::string(ProductInfo::WebPageAddress)},
    };
    for (const bool fromTree : {true, false})
    {
        ActivatePane(fromTree);
        // Add New Storage from the tree, for example, is sent by menu and by accelerator, and by
        // toolbar as well if it has a button there.
        for (const auto& [id, expected] : commands)
            for (const Route route : RoutesOf(id))
                EXPECT_EQ(Outcome(route, id, 1), std::vector<std::string>{expected})
                    << (fromTree ? "tree, " : "list, ") << NameOf(route) << ", command " << id;
    }
    EXPECT_FALSE(Document().IsModified()) << "every dialog was cancelled and No compresses nothing";

    // The tree's "Add" submenu is the tree's own: from the list it goes on to the frame.
    int reachedFrame = 0;
    // Does not skip the event, so the event ends here. Kept in a named variable because Unbind
    // finds the handler by the same object that was given to Bind.
    const auto countFrame = [&](wxCommandEvent&) { ++reachedFrame; };
    // The last two arguments are a range of ids, and the folder command is expected to lie inside
    // it: the loop below wants it counted too.
    Frame().Bind(wxEVT_MENU, countFrame, ID_ITEM_ADD_DISC, ID_ITEM_ADD_FILE);
    const std::pair<int, std::string> addItems[] = {
        {ID_ITEM_ADD_DISC, "CAddLocationDlg \"Add New Disc\" into Shelf"},
        {ID_ITEM_ADD_FOLDER, "CAddLocationDlg \"Add New Folder\" into Shelf"},
        {ID_ITEM_ADD_FILE, "CAddLocationDlg \"Add New File\" into Shelf"},
    };
    for (const auto& [id, expected] : addItems)
    {
        ActivatePane(true);
        EXPECT_EQ(Outcome(Route::Menu, id, 1), std::vector<std::string>{expected}) << id;
        EXPECT_EQ(reachedFrame, 0) << "the tree took it";
        ActivatePane(false);
        // No dialog may open from the list; the count on the next line shows that the command was
        // passed on and not lost.
        EXPECT_EQ(Outcome(Route::Menu, id, 0), std::vector<std::string>{}) << id;
        EXPECT_EQ(reachedFrame, 1) << id;
        // The next item's check for the tree expects the count to begin at 0.
        reachedFrame = 0;
    }
    // The handler refers to a local variable of this test, while the frame lives on until the
    // fixture is destroyed.
    Frame().Unbind(wxEVT_MENU, countFrame, ID_ITEM_ADD_DISC, ID_ITEM_ADD_FILE);
}

TEST_F(CommandRoutingTest, WithNoStorageEveryCommandStaysEnabled_AddingAsksForAStorageFirstFromEitherPane)
{
    const int commands[] = {ID_EDIT_ADDSTORAGE, ID_EDIT_ADDDISC, ID_EDIT_ADDFOLDER,
                            ID_EDIT_ADDFILE,    ID_EDIT_SEARCH,  ID_TOOLS_COMPRESSDATABASE,
                            ID_TOOLS_OPTIONS,   ID_HELP,         ID_HELP_CHECKFORUPDATES};
    const std::string askForStorage = "OK exclamation: You should create storage first";
    for (const bool fromTree : {true, false})
    {
        ActivatePane(fromTree);
        const char* pane = fromTree ? "tree" : "list";
        // Runs the update handlers now; without this the enabled states could date from before the
        // change of pane.
        Frame().GetMenuBar()->UpdateMenus();
        Frame().GetToolBar()->UpdateWindowUI();
        for (const int id : commands)
        {
            EXPECT_TRUE(Frame().GetMenuBar()->IsEnabled(id)) << pane << ", command " << id;
            // Some of these commands have no toolbar button, and for them only the menu is
            // checked.
            if (Frame().GetToolBar()->FindById(id) != nullptr)
            {
                EXPECT_TRUE(Frame().GetToolBar()->GetToolEnabled(id)) << pane << ", command " << id;
            }
        }
        // One message and nothing after it: once OK is given, no add dialog follows.
        for (const int id : {ID_EDIT_ADDDISC, ID_EDIT_ADDFOLDER, ID_EDIT_ADDFILE})
            EXPECT_EQ(Outcome(Route::Menu, id, 1), std::vector<std::string>{askForStorage}) << pane << ", " << id;
        EXPECT_EQ(Outcome(Route::Menu, ID_ITEM_PROPERTIES, 0), std::vector<std::string>{})
            << pane << ": nothing is selected";
    }
}

TEST(HelpFile, IsTheGuideInTheInterfaceLanguageWhereItIsWritten)
{
    const std::string folder = DataFolders::InstalledDataFolder() + "help/";
    // The country part does not matter, so ru and ru_RU give one page. An empty language, or one
    // without a page of its own such as de_DE, gives the page without a suffix.
    const std::pair<const char*, std::string> cases[] = {
        {"", "ShelvaraHelp.html"},         {"ru", "ShelvaraHelp.ru.html"}, {"ru_RU", "ShelvaraHelp.ru.html"},
        {"hu_HU", "ShelvaraHelp.hu.html"}, {"de_DE", "ShelvaraHelp.html"},
    };
    for (const auto& [language, page] : cases)
        EXPECT_EQ(HelpFile::PathFor(language), folder + page) << language;
    // A result of 0 from rfind with start position 0 means that the path begins with the data
    // folder.
    EXPECT_EQ(HelpFile::PathFor("").rfind(DataFolders::InstalledDataFolder(), 0), 0u) << "beside the data";
}

namespace
{
/// Lets each search dialog shown run for real, and acts in it once it is up; answers any
/// other dialog with a failure.
class DriveSearchDialogs final : public wxModalDialogHook
{
public:
    // The action has to close the dialog, or else ShowModal does not return and the test stands
    // still.
    explicit DriveSearchDialogs(std::function<void(CSearchDlg&)> action)
        : Action(std::move(action))
    {
        Register();
    }
    ~DriveSearchDialogs() override { Unregister(); }

    int Shown = 0;
    wxWindow* Parent = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* search = dynamic_cast<CSearchDlg*>(dialog);
        if (search == nullptr)
        {
            // Cancelling keeps an unforeseen dialog from waiting for a user; the test fails but
            // goes on.
            ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle();
            return wxID_CANCEL;
        }
        ++Shown;
        Parent = search->GetParent();
        // Queued, not called: the dialog is not up yet, and its own event loop runs the action
        // later. The call uses this hook, so the hook has to live until the dialog has closed.
        search->CallAfter([this, search] { Action(*search); });
        // Lets ShowModal carry on and show the dialog.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(CSearchDlg&)> Action;
};

/// A catalogue with a picture two folders down in a disc, for the search to find.
class SearchCommandTest : public ApplicationTest
{
protected:
    SearchCommandTest()
    {
        // Shelf holds the disc Holiday, which holds Photos with beach.jpg (100) and dunes.jpg
        // (200). The stored totals agree with this: size 300 for folder and disc, and one disc,
        // one folder and two files for the storage.
        EXPECT_TRUE(Start(MakeCatalogue(
            "search.db3",
            "INSERT INTO Storages(StorageID, StorageName, DiscsNumber, FoldersNumber, FilesNumber) "
            "VALUES(1, 'Shelf', 1, 1, 2);"
            "INSERT INTO Units(UnitID, UnitName, UnitType, StorageID, ParentUnitID, CategoryID, SubfoldersNumber, "
            "UnitSize) VALUES(1, 'Holiday', 'C', 1, NULL, 1, 1, 300), (2, 'Photos', 'D', 1, 1, 1, 0, 300), "
            "(3, 'beach.jpg', 'F', 1, 2, 4, 0, 100), (4, 'dunes.jpg', 'F', 1, 2, 4, 0, 200)")));
    }

    void ActivatePane(bool tree)
    {
        wxWindow& wanted = tree ? static_cast<wxWindow&>(Frame().GetNavigationView())
                                : static_cast<wxWindow&>(Frame().GetDetailsView());
        if (&Frame().GetActiveView() != &wanted)
            ChooseMenuItem(ID_NEXT_PANE);
        ASSERT_EQ(&Frame().GetActiveView(), &wanted);
    }
};
}

TEST_F(SearchCommandTest, SearchOpensFromEitherPane_AndADoubleClickedResultIsShownInTheViews)
{
    for (const bool tree : {true, false})
    {
        ActivatePane(tree);
        // Made anew for each pane, so its count starts from 0 and the hook is gone before the next
        // one is registered.
        DriveSearchDialogs cancel([](CSearchDlg& dialog) { ClickButton(dialog, wxID_CANCEL); });
        ChooseMenuItem(ID_EDIT_SEARCH);
        EXPECT_EQ(cancel.Shown, 1) << (tree ? "tree" : "list");
        EXPECT_EQ(cancel.Parent, &Frame());
    }

    DriveSearchDialogs browse([](CSearchDlg& dialog) {
        dynamic_cast<wxTextCtrl*>(dialog.GetBasicPage().FindWindow(CBasicSearchTab::NameId))->ChangeValue("dunes");
        // The search has finished when the click returns, since the results are read straight
        // afterwards.
        ClickButton(dialog, CSearchDlg::SearchId);
        CResultsCtrl& results = dialog.GetResults();
        ASSERT_EQ(results.GetItemCount(), 1);
        // The row is selected as well as named in the event, as after a real double click.
        results.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent doubleClick(wxEVT_LIST_ITEM_ACTIVATED, results.GetId());
        doubleClick.SetEventObject(&results);
        doubleClick.m_itemIndex = 0;
        results.ProcessWindowEvent(doubleClick);
    });
    // Returns only after the dialog has closed. The action presses no closing button, so the
    // double click itself must end the dialog.
    ChooseMenuItem(ID_EDIT_SEARCH);
    EXPECT_EQ(browse.Shown, 1);
    PumpEvents();

    CNavigationView& navigation = Frame().GetNavigationView();
    ASSERT_TRUE(navigation.GetSelectedItem().IsOk());
    // The tree goes to the folder that holds the file, and the list selects the file in it.
    EXPECT_EQ(navigation.GetItemText(navigation.GetSelectedItem()), "Photos");
    CDetailsView& details = Frame().GetDetailsView();
    const long selected = details.GetSelection();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(details.GetItemText(selected), "dunes.jpg");
    // The keyboard focus must move to the list too, so that keys act on the file just found.
    EXPECT_EQ(wxWindow::FindFocus(), &details);
}
