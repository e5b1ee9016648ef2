// A user's whole journey through the program, in each interface language: the real main
// window and dialogs, answered by the dialog hooks and simulated input, on a folder of
// media files made at test time.

#include "../scanner/MakeMedia.h"
#include "ApplicationTest.h"

#include "dialogs/AddLocationDlg.h"
#include "dialogs/AddStorageDlg.h"
#include "dialogs/AudioInfoTab.h"
#include "dialogs/BasicSearchTab.h"
#include "dialogs/CategoriesOptionsTab.h"
#include "dialogs/FileInfoTab.h"
#include "dialogs/GeneralOptionsTab.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PropertiesDlg.h"
#include "dialogs/ResultsCtrl.h"
#include "dialogs/SearchDlg.h"
#include "shell/CommandIds.h"
#include "shell/DetailsView.h"
#include "shell/NavigationView.h"
#include "shell/UnitIcons.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/ctrlsub.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/tooltip.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

namespace
{
using Texts = std::vector<wxString>;

template <typename Control>
Control& Get(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    if (control == nullptr)
        throw std::runtime_error("no control " + std::to_string(id));
    return *control;
}

void AddMenuTexts(const wxMenu& menu, Texts& texts)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        // The shortcut after the tab is the toolkit's.
        texts.push_back(item->GetItemLabel().BeforeFirst('\t'));
        if (const wxMenu* submenu = item->GetSubMenu())
            AddMenuTexts(*submenu, texts);
    }
}

void AddColumnTitles(wxListCtrl& list, Texts& texts)
{
    // The categories page's two headers are English in every language.
    if (dynamic_cast<CCategoriesOptionsTab*>(list.GetParent()) != nullptr)
        return;
    for (int column = 0; column < list.GetColumnCount(); ++column)
    {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(column, heading);
        texts.push_back(heading.GetText());
    }
}

/// The interface texts of the window and of every window in it: titles, labels, tooltips,
/// menus, the toolbar's tips, page and column titles. What the user typed or the catalogue
/// holds (edits, choices, the views' items, the status bar's path) is left out.
void AddInterfaceTexts(wxWindow& window, Texts& texts)
{
    if (auto* frame = dynamic_cast<wxFrame*>(&window))
    {
        if (wxMenuBar* bar = frame->GetMenuBar())
        {
            for (size_t menu = 0; menu < bar->GetMenuCount(); ++menu)
            {
                texts.push_back(bar->GetMenuLabel(menu));
                AddMenuTexts(*bar->GetMenu(menu), texts);
            }
        }
    }
    if (window.IsTopLevel())
        texts.push_back(window.GetLabel());
    else if (auto* toolbar = dynamic_cast<wxToolBar*>(&window))
    {
        for (size_t tool = 0; tool < toolbar->GetToolsCount(); ++tool)
            texts.push_back(toolbar->GetToolByPos(static_cast<int>(tool))->GetShortHelp());
    }
    else if (auto* book = dynamic_cast<wxBookCtrlBase*>(&window))
    {
        for (size_t page = 0; page < book->GetPageCount(); ++page)
            texts.push_back(book->GetPageText(page));
    }
    else if (auto* list = dynamic_cast<wxListCtrl*>(&window); list != nullptr && list->InReportView())
        AddColumnTitles(*list, texts);
    else if (dynamic_cast<wxControl*>(&window) != nullptr && dynamic_cast<wxTextEntry*>(&window) == nullptr &&
             dynamic_cast<wxItemContainer*>(&window) == nullptr && dynamic_cast<wxStatusBar*>(&window) == nullptr)
        texts.push_back(window.GetLabel());
    if (wxToolTip* tip = window.GetToolTip())
        texts.push_back(tip->GetTip());
    for (wxWindow* child : window.GetChildren())
    {
        if (!child->IsTopLevel())
            AddInterfaceTexts(*child, texts);
    }
}

/// The texts of the list that the program's catalogue translates for the interface
/// language but that are shown as written: English left where a translation exists.
std::vector<std::string> Untranslated(const Texts& texts)
{
    const wxTranslations* translations = wxTranslations::Get();
    std::vector<std::string> left;
    for (const wxString& text : texts)
    {
        const wxString* translated =
            translations != nullptr && !text.empty() ? translations->GetTranslatedString(text, "shelvara") : nullptr;
        if (translated != nullptr && *translated != text)
            left.push_back(text.utf8_string());
    }
    return left;
}

std::vector<std::string> UntranslatedIn(wxWindow& window)
{
    Texts texts;
    AddInterfaceTexts(window, texts);
    return Untranslated(texts);
}

/// A folder of music, pictures and films made with ffmpeg:
///   Media { Music { storm.mp3 }, Pictures { sea.jpg }, Films { clip.mkv }, notes.txt }
std::string MakeMediaFolder(const TestFolder& files)
{
    const std::string media = files / "Media";
    for (const char* folder : {"Music", "Pictures", "Films"})
        std::filesystem::create_directories(media + "/" + folder);
    MakeMedia("ffmpeg",
              "-f lavfi -i sine=frequency=440:duration=2:sample_rate=44100 -c:a libmp3lame "
              "-metadata title=Storm -metadata artist=Aria",
              media + "/Music/storm.mp3");
    MakeMedia("ffmpeg", "-f lavfi -i testsrc=size=640x480 -frames:v 1", media + "/Pictures/sea.jpg");
    MakeMedia("ffmpeg", "-f lavfi -i testsrc=size=320x240:rate=25 -t 2 -c:v mpeg4", media + "/Films/clip.mkv");
    files.WriteFile("Media/notes.txt", "ten bytes!");
    return media;
}

/// An interface language: its locale and the title of its File menu.
struct Language
{
    const char* Name;
    const char* Locale;
    const char* FileMenu;
};

/// One journey a language.
class JourneyTest : public ApplicationTest, public testing::WithParamInterface<Language>
{
protected:
    CNavigationView& Tree() { return Frame().GetNavigationView(); }
    CDetailsView& List() { return Frame().GetDetailsView(); }

    /// Expects no interface text of the window left in English where it has a translation.
    void ExpectTranslated(wxWindow& window, const std::string& where)
    {
        EXPECT_EQ(UntranslatedIn(window), std::vector<std::string>{}) << where;
    }

    wxTreeItemId Child(const wxTreeItemId& parent, const wxString& name)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = Tree().GetFirstChild(parent, cookie); child.IsOk();
             child = Tree().GetNextChild(parent, cookie))
        {
            if (Tree().GetItemText(child) == name)
                return child;
        }
        return {};
    }

    /// The tree's item reached through the names from a storage down, each one expanded
    /// on the way as the user opens it.
    wxTreeItemId Item(std::initializer_list<wxString> path)
    {
        wxTreeItemId item = Tree().GetRootItem();
        for (const wxString& name : path)
        {
            if (item != Tree().GetRootItem())
                Tree().Expand(item);
            item = Child(item, name);
            if (!item.IsOk())
                return {};
        }
        return item;
    }

    /// Clicks the middle of the area (client coordinates of the window) with the mouse,
    /// twice for a double click; two clicks in a row never make one.
    void Click(wxWindow& window, const wxRect& area, bool twice = false)
    {
        const auto sinceLast = std::chrono::steady_clock::now() - LastClick;
        if (sinceLast < DoubleClickTime)
            PumpEventsUntil([] { return false; },
                            std::chrono::duration_cast<std::chrono::milliseconds>(DoubleClickTime - sinceLast));
        Input.MouseMove(window.ClientToScreen(area.GetPosition() + wxPoint(area.width / 2, area.height / 2)));
        if (twice)
            Input.MouseDblClick();
        else
            Input.MouseClick();
        LastClick = std::chrono::steady_clock::now();
    }

    /// Clicks the item's label, which the tree then shows in the list.
    void Select(const wxTreeItemId& item)
    {
        ASSERT_TRUE(item.IsOk());
        Tree().EnsureVisible(item);
        PumpEvents();
        wxRect label;
        ASSERT_TRUE(Tree().GetBoundingRect(item, label, true));
        Click(Tree(), label);
        ASSERT_TRUE(PumpEventsUntil([&] { return Tree().GetSelection() == item; }))
            << "the click did not select " << Tree().GetItemText(item);
        PumpEvents();
    }

    Texts RowNames()
    {
        Texts names;
        for (long row = 0; row < List().GetItemCount(); ++row)
            names.push_back(List().GetItemText(row));
        std::sort(names.begin(), names.end());
        return names;
    }

    long Row(const wxString& name)
    {
        for (long row = 0; row < List().GetItemCount(); ++row)
        {
            if (List().GetItemText(row) == name)
                return row;
        }
        return -1;
    }

    /// Clicks the row's label, which gives the list the focus and selects the row.
    void ClickRow(const wxString& name)
    {
        const long row = Row(name);
        ASSERT_GE(row, 0) << "no row " << name;
        List().EnsureVisible(row);
        PumpEvents();
        wxRect label;
        ASSERT_TRUE(List().GetItemRect(row, label, VirtualItemView::ItemPart::Label));
        Click(List(), label);
        ASSERT_TRUE(PumpEventsUntil([&] { return List().GetSelection() == row && List().HasFocus(); }))
            << "the click did not select " << name;
    }

    /// Presses a key on the keyboard; gives whether what it should do came about.
    bool PressRealKey(int keyCode, const std::function<bool()>& done)
    {
        Input.Char(keyCode);
        return PumpEventsUntil(done);
    }

    /// Opens the properties of the file row with Enter and runs the action in the dialog.
    void FileProperties(const wxString& name, const std::function<void(CPropertiesDlg&)>& action)
    {
        ClickRow(name);
        RunShownDialog<CPropertiesDlg> properties([&](CPropertiesDlg& dialog) {
            ExpectTranslated(dialog, "the properties of " + name.utf8_string());
            action(dialog);
        });
        EXPECT_TRUE(PressRealKey(WXK_RETURN, [&] { return properties.Shown() == 1; })) << name;
    }

    /// Longer than the toolkit's double-click time.
    static constexpr std::chrono::milliseconds DoubleClickTime{600};

    wxUIActionSimulator Input;
    std::chrono::steady_clock::time_point LastClick;
    UnexpectedDialogs UnansweredDialogs;
};
}

TEST_P(JourneyTest, FromNoCatalogueToASavedOneThatTheNextStartShowsAsLeft)
{
    const InterfaceLanguage language(GetParam().Locale);
    const std::string media = MakeMediaFolder(Files);
    const std::string saved = Files / "journey.db3";

    // The first run: no catalogue yet.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Document().GetFilePath(), "");
    EXPECT_EQ(Frame().GetMenuBar()->GetMenuLabel(0), wxString::FromUTF8(GetParam().FileMenu));
    ExpectTranslated(Frame(), "the main window");

    // A storage.
    {
        RunShownDialog<CAddStorageDlg> addStorage([&](CAddStorageDlg& dialog) {
            ExpectTranslated(dialog, "the add storage dialog");
            Get<wxTextCtrl>(dialog, CAddStorageDlg::NameId).SetValue("Shelf");
            Get<wxTextCtrl>(dialog, CAddStorageDlg::DescriptionId).SetValue("the top shelf");
            ClickButton(dialog, wxID_OK);
        });
        ChooseMenuItem(ID_EDIT_ADDSTORAGE);
        ASSERT_EQ(addStorage.Shown(), 1);
    }
    const wxTreeItemId shelf = Item({"Shelf"});
    ASSERT_TRUE(shelf.IsOk());

    // The folder of media into it.
    Select(shelf);
    {
        RunShownDialog<CAddLocationDlg> addFolder([&](CAddLocationDlg& dialog) {
            ExpectTranslated(dialog, "the add folder dialog");
            EXPECT_EQ(Get<wxChoice>(dialog, CAddLocationDlg::StorageId).GetStringSelection(), "Shelf");
            Get<wxTextCtrl>(dialog, CAddLocationDlg::PathId).SetValue(media);
            ClickButton(dialog, wxID_OK);
        });
        ChooseMenuItem(ID_EDIT_ADDFOLDER);
        ASSERT_EQ(addFolder.Shown(), 1);
    }
    ASSERT_TRUE(PumpEventsUntil([&] { return !Document().IsAddRunning(); }));

    // Browsing it: the folder in the tree, a subfolder opened from the list with Enter.
    Select(Item({"Shelf", "Media"}));
    EXPECT_EQ(RowNames(), (Texts{"Films", "Music", "Pictures", "notes.txt"}));
    ClickRow("Music");
    EXPECT_TRUE(PressRealKey(WXK_RETURN, [&] { return Tree().GetItemText(Tree().GetSelection()) == "Music"; }));
    EXPECT_EQ(RowNames(), Texts{"storm.mp3"});
    EXPECT_EQ(List().GetItemImage(Row("storm.mp3")), UnitIcons::File);

    // The song's properties: its tags, and a description written.
    FileProperties("storm.mp3", [&](CPropertiesDlg& dialog) {
        wxBookCtrlBase& pages = dialog.GetNotebook();
        ASSERT_EQ(pages.GetPageCount(), 2u);
        EXPECT_EQ(pages.GetPageText(0), wxGetTranslation("File Info"));
        EXPECT_EQ(pages.GetPageText(1), wxGetTranslation("Audio Info"));
        EXPECT_EQ(Get<wxTextCtrl>(*pages.GetPage(1), CAudioInfoTab::TitleId).GetValue(), "Storm");
        EXPECT_EQ(Get<wxTextCtrl>(*pages.GetPage(1), CAudioInfoTab::ArtistId).GetValue(), "Aria");
        Get<wxTextCtrl>(*pages.GetPage(0), CFileInfoTab::NotesId).SetValue("heard in the rain");
        ClickButton(dialog, wxID_OK);
    });

    // Renaming the storage through its label, typed on the keyboard.
    Select(Item({"Shelf"}));
    // Rename as the item's context menu gives it to the tree.
    wxCommandEvent rename(wxEVT_MENU, ID_ITEM_RENAME);
    Tree().GetEventHandler()->ProcessEvent(rename);
    wxTextCtrl* label = Tree().GetEditControl();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(PumpEventsUntil([&] { return label->HasFocus(); })) << "the label's edit has no focus";
    label->SelectAll();
    Input.Text("Cellar");
    ASSERT_TRUE(PumpEventsUntil([&] { return label->GetValue() == "Cellar"; })) << label->GetValue();
    ASSERT_TRUE(PressRealKey(WXK_RETURN, [&] { return Tree().GetEditControl() == nullptr; }));
    PumpEvents();
    EXPECT_EQ(Tree().GetStorageNames(), Texts{"Cellar"});

    // Searching for the film by its name and browsing to it.
    {
        RunShownDialog<CSearchDlg> search([&](CSearchDlg& dialog) {
            Get<wxTextCtrl>(dialog.GetBasicPage(), CBasicSearchTab::NameId).SetValue("clip");
            ClickButton(dialog, CSearchDlg::SearchId);
            CResultsCtrl& results = dialog.GetResults();
            ASSERT_EQ(results.GetItemCount(), 1);
            EXPECT_EQ(results.GetItemText(0, CResultsCtrl::NameColumn), "clip.mkv");
            ExpectTranslated(dialog, "the search dialog with its results");
            wxRect row;
            ASSERT_TRUE(results.GetItemRect(0, row, wxLIST_RECT_LABEL));
            Click(results, row, true);
        });
        ChooseMenuItem(ID_EDIT_SEARCH);
        ASSERT_EQ(search.Shown(), 1);
    }
    PumpEvents();
    EXPECT_EQ(Tree().GetItemText(Tree().GetSelection()), "Films");
    ASSERT_GE(List().GetSelection(), 0);
    EXPECT_EQ(List().GetItemText(List().GetSelection()), "clip.mkv");
    EXPECT_TRUE(PumpEventsUntil([&] { return List().HasFocus(); })) << "the result's row has no focus";

    // Icons by category, from the options.
    {
        RunShownDialog<COptionsDlg> options([&](COptionsDlg& dialog) {
            ExpectTranslated(dialog, "the options dialog");
            wxWindow& general = *dialog.GetNotebook().GetPage(0);
            auto& byCategory = Get<wxRadioButton>(general, CGeneralOptionsTab::CategoryStyleId);
            byCategory.SetValue(true);
            wxCommandEvent click(wxEVT_RADIOBUTTON, byCategory.GetId());
            click.SetEventObject(&byCategory);
            byCategory.ProcessWindowEvent(click);
            ClickButton(dialog, wxID_OK);
        });
        ChooseMenuItem(ID_TOOLS_OPTIONS);
        ASSERT_EQ(options.Shown(), 1);
    }
    PumpEvents();
    EXPECT_EQ(List().GetItemImage(Row("clip.mkv")), UnitIcons::Film);

    // Saved under a name, then quit.
    ShownFileDialog saveDialog;
    wxTEST_DIALOG(ChooseMenuItem(ID_FILE_SAVE), ExpectFileDialog(saved, &saveDialog));
    EXPECT_EQ(Untranslated({saveDialog.Title}), std::vector<std::string>{});
    EXPECT_EQ(Document().GetFilePath(), saved);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), saved);
    ChooseMenuItem(ID_APP_EXIT);
    ASSERT_TRUE(PumpEventsUntil([this] { return !SessionRunning(); }));
    EXPECT_EQ(SavedRecentFiles(), Texts{saved});

    // The next start: the catalogue as it was left.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Document().GetFilePath(), saved);
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(), saved);
    EXPECT_EQ(Frame().GetMenuBar()->GetMenu(0)->FindItem(ID_FILE_MRU_FILE1)->GetItemLabel(), "&1 " + saved);
    ExpectTranslated(Frame(), "the main window of the next start");
    EXPECT_EQ(Tree().GetStorageNames(), Texts{"Cellar"});
    Select(Item({"Cellar", "Media", "Music"}));
    ASSERT_EQ(RowNames(), Texts{"storm.mp3"});
    EXPECT_EQ(List().GetItemImage(Row("storm.mp3")), UnitIcons::Music);
    FileProperties("storm.mp3", [&](CPropertiesDlg& dialog) {
        EXPECT_EQ(Get<wxTextCtrl>(*dialog.GetNotebook().GetPage(0), CFileInfoTab::NotesId).GetValue(),
                  "heard in the rain");
        ClickButton(dialog, wxID_CANCEL);
    });
    Select(Item({"Cellar", "Media", "Pictures"}));
    EXPECT_EQ(RowNames(), Texts{"sea.jpg"});
    EXPECT_EQ(List().GetItemImage(Row("sea.jpg")), UnitIcons::Picture);
    Close();
    EXPECT_EQ(SavedRecentFiles(), Texts{saved});
}

INSTANTIATE_TEST_SUITE_P(Languages, JourneyTest,
                         testing::Values(Language{"English", "C.UTF-8", "&File"},
                                         Language{"Russian", "ru_RU.UTF-8", "&Файл"}),
                         [](const testing::TestParamInfo<Language>& language) { return language.param.Name; });
