/*
 * Tests the list of recently opened files: its order and limit, its trip through the settings
 * file, and the menu entries it keeps up to date. Each test first makes a TestHome, so the
 * settings path lies in a folder of its own. Once a menu is given to ShowIn, every Add or Remove
 * is expected to show in that menu without another call.
 */
#include "InterfaceTest.h"

#include "shell/CommandIds.h"
#include "shell/RecentFileList.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace
{
// Goes through Count and Get, so it also checks that the two agree.
std::vector<wxString> Entries(const RecentFileList& list)
{
    std::vector<wxString> entries;
    for (size_t i = 0; i < list.Count(); ++i)
        entries.push_back(list.Get(i));
    return entries;
}

/// The menu's items as their labels, the disabled ones in brackets.
std::vector<wxString> Labels(const wxMenu& menu)
{
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        const wxString label = item->IsSeparator() ? wxString("-") : item->GetItemLabel();
        labels.push_back(item->IsEnabled() ? label : "[" + label + "]");
    }
    return labels;
}
}

TEST(RecentFileList, KeepsFourEntriesMostRecentFirst)
{
    TestHome home;
    RecentFileList list;
    EXPECT_EQ(list.Count(), 0u);
    // An index past the end gives empty text rather than an error.
    EXPECT_EQ(list.Get(0), "");
    for (const char* path : {"/a.db3", "/b.db3", "/c.db3", "/d.db3", "/e.db3"})
        list.Add(path);
    // The fifth entry pushed out the oldest, /a.db3.
    EXPECT_EQ(Entries(list), (std::vector<wxString>{"/e.db3", "/d.db3", "/c.db3", "/b.db3"}));

    // Adding a path already in the list moves it to the front and drops nothing.
    list.Add("/c.db3");
    EXPECT_EQ(Entries(list), (std::vector<wxString>{"/c.db3", "/e.db3", "/d.db3", "/b.db3"}));
    list.Remove("/e.db3");
    list.Remove("/missing.db3");
    EXPECT_EQ(Entries(list), (std::vector<wxString>{"/c.db3", "/d.db3", "/b.db3"}));
    EXPECT_EQ(list.Get(3), "");
}

TEST(RecentFileList, SavedEntriesComeBackInTheNextRun)
{
    TestHome home;
    // Holds characters a settings file could alter: a variable reference, quotes, an ampersand,
    // blanks and Cyrillic letters.
    const wxString unusual = wxString::FromUTF8("/media/$HOME/Диски \"1\" & 2.db3");
    {
        RecentFileList list;
        list.Add("/old.db3");
        list.Add(unusual);
        list.Save();
    }
    EXPECT_EQ(RecentFileList::SettingsFilePath(), home.Folder() / "config/Quillon/Shelvara/Shelvara.conf");
    RecentFileList next;
    // Load must replace what the list holds, so this entry has to be gone afterwards.
    next.Add("/left/over.db3");
    next.Load();
    EXPECT_EQ(Entries(next), (std::vector<wxString>{unusual, "/old.db3"}));

    // A list emptied in a run is saved empty.
    next.Remove(unusual);
    next.Remove("/old.db3");
    next.Save();
    RecentFileList third;
    third.Load();
    EXPECT_EQ(third.Count(), 0u);
}

TEST(RecentFileList, MenuShowsTheEntriesInPlaceOfTheDisabledPlaceholder)
{
    TestHome home;
    wxMenu menu;
    menu.Append(wxID_SAVEAS, "Save &As...");
    menu.AppendSeparator();
    RecentFileList::AppendPlaceholder(menu);
    menu.AppendSeparator();
    menu.Append(wxID_EXIT, "E&xit");

    RecentFileList list;
    list.ShowIn(&menu);
    EXPECT_EQ(Labels(menu), (std::vector<wxString>{"Save &As...", "-", "[Recent File]", "-", "E&xit"}));

    list.Add("/one.db3");
    list.Add("/Tom & Jerry.db3");
    // The number is the mnemonic, and an ampersand in a path is doubled so that the menu shows it
    // literally.
    EXPECT_EQ(Labels(menu),
              (std::vector<wxString>{"Save &As...", "-", "&1 /Tom && Jerry.db3", "&2 /one.db3", "-", "E&xit"}));
    EXPECT_EQ(menu.FindItemByPosition(2)->GetId(), ID_FILE_MRU_FILE1);
    EXPECT_EQ(menu.FindItemByPosition(3)->GetId(), ID_FILE_MRU_FILE1 + 1);

    list.Remove("/one.db3");
    list.Remove("/Tom & Jerry.db3");
    EXPECT_EQ(Labels(menu), (std::vector<wxString>{"Save &As...", "-", "[Recent File]", "-", "E&xit"}));

    // Detaches the menu: the next Add must leave its five items alone.
    list.ShowIn(nullptr);
    list.Add("/two.db3");
    EXPECT_EQ(menu.GetMenuItemCount(), 5u);
}

TEST(RecentFileList, LongPathsAreShortenedInTheMiddleKeepingTheFileName)
{
    TestHome home;
    wxMenu menu;
    RecentFileList::AppendPlaceholder(menu);
    RecentFileList list;
    list.ShowIn(&menu);

    const wxString longName(wxString::FromUTF8("Каталог ") + wxString('x', 70) + ".db3");
    struct Case
    {
        wxString Path;
        wxString Label;
    };
    // The first path has 11 + 45 + 4 = 60 characters and stays whole. The second has 66: dropping
    // the folder box-one for a single ellipsis leaves 45 + 1 + 14 = 60. A file name is kept whole
    // even when it alone passes the limit.
    const Case cases[] = {
        // Up to 60 characters the path stands whole.
        {"/home/user/" + wxString('a', 45) + ".db3", "&1 /home/user/" + wxString('a', 45) + ".db3"},
        {"/home/user/archive/2024/discs/shelves/cellar/box-one/catalogue.db3",
         wxString::FromUTF8("&1 /home/user/archive/2024/discs/shelves/cellar/…/catalogue.db3")},
        {"/mnt/" + wxString('f', 70) + "/name.db3", wxString::FromUTF8("&1 /mnt/…/name.db3")},
        {"/" + wxString('f', 70) + "/name.db3", wxString::FromUTF8("&1 /…/name.db3")},
        {"/media/" + longName, wxString::FromUTF8("&1 /…/") + longName},
        {"/" + longName, "&1 /" + longName},
    };
    for (const Case& c : cases)
    {
        list.Add(c.Path);
        EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabel(), c.Label) << c.Path;
        // Only the label is shortened; the list still gives the full path.
        EXPECT_EQ(list.Get(0), c.Path);
    }
}
