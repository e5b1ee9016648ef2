/*
 * Checks which paths the catalogue open and save dialogs return and how they are set up. Each
 * dialog is answered by an expectation instead of a user, and the expectation also copies the
 * title, filter, style and suggested name into a ShownFileDialog for the checks that follow.
 */
#include "InterfaceTest.h"

#include "shell/CatalogueFileDialogs.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace
{
// Compared as a whole, so the order of the two filters counts as well as their text.
constexpr char Filter[] = "Database Files (*.db3)|*.db3|All files (*.*)|*";
}

TEST(CatalogueFileDialogs, OpenAsksForAnExistingFileWithTheCatalogueFilterFirst)
{
    TestFolder folder;
    folder.WriteFile("shelf.db3", "");
    ShownFileDialog shown;
    wxString chosen;
    wxTEST_DIALOG(chosen = CatalogueFileDialogs::AskFileToOpen(nullptr),
                  ExpectFileDialog(folder / "shelf.db3", &shown));
    EXPECT_EQ(chosen, folder / "shelf.db3");
    EXPECT_EQ(shown.Title, "Open");
    EXPECT_EQ(shown.Wildcard, Filter);
    EXPECT_EQ(shown.SuggestedName, "");
    EXPECT_TRUE(shown.Style & wxFD_OPEN);
    EXPECT_TRUE(shown.Style & wxFD_FILE_MUST_EXIST);

    // An empty answer must come back as an empty path.
    wxTEST_DIALOG(chosen = CatalogueFileDialogs::AskFileToOpen(nullptr), ExpectFileDialog(""));
    EXPECT_EQ(chosen, "");
}

TEST(CatalogueFileDialogs, SaveStartsFromTheFileConfirmsReplacingAndAddsTheExtension)
{
    // Each pair is the dialog's answer and the path returned. The extension is added only where
    // there is none: shelf becomes shelf.db3, shelf.bak stays, and an empty answer does not turn
    // into ".db3".
    const std::pair<const char*, const char*> answers[] = {
        {"/media/shelf.db3", "/media/shelf.db3"},
        {"/media/shelf", "/media/shelf.db3"},
        {"/media/shelf.bak", "/media/shelf.bak"},
        {"", ""},
    };
    for (const auto& [answer, saved] : answers)
    {
        ShownFileDialog shown;
        wxString chosen;
        wxTEST_DIALOG(chosen = CatalogueFileDialogs::AskFileToSave(nullptr, ""), ExpectFileDialog(answer, &shown));
        EXPECT_EQ(chosen, saved) << answer;
        EXPECT_EQ(shown.Title, "Save As");
        EXPECT_EQ(shown.Wildcard, Filter);
        EXPECT_EQ(shown.SuggestedName, "Untitled.db3");
        EXPECT_TRUE(shown.Style & wxFD_SAVE);
        EXPECT_TRUE(shown.Style & wxFD_OVERWRITE_PROMPT);
    }
}

TEST(CatalogueFileDialogs, SaveOfASavedCatalogueStartsFromItsFile)
{
    TestFolder folder;
    ShownFileDialog shown;
    // The current path is split: its last part becomes the suggested name and the rest the
    // starting folder.
    wxTEST_DIALOG(CatalogueFileDialogs::AskFileToSave(nullptr, folder / "shelf.db3"), ExpectFileDialog("", &shown));
    EXPECT_EQ(shown.SuggestedName, "shelf.db3");
    EXPECT_EQ(shown.Folder, folder.Path());
}
