#include "ApplicationTest.h"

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

#include <functional>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace
{
constexpr char CompressQuestion[] = "Database compression is needed only after you delete large volumes of "
                                    "information from database.\nWould you like to proceed?";

/// A session whose commands come from the menu bar while one pane or the other is active.
class CommandRoutingTest : public ApplicationTest
{
protected:
    CommandRoutingTest() { EXPECT_TRUE(Start(MakeCatalogue("commands.db3"))); }

    /// Makes the tree (first) or the list the pane the frame's commands go to.
    void ActivatePane(bool tree)
    {
        wxWindow& wanted = tree ? static_cast<wxWindow&>(Frame().GetNavigationView())
                                : static_cast<wxWindow&>(Frame().GetDetailsView());
        if (&Frame().GetActiveView() != &wanted)
            ChooseMenuItem(ID_NEXT_PANE);
        ASSERT_EQ(&Frame().GetActiveView(), &wanted);
    }

    /// The address the command gave the default browser; empty when none.
    std::string OpenedBy(int id)
    {
        const size_t before = OpenedAddresses().size();
        ChooseMenuItem(id);
        PumpEventsUntil([&] { return OpenedAddresses().size() > before; }, std::chrono::seconds(5));
        const std::vector<std::string> opened = OpenedAddresses();
        return opened.size() > before ? opened.back() : std::string();
    }

    UnexpectedDialogs UnansweredDialogs;
};

/// Expects the options dialog: sets the icon style, the units order and the autosave
/// minutes on its General page, then presses OK.
class ExpectOptionsDialog : public wxExpectModalBase<COptionsDlg, ExpectOptionsDialog>
{
public:
    ExpectOptionsDialog(int styleId, int orderId, int minutes) : StyleId(styleId), OrderId(orderId), Minutes(minutes)
    {
    }

protected:
    int OnInvoked(COptionsDlg* dialog) const override
    {
        wxWindow& general = *dialog->GetNotebook().GetPage(0);
        dynamic_cast<wxRadioButton*>(general.FindWindow(StyleId))->SetValue(true);
        dynamic_cast<wxRadioButton*>(general.FindWindow(OrderId))->SetValue(true);
        auto* every = dynamic_cast<wxCheckBox*>(general.FindWindow(CGeneralOptionsTab::EveryId));
        every->SetValue(Minutes > 0);
        auto* spin = dynamic_cast<wxSpinButton*>(general.FindWindow(CGeneralOptionsTab::MinutesSpinId));
        spin->SetValue(std::max(Minutes, 1));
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
    ASSERT_TRUE(Start(MakeCatalogue(
        "options.db3", "INSERT INTO Storages(StorageID, StorageName) VALUES(1, 'b'), (2, 'a');"
                       "INSERT INTO Units(UnitID, UnitName, UnitType, StorageID, ParentUnitID, CategoryID) "
                       "VALUES(1, 'song.mp3', 'F', 1, NULL, 3)")));
    CNavigationView& tree = Frame().GetNavigationView();
    const auto storages = [&] {
        std::vector<wxString> names;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
             item = tree.GetNextChild(tree.GetRootItem(), cookie))
            names.push_back(tree.GetItemText(item));
        return names;
    };
    const auto songIcon = [&] {
        tree.SelectItem(tree.FindStorageItem(1));
        PumpEvents();
        return Frame().GetDetailsView().GetItemImage(0);
    };
    EXPECT_EQ(storages(), (std::vector<wxString>{"b", "a"}));
    EXPECT_EQ(songIcon(), UnitIcons::File);

    ActivatePane(true);
    wxTEST_DIALOG(ChooseMenuItem(ID_TOOLS_OPTIONS),
                  ExpectOptionsDialog(CGeneralOptionsTab::CategoryStyleId, CGeneralOptionsTab::AlphabeticalId, 7));
    PumpEvents();
    EXPECT_EQ(storages(), (std::vector<wxString>{"a", "b"}));
    EXPECT_EQ(songIcon(), UnitIcons::Music);
    EXPECT_TRUE(Frame().GetAutosaveTimer().IsRunning());
    EXPECT_EQ(Frame().GetAutosaveTimer().GetInterval(), 7 * 60 * 1000);

    ActivatePane(false);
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
        wxTEST_DIALOG(ChooseMenuItem(ID_TOOLS_COMPRESSDATABASE), ExpectMessageBox(wxID_NO, &shown));
        EXPECT_EQ(shown.Text, CompressQuestion);
        EXPECT_EQ(shown.Style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
        EXPECT_FALSE(Document().IsModified()) << "No compresses nothing";
        wxTEST_DIALOG(ChooseMenuItem(ID_TOOLS_COMPRESSDATABASE), ExpectMessageBox(wxID_YES));
        EXPECT_TRUE(Document().IsModified()) << "the catalogue was compressed";
        Document().SetModified(false);

        EXPECT_EQ(OpenedBy(ID_HELP), guide) << (tree ? "tree" : "list");
        EXPECT_EQ(OpenedBy(ID_HELP_CHECKFORUPDATES), ProductInfo::WebPageAddress) << (tree ? "tree" : "list");
    }
}

TEST(HelpFile, IsTheGuideInTheInterfaceLanguageWhereItIsWritten)
{
    const std::string folder = DataFolders::InstalledDataFolder() + "help/";
    const std::pair<const char*, std::string> cases[] = {
        {"", "ShelvaraHelp.html"},       {"ru", "ShelvaraHelp.ru.html"},    {"ru_RU", "ShelvaraHelp.ru.html"},
        {"hu_HU", "ShelvaraHelp.hu.html"}, {"de_DE", "ShelvaraHelp.html"},
    };
    for (const auto& [language, page] : cases)
        EXPECT_EQ(HelpFile::PathFor(language), folder + page) << language;
    EXPECT_EQ(HelpFile::PathFor("").rfind(DataFolders::InstalledDataFolder(), 0), 0u) << "beside the data";
}

namespace
{
/// Lets each search dialog shown run for real, and acts in it once it is up; answers any
/// other dialog with a failure.
class DriveSearchDialogs final : public wxModalDialogHook
{
public:
    explicit DriveSearchDialogs(std::function<void(CSearchDlg&)> action) : Action(std::move(action)) { Register(); }
    ~DriveSearchDialogs() override { Unregister(); }

    int Shown = 0;
    wxWindow* Parent = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* search = dynamic_cast<CSearchDlg*>(dialog);
        if (search == nullptr)
        {
            ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle();
            return wxID_CANCEL;
        }
        ++Shown;
        Parent = search->GetParent();
        search->CallAfter([this, search] { Action(*search); });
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
        DriveSearchDialogs cancel([](CSearchDlg& dialog) { ClickButton(dialog, wxID_CANCEL); });
        ChooseMenuItem(ID_EDIT_SEARCH);
        EXPECT_EQ(cancel.Shown, 1) << (tree ? "tree" : "list");
        EXPECT_EQ(cancel.Parent, &Frame());
    }

    DriveSearchDialogs browse([](CSearchDlg& dialog) {
        dynamic_cast<wxTextCtrl*>(dialog.GetBasicPage().FindWindow(CBasicSearchTab::NameId))->ChangeValue("dunes");
        ClickButton(dialog, CSearchDlg::SearchId);
        CResultsCtrl& results = dialog.GetResults();
        ASSERT_EQ(results.GetItemCount(), 1);
        results.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent doubleClick(wxEVT_LIST_ITEM_ACTIVATED, results.GetId());
        doubleClick.SetEventObject(&results);
        doubleClick.m_itemIndex = 0;
        results.ProcessWindowEvent(doubleClick);
    });
    ChooseMenuItem(ID_EDIT_SEARCH);
    EXPECT_EQ(browse.Shown, 1);
    PumpEvents();

    CNavigationView& navigation = Frame().GetNavigationView();
    ASSERT_TRUE(navigation.GetSelectedItem().IsOk());
    EXPECT_EQ(navigation.GetItemText(navigation.GetSelectedItem()), "Photos");
    CDetailsView& details = Frame().GetDetailsView();
    const long selected = details.GetSelection();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(details.GetItemText(selected), "dunes.jpg");
    EXPECT_EQ(wxWindow::FindFocus(), &details);
}
