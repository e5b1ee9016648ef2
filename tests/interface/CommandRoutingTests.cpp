#include "ApplicationTest.h"

#include "dialogs/GeneralOptionsTab.h"
#include "dialogs/OptionsDlg.h"
#include "foundation/Options.h"
#include "shell/UnitIcons.h"

#include "platform/DataFolders.h"
#include "resources/ProductInfo.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/HelpFile.h"
#include "shell/NavigationView.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>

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
        wxDynamicCast(general.FindWindow(StyleId), wxRadioButton)->SetValue(true);
        wxDynamicCast(general.FindWindow(OrderId), wxRadioButton)->SetValue(true);
        auto* every = wxDynamicCast(general.FindWindow(CGeneralOptionsTab::EveryId), wxCheckBox);
        every->SetValue(Minutes > 0);
        auto* spin = wxDynamicCast(general.FindWindow(CGeneralOptionsTab::MinutesSpinId), wxSpinButton);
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
        wxListItem row;
        row.SetId(0);
        row.SetMask(wxLIST_MASK_IMAGE);
        Frame().GetDetailsView().GetItem(row);
        return row.GetImage();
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
