#include "ApplicationTest.h"

#include "platform/DataFolders.h"
#include "resources/ProductInfo.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/HelpFile.h"
#include "shell/NavigationView.h"

#include <gtest/gtest.h>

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
