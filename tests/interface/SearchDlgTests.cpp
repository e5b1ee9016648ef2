/*
 * Drives the search dialog of a real catalogue through its controls and checks the criteria, the
 * rows, the sorting, the keyboard handling and the layout. The suite builds one media tree and
 * scans it into one database; the fixture then gives each test its own copy, opened in a document,
 * so a test may change its catalogue freely. Helpers set a control and send the event that a click
 * would send, because setting a value from code does not run the dialog's handlers. Most checks
 * follow one path: set controls, run the search, read the list back as text or rows. The direction
 * of sorting outlives a dialog, so the sorting test measures it first instead of assuming it.
 */
#include "ExpectProperties.h"
#include "InterfaceTest.h"
#include "ViewsFixture.h"

#include "../catalogue/CatalogueFixture.h"
#include "ScanAdd.h"
#include "dialogs/AdvancedSearchTab.h"
#include "dialogs/BasicSearchTab.h"
#include "dialogs/ResultsCtrl.h"
#include "dialogs/SearchDlg.h"
#include "shell/CommandIds.h"
#include "shell/ImageListsHolder.h"
#include "shell/ShelvaraDoc.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <utime.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
/// Makes a media file with ffmpeg; a missing tool fails the test with what to install.
void MakeMedia(const std::string& arguments, const std::string& output)
{
    // A fatal assertion needs a function that returns void, and it leaves only this helper. The
    // check comes first so that a missing tool is reported as such and not as a failed command.
    ASSERT_EQ(std::system("command -v ffmpeg > /dev/null 2>&1"), 0)
        << "ffmpeg is needed to make this test's media files; install it (./setup.sh test does)";
    // The arguments stay unquoted so that the shell splits them into options, while the output
    // path is quoted to stay one word. -nostdin keeps ffmpeg from reading the terminal, and -y
    // lets it overwrite a file without asking.
    const std::string command = "ffmpeg -nostdin -v error -y " + arguments + " '" + output + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Two seconds of a sine wave as MP3. The string ends in a space because the callers append their
// -metadata options directly to it.
const std::string Tone = "-f lavfi -i sine=frequency=440:duration=2:sample_rate=44100 -c:a libmp3lame ";
// A 64-bit type is needed: 5 * GiB is 5368709120, beyond the 2147483647 of a 32-bit int, and the
// products below take their type from this constant.
constexpr std::int64_t GiB = 1073741824;

// Finds a control by its id among the descendants of the page. The cast gives null both when there
// is no such id and when the control has another type, so either case throws and fails the test
// instead of dereferencing null. The window keeps ownership of the control.
template <typename Control>
Control& ControlOf(wxWindow& page, int id)
{
    auto* control = dynamic_cast<Control*>(page.FindWindow(id));
    if (control == nullptr)
        throw std::runtime_error("no control " + std::to_string(id));
    return *control;
}

/// Turns a check box on or off as the user's click does.
void Check(wxWindow& page, int id, bool on)
{
    auto& box = ControlOf<wxCheckBox>(page, id);
    // SetValue changes the box without sending wxEVT_CHECKBOX, so the event is built and processed
    // by hand below. Without it the handlers that react to the box would not run. The value is set
    // first so that a handler reading the box sees the new state.
    box.SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, id);
    click.SetEventObject(&box);
    click.SetInt(on ? 1 : 0);
    // The event is handled before this call returns, so a test can check the effects right away
    // without pumping events.
    box.ProcessWindowEvent(click);
}

/// Chooses a radio button as the user's click does.
void ChooseMode(CAdvancedSearchTab& page, int id)
{
    auto& radio = ControlOf<wxRadioButton>(page, id);
    // As with the check box, SetValue sends no event; the wxEVT_RADIOBUTTON below is what makes
    // the page switch its rows.
    radio.SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, id);
    click.SetEventObject(&radio);
    radio.ProcessWindowEvent(click);
}

// Replaces the whole text of a field. ChangeValue sends no text event, so a test that uses this
// shows that the criteria are read from the field itself and not gathered while typing.
void Type(wxWindow& page, int id, const wxString& text)
{
    ControlOf<wxTextCtrl>(page, id).ChangeValue(text);
}

// Reads one column as the user sees it, top to bottom in the current order of the list. An empty
// list gives an empty vector.
std::vector<wxString> Column(CResultsCtrl& list, int column)
{
    std::vector<wxString> texts;
    for (long row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

// Works on its own copy, so the caller's order is kept. The comparison regards case, so capitals
// come first: "Backup", "Data", "Media", then "disk.img". Expected lists in the tests must be
// written in that order.
std::vector<wxString> Sorted(std::vector<wxString> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Sends the list the event of a click on a column header, the only input the sorting tests use.
// The column must be set in m_col before the event is processed.
void ClickHeader(CResultsCtrl& list, int column)
{
    wxListEvent click(wxEVT_LIST_COL_CLICK, list.GetId());
    click.SetEventObject(&list);
    click.m_col = column;
    list.ProcessWindowEvent(click);
}

// The first argument gives the new state and the second the mask of bits to change, so the row
// gets both the selection and the focus.
void SelectResult(CResultsCtrl& list, long row)
{
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}
}

/// A catalogue of a real tree scanned at test time, with music, pictures and films:
///   Shelf: folder Media { Music { storm.mp3, calm.mp3 }, Pictures { sea.jpg, icon.jpg },
///                         Films { clip.mkv }, Data { notes.txt (modified 2020-03-15),
///                         disk.img (6 GiB, sparse) } }
///   Box:   folder Backup { notes.txt (modified 2020-03-15), disk.img }
///   Attic: nothing
/// and the custom category "Archive".
class SearchDlgTest : public testing::Test
{
protected:
    // Runs once before the first test of the suite, since making the media and scanning them is
    // slow. What it leaves in the static members is shared, so tests must treat it as read-only.
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    SearchDlgTest();
    ~SearchDlgTest() override;

    CShelvaraDoc& Doc() { return *Document; }
    wxFrame& Frame() { return *FrameWindow; }

    /// The names of the rows a search with the dialog's criteria shows, sorted.
    static std::vector<wxString> Found(CSearchDlg& dialog)
    {
        dialog.RunSearch();
        return Sorted(Column(dialog.GetResults(), CResultsCtrl::NameColumn));
    }

    static int StorageId(const wxString& name);

    // Holds the scanned tree and the finished catalogue for the whole suite; the path below points
    // into this folder and is of use only while it exists.
    static std::unique_ptr<TestFolder> Media;
    static std::string CataloguePath;

private:
    // The order of these members matters: Window is built from Images, so Images has to be
    // declared earlier, and the document is built on Window. Destruction runs the other way round.
    TestFolder Temp;
    ImageListsHolder Images;

protected:
    ViewsWindow Window{Images};

private:
    // Empty until the constructor body has copied the catalogue. The destructor releases it by
    // hand, after the frame is gone.
    std::unique_ptr<CShelvaraDoc> Document;
    // A plain pointer, because a wxWidgets top-level window is ended with Destroy and not with
    // delete.
    wxFrame* FrameWindow = nullptr;
};

std::unique_ptr<TestFolder> SearchDlgTest::Media;
std::string SearchDlgTest::CataloguePath;

void SearchDlgTest::SetUpTestSuite()
{
    Media = std::make_unique<TestFolder>();
    const TestFolder& media = *Media;
    std::filesystem::create_directories(media / "tree/Music");
    std::filesystem::create_directories(media / "tree/Pictures");
    std::filesystem::create_directories(media / "tree/Films");
    MakeMedia(Tone + "-metadata title=Storm -metadata artist=Aria -metadata album=Chimera -metadata date=2001 "
                     "-metadata genre=Rock",
              media / "tree/Music/storm.mp3");
    MakeMedia(Tone + "-metadata title=Calm -metadata artist=Other -metadata date=1999 -metadata genre=Jazz",
              media / "tree/Music/calm.mp3");
    MakeMedia("-f lavfi -i testsrc=size=640x480 -frames:v 1", media / "tree/Pictures/sea.jpg");
    MakeMedia("-f lavfi -i testsrc=size=64x48 -frames:v 1", media / "tree/Pictures/icon.jpg");
    MakeMedia("-f lavfi -i testsrc=size=320x240:rate=25 -t 3 -c:v mpeg4", media / "tree/Films/clip.mkv");
    for (const std::string folder : {"tree/Data", "backup"})
    {
        media.WriteFile(folder + "/notes.txt", "ten bytes!");
        // tm counts years from 1900 and months from 0, so 120 and 2 mean March 2020. Noon keeps
        // the time well away from either end of the day, and tm_isdst of -1 lets mktime find out
        // whether daylight saving applies.
        std::tm modified{};
        modified.tm_year = 2020 - 1900;
        modified.tm_mon = 2;
        modified.tm_mday = 15;
        modified.tm_hour = 12;
        modified.tm_isdst = -1;
        const utimbuf times{std::mktime(&modified), std::mktime(&modified)};
        // Set after the file is written, since writing would bring the modification time back to
        // now. The date searches rely on this day.
        utime((media / (folder + "/notes.txt")).c_str(), &times);
        std::ofstream(media / (folder + "/disk.img")).close();
        // Growing an empty file gives it a length of 6442450944 bytes without writing them; where
        // the file system supports sparse files it takes almost no disk space.
        std::filesystem::resize_file(media / (folder + "/disk.img"), 6 * GiB);
    }

    // The catalogue lies beside "tree" and "backup", not inside them, so the scans below do not
    // pick it up as one of the units.
    CataloguePath = media / "search.db3";
    std::filesystem::copy_file(TemplatePath(), CataloguePath);
    CSqliteWrapper db;
    db.Open(CataloguePath, false);
    // Box stands in the middle both in the order of adding (Shelf, Box, Attic) and by name (Attic,
    // Box, Shelf). The tests that choose entry 1 of the storage list count on it being Box.
    const int shelf = db.AddStorage("Shelf", "");
    const int box = db.AddStorage("Box", "");
    db.AddStorage("Attic", "");
    db.AddCategory("Archive");
    // Scans one folder into a storage under the given name. The expectation is not fatal, so a
    // failed scan is reported with its path and the setup still goes on to close the database.
    const auto add = [&db](const std::string& path, const wxString& name, int storage) {
        AddRequest request;
        request.Path = path;
        request.Name = name;
        request.StorageId = storage;
        ScanAdd scan(db);
        EXPECT_EQ(scan.Run(request), ScanSucceeded) << path;
    };
    add(media / "tree", "Media", shelf);
    add(media / "backup", "Backup", box);
    // Closed before any test copies the file, so that the copies are made from a finished
    // database.
    db.Close();
}

void SearchDlgTest::TearDownTestSuite()
{
    // Releases the shared folder with the suite instead of leaving it to the destruction of static
    // objects at program exit.
    Media.reset();
}

SearchDlgTest::SearchDlgTest()
{
    const std::string path = Temp / "catalogue.db3";
    // Each test works on a copy in its own folder, so deleting a category in one test cannot
    // change what another one finds.
    std::filesystem::copy_file(CataloguePath, path);
    Document = std::make_unique<CShelvaraDoc>(Window);
    FrameWindow = new wxFrame(nullptr, wxID_ANY, "Search", wxPoint(0, 0), wxSize(800, 600));
    FrameWindow->Show();
    PumpEvents();
    // Reported with ADD_FAILURE because the fatal ASSERT macros return from the function and
    // cannot be used in a constructor. The test body still runs after this failure.
    if (!Document->OpenDocumentFile(path))
        ADD_FAILURE() << "the catalogue did not open";
    PumpEvents();
}

SearchDlgTest::~SearchDlgTest()
{
    // Destroy on a top-level window only schedules the deletion. Pumping events lets it happen
    // now, while the document still exists; only then is the document released.
    FrameWindow->Destroy();
    PumpEvents();
    Document.reset();
}

// Looks the id up in the shared catalogue; the test's copy holds the same ids. An unknown name
// gives no rows, and at(0) then throws and fails the test instead of returning a made-up id.
int SearchDlgTest::StorageId(const wxString& name)
{
    CSqliteWrapper db;
    db.Open(CataloguePath, false);
    const auto rows = QueryRows(db, "SELECT StorageID FROM Storages WHERE StorageName = '" + name + "'");
    db.Close();
    return std::stoi(rows.at(0).at(0));
}

// Table-driven: each case sets controls on a fresh dialog and checks the criteria it gives,
// without running a search. The cases fix the meaning of the special values, such as 0 against -1
// for the storage and null against empty for a text.
TEST_F(SearchDlgTest, ThePagesGiveTheCriteriaTheirControlsShow)
{
    struct Case
    {
        const char* What;
        std::function<void(CBasicSearchTab&, CAdvancedSearchTab&)> Set;
        std::function<void(const SearchCriteria&)> Expect;
    };
    using B = CBasicSearchTab;
    using A = CAdvancedSearchTab;
    // Looked up once and captured by the case that needs it, so the test does not depend on the
    // numbers the database hands out.
    const int box = StorageId("Box");
    const Case cases[] = {
        {"nothing chosen", [](B&, A&) {},
         [](const SearchCriteria& c) {
             EXPECT_EQ(c.Name, "");
             EXPECT_FALSE(c.SizeOn);
             // The relation and the value are filled in even while the criterion is off; only
             // SizeOn tells whether they count. Entry 0 of the relation list gives '<', entry 1
             // '=' and entry 2 '>'.
             EXPECT_EQ(c.SizeRelation, '<');
             EXPECT_EQ(c.Size, 0);
             // 0 means that the storage does not restrict the search. A later case shows -1 for a
             // criterion that is on with nothing chosen, so the two must not be mixed up.
             EXPECT_EQ(c.StorageId, 0);
             EXPECT_FALSE(c.DateOn);
             EXPECT_EQ(c.DateField, 0);
             EXPECT_EQ(c.CategoryId, -1);
             // Null means that the criterion is off. An empty text with its box on is a different
             // value, as the music case below shows.
             EXPECT_TRUE(c.Title.IsNull() && c.Artist.IsNull() && c.Album.IsNull() && c.Year.IsNull() &&
                         c.Genre.IsNull());
             EXPECT_FALSE(c.WidthOn || c.HeightOn || c.DurationOn);
             // Without a media mode no width or duration row applies, so the relation stays a zero
             // character. Once a mode is chosen the relation of its row is read, even with the box
             // off.
             EXPECT_EQ(c.WidthRelation, '\0');
             EXPECT_EQ(c.DurationRelation, '\0');
             EXPECT_EQ(c.Duration, 0);
         }},
        {"5 MBytes, size box off: the value counts only through SizeOn",
         [](B& b, A&) {
             ControlOf<wxSpinCtrl>(b, B::SizeId).SetValue(5);
             // Entry 2 is MBytes, so the value becomes 5 * 1024 * 1024 = 5242880. Entry 3, used in
             // the next case, is GBytes.
             ControlOf<wxChoice>(b, B::SizeUnitId).SetSelection(2);
             ControlOf<wxChoice>(b, B::SizeRelationId).SetSelection(2);
         },
         [](const SearchCriteria& c) {
             EXPECT_FALSE(c.SizeOn);
             EXPECT_EQ(c.SizeRelation, '>');
             EXPECT_EQ(c.Size, 5242880);
         }},
        {"5 GBytes in 64 bits",
         [](B& b, A&) {
             Check(b, B::SizeCheckId, true);
             ControlOf<wxSpinCtrl>(b, B::SizeId).SetValue(5);
             ControlOf<wxChoice>(b, B::SizeUnitId).SetSelection(3);
             ControlOf<wxChoice>(b, B::SizeRelationId).SetSelection(1);
         },
         [](const SearchCriteria& c) {
             EXPECT_TRUE(c.SizeOn);
             EXPECT_EQ(c.SizeRelation, '=');
             EXPECT_EQ(c.Size, 5 * GiB);
         }},
        {"a typed number above the range is taken as the range's top",
         [](B& b, A&) { ControlOf<wxSpinCtrl>(b, B::SizeId).SetValue("5000000000"); },
         [](const SearchCriteria& c) { EXPECT_EQ(c.Size, B::MaxSizeNumber); }},
        {"storage on",
         [](B& b, A&) {
             Check(b, B::StorageCheckId, true);
             // The choice holds an index and the criteria hold a database id, so the expectation
             // compares with the id looked up above and not with 1.
             ControlOf<wxChoice>(b, B::StorageListId).SetSelection(1);
         },
         [box](const SearchCriteria& c) { EXPECT_EQ(c.StorageId, box); }},
        {"storage chosen, box off", [](B& b, A&) { ControlOf<wxChoice>(b, B::StorageListId).SetSelection(1); },
         [](const SearchCriteria& c) { EXPECT_EQ(c.StorageId, 0); }},
        {"storage on, none chosen",
         [](B& b, A&) {
             Check(b, B::StorageCheckId, true);
             // wxNOT_FOUND clears the selection. The search then asks for a storage that does not
             // exist instead of quietly dropping the restriction.
             ControlOf<wxChoice>(b, B::StorageListId).SetSelection(wxNOT_FOUND);
         },
         [](const SearchCriteria& c) { EXPECT_EQ(c.StorageId, -1); }},
        {"modified, between two days",
         [](B& b, A&) {
             Check(b, B::DateCheckId, true);
             ControlOf<wxChoice>(b, B::DateFieldId).SetSelection(2);
             ControlOf<wxDatePickerCtrl>(b, B::DateFromId).SetValue(wxDateTime(15, wxDateTime::Mar, 2020));
             ControlOf<wxDatePickerCtrl>(b, B::DateToId).SetValue(wxDateTime(31, wxDateTime::Dec, 2021));
         },
         [](const SearchCriteria& c) {
             EXPECT_TRUE(c.DateOn);
             EXPECT_EQ(c.DateField, 2);
             // The months differ by one on the two sides: wxDateTime::Mar is 2 and wxDateTime::Dec
             // is 11, while the criteria count from 1 and give 3 and 12.
             EXPECT_EQ(std::make_tuple(c.DateFrom.Year, c.DateFrom.Month, c.DateFrom.Day),
                       std::make_tuple(2020, 3, 15));
             EXPECT_EQ(std::make_tuple(c.DateTo.Year, c.DateTo.Month, c.DateTo.Day), std::make_tuple(2021, 12, 31));
         }},
        {"created", [](B& b, A&) { ControlOf<wxChoice>(b, B::DateFieldId).SetSelection(1); },
         [](const SearchCriteria& c) { EXPECT_EQ(c.DateField, 1); }},
        {"music: empty title and year fields with their boxes on",
         [](B&, A& a) {
             // The mode comes first because the music rows are disabled until it is chosen.
             ChooseMode(a, A::MusicOnlyId);
             Check(a, A::TitleCheckId, true);
             Check(a, A::YearCheckId, true);
             Check(a, A::ArtistCheckId, true);
             Type(a, A::ArtistId, "Aria");
         },
         [](const SearchCriteria& c) {
             EXPECT_EQ(c.CategoryId, BuiltInCategory::Music);
             // The null check is fatal so that the value is read only when there is one. The
             // assertion leaves just this lambda, and the loop goes on with the next case.
             ASSERT_FALSE(c.Title.IsNull());
             EXPECT_EQ(c.Title.GetValue(), "");
             ASSERT_FALSE(c.Year.IsNull());
             // An empty year field whose box is on counts as the number 0, not as null.
             EXPECT_EQ(c.Year.GetValue(), 0);
             EXPECT_EQ(c.Artist.GetValue(), "Aria");
             EXPECT_TRUE(c.Album.IsNull());
         }},
        {"music rows checked, then films: disabled rows give nothing",
         [](B&, A& a) {
             ChooseMode(a, A::MusicOnlyId);
             Check(a, A::TitleCheckId, true);
             Type(a, A::TitleId, "Storm");
             // Changing the mode leaves the title box checked and its text in place, but the row
             // is now disabled. The criteria must look at that as well as at the check box.
             ChooseMode(a, A::FilmsOnlyId);
             Check(a, A::DurationCheckId, true);
             ControlOf<wxChoice>(a, A::DurationRelationId).SetSelection(2);
             // The field takes minutes and the criteria hold seconds: 90 * 60 = 5400.
             Type(a, A::DurationId, "90");
         },
         [](const SearchCriteria& c) {
             EXPECT_EQ(c.CategoryId, BuiltInCategory::Film);
             EXPECT_TRUE(c.Title.IsNull());
             EXPECT_TRUE(c.DurationOn);
             EXPECT_EQ(c.DurationRelation, '>');
             EXPECT_EQ(c.Duration, 5400);
         }},
        {"films, then music again: the music rows as they were",
         [](B&, A& a) {
             ChooseMode(a, A::MusicOnlyId);
             Check(a, A::TitleCheckId, true);
             Type(a, A::TitleId, "Storm");
             ChooseMode(a, A::FilmsOnlyId);
             // Goes through films and back without touching the title row again; its check mark
             // and text must have survived the change of mode.
             ChooseMode(a, A::MusicOnlyId);
         },
         [](const SearchCriteria& c) { EXPECT_EQ(c.Title.GetValue(), "Storm"); }},
        {"a duration whose seconds overflow int",
         [](B&, A& a) {
             ChooseMode(a, A::FilmsOnlyId);
             Check(a, A::DurationCheckId, true);
             // 99999999 minutes are 5999999940 seconds, more than an int can hold. The result must
             // stop at INT_MAX and not wrap to a small or negative number.
             Type(a, A::DurationId, "99999999");
         },
         [](const SearchCriteria& c) { EXPECT_EQ(c.Duration, INT_MAX); }},
        {"pictures: the picture rows, not the film rows",
         [](B&, A& a) {
             ChooseMode(a, A::FilmsOnlyId);
             Check(a, A::FilmWidthCheckId, true);
             // Pictures and films have separate width rows. This value must not reach the picture
             // search below, where the untouched picture row gives width 0, relation '<' and
             // WidthOn false.
             Type(a, A::FilmWidthId, "320");
             ChooseMode(a, A::PicturesOnlyId);
             Check(a, A::PictureHeightCheckId, true);
             ControlOf<wxChoice>(a, A::PictureHeightRelationId).SetSelection(2);
             Type(a, A::PictureHeightId, "100");
         },
         [](const SearchCriteria& c) {
             EXPECT_EQ(c.CategoryId, BuiltInCategory::Picture);
             EXPECT_FALSE(c.WidthOn);
             EXPECT_EQ(c.WidthRelation, '<');
             EXPECT_EQ(c.Width, 0);
             EXPECT_TRUE(c.HeightOn);
             EXPECT_EQ(c.HeightRelation, '>');
             EXPECT_EQ(c.Height, 100);
             EXPECT_FALSE(c.DurationOn);
         }},
        {"a custom category", [](B&, A& a) { ChooseMode(a, A::CustomCategoryId); },
         [](const SearchCriteria& c) { EXPECT_GT(c.CategoryId, BuiltInCategory::Picture); }},
    };
    for (const Case& c : cases)
    {
        // Adds the description of the case to each failure inside the loop; the line number alone
        // would not tell which case it was.
        SCOPED_TRACE(c.What);
        // A new dialog for each case, so that no setting carries over from the one before.
        CSearchDlg dialog(Doc(), &Frame());
        c.Set(dialog.GetBasicPage(), dialog.GetAdvancedPage());
        c.Expect(dialog.GetCriteria());
    }
}

TEST_F(SearchDlgTest, TheControlsOfACriterionAreUsableOnlyWhileItIsOn)
{
    // Checks both directions of the rule: a field is disabled at first, and the click on its box
    // or radio enables it. This depends on the event that the helpers send.
    CSearchDlg dialog(Doc(), &Frame());
    CBasicSearchTab& basic = dialog.GetBasicPage();
    EXPECT_FALSE(basic.FindWindow(CBasicSearchTab::SizeId)->IsEnabled());
    Check(basic, CBasicSearchTab::SizeCheckId, true);
    EXPECT_TRUE(basic.FindWindow(CBasicSearchTab::SizeId)->IsEnabled());
    EXPECT_FALSE(basic.FindWindow(CBasicSearchTab::DateToId)->IsEnabled());
    Check(basic, CBasicSearchTab::DateCheckId, true);
    EXPECT_TRUE(basic.FindWindow(CBasicSearchTab::DateToId)->IsEnabled());
    // The date list is read-only: what it shows is what is searched.
    EXPECT_NE(dynamic_cast<wxChoice*>(basic.FindWindow(CBasicSearchTab::DateFieldId)), nullptr);

    CAdvancedSearchTab& advanced = dialog.GetAdvancedPage();
    EXPECT_FALSE(advanced.FindWindow(CAdvancedSearchTab::TitleId)->IsEnabled());
    ChooseMode(advanced, CAdvancedSearchTab::MusicOnlyId);
    EXPECT_TRUE(advanced.FindWindow(CAdvancedSearchTab::TitleId)->IsEnabled());
    // The film rows stay disabled while the music mode is on, so only one group of media rows is
    // usable at a time.
    EXPECT_FALSE(advanced.FindWindow(CAdvancedSearchTab::DurationId)->IsEnabled());
    EXPECT_TRUE(advanced.FindWindow(CAdvancedSearchTab::CustomCategoryId)->IsEnabled());

    // Without a custom category there is nothing to choose.
    Doc().DeleteCategory(Doc().GetMaxCategoryId());
    // The category just deleted is the custom one, which was added last. A second dialog is made
    // after the deletion because the first one was set up while the category still existed.
    CSearchDlg without(Doc(), &Frame());
    EXPECT_FALSE(without.GetAdvancedPage().FindWindow(CAdvancedSearchTab::CustomCategoryId)->IsEnabled());
}

// The radio finds its category by name. After the rename the row with id 3 still exists, yet the
// music mode gives UnknownCategoryId and an empty result, while films are found as before.
TEST_F(SearchDlgTest, MediaRadiosOfACatalogueWithoutThatCategoryFindNothing)
{
    TestFolder other;
    const std::string path = other / "renamed.db3";
    std::filesystem::copy_file(CataloguePath, path);
    {
        CSqliteWrapper db;
        // The change is made and the database closed again before the document opens the file.
        db.Open(path, false);
        db.Execute("UPDATE Categories SET Name = 'Musik' WHERE CategoryID = 3");
        db.Close();
    }
    ASSERT_TRUE(Doc().OpenDocumentFile(path));
    CSearchDlg dialog(Doc(), &Frame());
    ChooseMode(dialog.GetAdvancedPage(), CAdvancedSearchTab::MusicOnlyId);
    EXPECT_EQ(dialog.GetCriteria().CategoryId, CAdvancedSearchTab::UnknownCategoryId);
    EXPECT_TRUE(Found(dialog).empty());
    ChooseMode(dialog.GetAdvancedPage(), CAdvancedSearchTab::FilmsOnlyId);
    EXPECT_EQ(Found(dialog), std::vector<wxString>{"clip.mkv"});
}

// Uses one dialog for a long run of searches, so each step turns off the criterion of the step
// before it. A box left on would narrow the later results.
TEST_F(SearchDlgTest, SearchFindsByEachCriterionAndEachSearchReplacesTheRows)
{
    using B = CBasicSearchTab;
    using A = CAdvancedSearchTab;
    CSearchDlg dialog(Doc(), &Frame());
    B& basic = dialog.GetBasicPage();
    A& advanced = dialog.GetAdvancedPage();

    // Matching ignores case: "NOTES" finds both files, one in each storage.
    Type(basic, B::NameId, "NOTES");
    EXPECT_EQ(Found(dialog), (std::vector<wxString>{"notes.txt", "notes.txt"}));
    EXPECT_EQ(Column(dialog.GetResults(), CResultsCtrl::TypeColumn), (std::vector<wxString>{"File", "File"}));
    EXPECT_EQ(Column(dialog.GetResults(), CResultsCtrl::CategoryColumn), (std::vector<wxString>{"Data", "Data"}));
    EXPECT_EQ(Column(dialog.GetResults(), CResultsCtrl::SizeColumn), (std::vector<wxString>{"10 bytes", "10 bytes"}));

    Check(basic, B::StorageCheckId, true);
    ControlOf<wxChoice>(basic, B::StorageListId).SetSelection(1);  // Box
    EXPECT_EQ(Found(dialog).size(), 1u);
    // Clearing the box is enough to lift the restriction; Box stays chosen in the list below it.
    Check(basic, B::StorageCheckId, false);

    Type(basic, B::NameId, "no such unit");
    EXPECT_TRUE(Found(dialog).empty());
    EXPECT_EQ(dialog.GetResults().GetItemCount(), 0);

    // Above 5 GBytes: the two images and the folders that hold them.
    Type(basic, B::NameId, "");
    Check(basic, B::SizeCheckId, true);
    ControlOf<wxChoice>(basic, B::SizeRelationId).SetSelection(2);
    ControlOf<wxSpinCtrl>(basic, B::SizeId).SetValue(5);
    ControlOf<wxChoice>(basic, B::SizeUnitId).SetSelection(3);
    EXPECT_EQ(Found(dialog), (std::vector<wxString>{"Backup", "Data", "Media", "disk.img", "disk.img"}));
    Check(basic, B::SizeCheckId, false);

    // One day of modification, the months converted from the pickers.
    Check(basic, B::DateCheckId, true);
    ControlOf<wxChoice>(basic, B::DateFieldId).SetSelection(2);
    ControlOf<wxDatePickerCtrl>(basic, B::DateFromId).SetValue(wxDateTime(15, wxDateTime::Mar, 2020));
    // The same day on both sides must still find the files, although they were modified at noon:
    // both ends of the range are inclusive.
    ControlOf<wxDatePickerCtrl>(basic, B::DateToId).SetValue(wxDateTime(15, wxDateTime::Mar, 2020));
    EXPECT_EQ(Found(dialog), (std::vector<wxString>{"notes.txt", "notes.txt"}));
    // Now the range ends the day before it starts, which finds nothing; the two days are not
    // swapped.
    ControlOf<wxDatePickerCtrl>(basic, B::DateToId).SetValue(wxDateTime(14, wxDateTime::Mar, 2020));
    EXPECT_TRUE(Found(dialog).empty());
    // Everything was added today.
    ControlOf<wxChoice>(basic, B::DateFieldId).SetSelection(0);
    ControlOf<wxDatePickerCtrl>(basic, B::DateFromId).SetValue(wxDateTime::Today());
    ControlOf<wxDatePickerCtrl>(basic, B::DateToId).SetValue(wxDateTime::Today());
    // Six folders (Media, Music, Pictures, Films, Data, Backup) and nine files make 15. The three
    // storages are not among the results.
    EXPECT_EQ(Found(dialog).size(), 15u);
    Check(basic, B::DateCheckId, false);

    // The media fields, on the advanced page; they still count with the basic page showing.
    auto& notebook = ControlOf<wxNotebook>(dialog, CSearchDlg::NotebookId);
    notebook.SetSelection(1);
    ChooseMode(advanced, A::MusicOnlyId);
    EXPECT_EQ(Found(dialog), (std::vector<wxString>{"calm.mp3", "storm.mp3"}));
    Check(advanced, A::GenreCheckId, true);
    Type(advanced, A::GenreId, "rock");
    notebook.SetSelection(0);
    EXPECT_EQ(Found(dialog), std::vector<wxString>{"storm.mp3"});
    // Turned off before the year is set: no file is both rock and from 1999, so leaving it on
    // would give an empty list.
    Check(advanced, A::GenreCheckId, false);
    Check(advanced, A::YearCheckId, true);
    Type(advanced, A::YearId, "1999");
    EXPECT_EQ(Found(dialog), std::vector<wxString>{"calm.mp3"});

    ChooseMode(advanced, A::PicturesOnlyId);
    Check(advanced, A::PictureWidthCheckId, true);
    ControlOf<wxChoice>(advanced, A::PictureWidthRelationId).SetSelection(2);
    // The pictures are 640 and 64 pixels wide, so "more than 100" keeps just the larger one.
    Type(advanced, A::PictureWidthId, "100");
    EXPECT_EQ(Found(dialog), std::vector<wxString>{"sea.jpg"});

    ChooseMode(advanced, A::FilmsOnlyId);
    Check(advanced, A::DurationCheckId, true);
    // The clip lasts 3 seconds and the limit is 60, with the relation still at its first entry,
    // '<'. Switching to '>' below must therefore empty the list.
    Type(advanced, A::DurationId, "1");  // under a minute
    EXPECT_EQ(Found(dialog), std::vector<wxString>{"clip.mkv"});
    ControlOf<wxChoice>(advanced, A::DurationRelationId).SetSelection(2);
    EXPECT_TRUE(Found(dialog).empty());
}

// With the direction after the first click called d, the clicks give: size d, category d, type d,
// type again reversed, name reversed, name again d, name again reversed, and size in the next
// dialog reversed. Adding or removing a click changes every expectation after it.
TEST_F(SearchDlgTest, SortingFlipsOnTheSameColumnAndTheDirectionCarriesOverToTheNextDialog)
{
    CSearchDlg dialog(Doc(), &Frame());
    CResultsCtrl& list = dialog.GetResults();
    dialog.RunSearch();
    // Fatal, because front() and back() below need rows to read.
    ASSERT_EQ(list.GetItemCount(), 15);
    // Find the run's direction: it is shared by every list and never reset.
    ClickHeader(list, CResultsCtrl::SizeColumn);
    // The sizes differ widely, from a few bytes to folders above 6 GiB, so comparing the two ends
    // is enough to tell the direction.
    const bool ascending = list.GetRows().front().Size <= list.GetRows().back().Size;

    // Compares the values behind the rows and not the shown texts, since texts such as "10 bytes"
    // do not sort in the order of the numbers.
    const auto keys = [&list](int column) {
        std::vector<std::int64_t> values;
        for (const UnitRow& row : list.GetRows())
            values.push_back(column == CResultsCtrl::CategoryColumn ? row.CategoryId
                             : column == CResultsCtrl::TypeColumn   ? row.Type
                                                                    : row.Size);
        return values;
    };
    // The falling order is checked by walking backwards for a rising one. Equal neighbours pass
    // both ways, which matters because many rows share a type or category.
    const auto ordered = [](std::vector<std::int64_t> values, bool up) {
        return up ? std::is_sorted(values.begin(), values.end()) : std::is_sorted(values.rbegin(), values.rend());
    };
    EXPECT_TRUE(ordered(keys(CResultsCtrl::SizeColumn), ascending));

    // Another column sorts in the same direction; the same column again flips it.
    for (const int column : {CResultsCtrl::CategoryColumn, CResultsCtrl::TypeColumn})
    {
        ClickHeader(list, column);
        EXPECT_TRUE(ordered(keys(column), ascending)) << column;
    }
    ClickHeader(list, CResultsCtrl::TypeColumn);
    EXPECT_TRUE(ordered(keys(CResultsCtrl::TypeColumn), !ascending));

    ClickHeader(list, CResultsCtrl::NameColumn);
    std::vector<wxString> names = Column(list, CResultsCtrl::NameColumn);
    // The comparison has to be strict: "notes.txt" and "disk.img" appear twice, and a test with
    // "less or equal" would report equal neighbours as unsorted.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [&](const wxString& a, const wxString& b) {
        return !ascending ? a.CmpNoCase(b) < 0 : b.CmpNoCase(a) < 0;
    })) << "the other way now, without regard to case";

    // The selection stays at its index and marks whatever row moved there.
    SelectResult(list, 0);
    // Kept to show that another unit moves to the top. This is sure to happen, because "Backup"
    // and "storm.mp3", the two ends of the name order, each appear once.
    const int before = list.GetSelectedItemId();
    ClickHeader(list, CResultsCtrl::NameColumn);
    EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    EXPECT_NE(list.GetSelectedItemId(), before);
    EXPECT_EQ(list.GetSelectedItemId(), list.GetRows().front().Id);

    // A new dialog starts in the direction the last sort left.
    ClickHeader(list, CResultsCtrl::NameColumn);
    CSearchDlg next(Doc(), &Frame());
    next.RunSearch();
    ClickHeader(next.GetResults(), CResultsCtrl::SizeColumn);
    std::vector<std::int64_t> sizes;
    for (const UnitRow& row : next.GetResults().GetRows())
        sizes.push_back(row.Size);
    EXPECT_TRUE(ordered(sizes, !ascending));
    // Guards the check above: if all sizes were equal, the list would count as sorted in both
    // directions.
    EXPECT_NE(sizes.front(), sizes.back());
}

TEST_F(SearchDlgTest, EnterInAFieldAndOnAResultSearches_AndTheDialogStaysOpen)
{
    // Declared before the dialog, so it outlives it. The simulated keys go to whatever window has
    // the focus, which is why the test waits for the focus before each key.
    const WindowManager desktop;
    CSearchDlg dialog(Doc(), &Frame());
    CResultsCtrl& list = dialog.GetResults();
    auto& name = ControlOf<wxTextCtrl>(dialog.GetBasicPage(), CBasicSearchTab::NameId);
    // Accepts the focus on the window itself or on a direct child, since a control may hand the
    // focus to an inner window. Gives up after three seconds and returns false.
    const auto focusIn = [](wxWindow& window) {
        return PumpEventsUntil([&window] {
            const wxWindow* focus = wxWindow::FindFocus();
            return focus == &window || (focus != nullptr && focus->GetParent() == &window);
        }, std::chrono::seconds(3));
    };
    // Runs the lambda while the dialog is modal and returns the code that ended it.
    const int result = ShowModalAndRun(dialog, [&] {
        name.SetFocus();
        ASSERT_TRUE(focusIn(name));
        name.ChangeValue("storm");
        wxUIActionSimulator().Char(WXK_RETURN);
        // The key press arrives through the event loop, so the result is waited for and not read
        // at once.
        EXPECT_TRUE(PumpEventsUntil([&] { return list.GetItemCount() == 1; }, std::chrono::seconds(3)));
        EXPECT_TRUE(dialog.IsModal());

        // Enter on a selected result searches again with the criteria shown.
        name.ChangeValue("calm");
        // The list still shows the row for "storm" here. Enter on it must search with the new
        // text, not open or browse to the old row.
        SelectResult(list, 0);
        list.SetFocus();
        EXPECT_TRUE(focusIn(list));
        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(PumpEventsUntil([&] { return Column(list, 0) == std::vector<wxString>{"calm.mp3"}; },
                                    std::chrono::seconds(3)));
        EXPECT_TRUE(dialog.IsModal());
        // -1 means that no unit was chosen to browse to.
        EXPECT_EQ(dialog.GetBrowseToId(), -1);
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

// Covers the two kinds of field that the test above leaves out: the spin control and the text
// fields of the advanced page. Both must search on Enter without closing the dialog.
TEST_F(SearchDlgTest, EnterInTheSizeAndMediaFieldsSearchesToo)
{
    const WindowManager desktop;
    CSearchDlg dialog(Doc(), &Frame());
    CBasicSearchTab& basic = dialog.GetBasicPage();
    CAdvancedSearchTab& advanced = dialog.GetAdvancedPage();
    const int result = ShowModalAndRun(dialog, [&] {
        Check(basic, CBasicSearchTab::SizeCheckId, true);
        ControlOf<wxChoice>(basic, CBasicSearchTab::SizeRelationId).SetSelection(2);
        ControlOf<wxChoice>(basic, CBasicSearchTab::SizeUnitId).SetSelection(3);
        auto& size = ControlOf<wxSpinCtrl>(basic, CBasicSearchTab::SizeId);
        size.SetFocus();
        PumpEventsUntil([&] { return wxWindow::FindFocus() == &size; }, std::chrono::seconds(3));
        wxUIActionSimulator keys;
        keys.Text("5");
        keys.Char(WXK_RETURN);
        // Five rows: both disk images and the folders Data, Media and Backup that contain them.
        EXPECT_TRUE(PumpEventsUntil([&] { return dialog.GetResults().GetItemCount() == 5; }, std::chrono::seconds(3)))
            << "the five units above 5 GBytes";
        EXPECT_TRUE(dialog.IsModal());
        // Must go off before the music search, because the MP3 files are far below 5 GBytes.
        Check(basic, CBasicSearchTab::SizeCheckId, false);

        ControlOf<wxNotebook>(dialog, CSearchDlg::NotebookId).SetSelection(1);
        ChooseMode(advanced, CAdvancedSearchTab::MusicOnlyId);
        Check(advanced, CAdvancedSearchTab::AlbumCheckId, true);
        auto& album = ControlOf<wxTextCtrl>(advanced, CAdvancedSearchTab::AlbumId);
        album.SetFocus();
        PumpEventsUntil([&] { return wxWindow::FindFocus() == &album; }, std::chrono::seconds(3));
        // Only storm.mp3 has an album, "Chimera", so part of the name in lower case must find it.
        keys.Text("chim");
        keys.Char(WXK_RETURN);
        EXPECT_TRUE(PumpEventsUntil(
            [&] { return Column(dialog.GetResults(), 0) == std::vector<wxString>{"storm.mp3"}; },
            std::chrono::seconds(3)));
        EXPECT_TRUE(dialog.IsModal());
        ClickButton(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(SearchDlgTest, PropertiesKeepTheDialogOpen_AndBrowseToEndsItWithTheSelectedUnit)
{
    CSearchDlg dialog(Doc(), &Frame());
    CResultsCtrl& list = dialog.GetResults();
    // Sends the menu command straight to the dialog, so the test needs no popup menu and the
    // handler has run when the call returns.
    const auto command = [&dialog](int id) {
        wxCommandEvent choice(wxEVT_MENU, id);
        choice.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(choice);
    };
    // 0 means the properties never opened, 1 that they opened with this dialog as parent, and -1
    // that the parent was another window. Both variables live outside the lambda so they can be
    // checked after the dialog has ended.
    int shownFor = 0;
    int browsed = 0;
    const int result = ShowModalAndRun(dialog, [&] {
        Type(dialog.GetBasicPage(), CBasicSearchTab::NameId, "clip");
        dialog.RunSearch();
        ASSERT_EQ(list.GetItemCount(), 1);
        // Without a selection neither command does anything.
        command(ID_RESULTS_BROWSETO);
        EXPECT_TRUE(dialog.IsModal());

        SelectResult(list, 0);
        browsed = list.GetSelectedItemId();
        // wxTEST_DIALOG runs the command and answers the modal dialog it opens with the lambda's
        // return value; otherwise the test would wait there for a user.
        wxTEST_DIALOG(command(ID_RESULTS_PROPERTIES), ExpectProperties([&](CPropertiesDlg& properties) {
                          shownFor = properties.GetParent() == &dialog ? 1 : -1;
                          return wxID_OK;
                      }));
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(list.GetSelectedItemId(), browsed);
        // This time a row is selected, so the command ends the modal dialog with wxID_OK and
        // leaves the unit's id for the caller.
        command(ID_RESULTS_BROWSETO);
    });
    EXPECT_EQ(shownFor, 1) << "the properties open over the search";
    EXPECT_EQ(result, wxID_OK);
    EXPECT_GT(browsed, 0);
    EXPECT_EQ(dialog.GetBrowseToId(), browsed);
}

TEST_F(SearchDlgTest, TheLayoutFollowsTheClientSize)
{
    CSearchDlg dialog(Doc(), &Frame());
    EXPECT_FALSE(dialog.GetIcons().IsEmpty()) << "the program's icon in the title bar";
    dialog.Show();
    dialog.SetClientSize(1000, 800);
    // A resize may take effect only after the window system has answered, so the test waits for it
    // and then asserts the size the positions depend on.
    PumpEventsUntil([&] { return dialog.GetClientSize() == wxSize(1000, 800); }, std::chrono::seconds(3));
    ASSERT_EQ(dialog.GetClientSize(), wxSize(1000, 800));
    // GetRect is relative to the parent window, so for direct children of the dialog these are
    // client coordinates.
    const auto place = [&dialog](int id) { return dialog.FindWindow(id)->GetRect(); };
    // At 1000 by 800 the notebook and the list leave 10 pixels on each side (10 + 980 = 990). The
    // notebook ends at 360, the list runs from 400 to 750, and the buttons start at 760.
    EXPECT_EQ(place(CSearchDlg::NotebookId), wxRect(10, 10, 980, 350));
    EXPECT_EQ(place(CSearchDlg::ResultsId), wxRect(10, 400, 980, 350));
    EXPECT_EQ(place(CSearchDlg::SearchId).GetPosition(), wxPoint(400, 760));
    EXPECT_EQ(place(wxID_CANCEL).GetPosition(), wxPoint(550, 760));
    dialog.Hide();
}

TEST_F(SearchDlgTest, AtTheSmallestSizeEveryControlIsInView_InEveryLanguage)
{
    // Both rectangles must share one origin, so the control has to be a direct child of the area.
    // The whole control must fit, not just a corner.
    const auto inView = [](const wxWindow& area, const wxWindow& control) {
        return wxRect(area.GetClientSize()).Contains(control.GetRect());
    };
    // The title of the first page shows that the language really took effect; otherwise all three
    // rounds could pass with English texts.
    const std::pair<const char*, wxString> languages[] = {
        {"C", "Basic"}, {"hu_HU.UTF-8", wxString::FromUTF8("Alap")}, {"ru_RU.UTF-8", wxString::FromUTF8("Основной")}};
    for (const auto& [locale, firstPage] : languages)
    {
        // Set before the dialog is made, because its texts are fetched when the controls are
        // created.
        const InterfaceLanguage language(locale);
        CSearchDlg dialog(Doc(), &Frame());
        dialog.Show();
        // Asks for far less than the dialog allows, so that it ends up at its minimum size, which
        // must be at least 400 by 500.
        dialog.SetSize(100, 100);
        PumpEvents();
        EXPECT_GE(dialog.GetSize().x, 400) << locale;
        EXPECT_GE(dialog.GetSize().y, 500) << locale;
        auto& notebook = ControlOf<wxNotebook>(dialog, CSearchDlg::NotebookId);
        EXPECT_EQ(notebook.GetPageText(0), firstPage);
        for (size_t index = 0; index < notebook.GetPageCount(); ++index)
        {
            // Each page is shown and given time for its layout before its controls are measured.
            notebook.SetSelection(index);
            PumpEvents();
            const wxWindow& page = *notebook.GetPage(index);
            for (const wxWindow* control : page.GetChildren())
                EXPECT_TRUE(inView(page, *control))
                    << locale << ": control " << control->GetId() << " " << control->GetLabel() << " of page " << index;
        }
        for (const int id :
             {int(CSearchDlg::NotebookId), int(CSearchDlg::ResultsId), int(CSearchDlg::SearchId), int(wxID_CANCEL)})
            EXPECT_TRUE(inView(dialog, *dialog.FindWindow(id))) << locale << ": control " << id;
        dialog.Hide();
    }
}

// Needs no fixture, as the function is static. 4 and -1 are the values just outside the known
// range of 0 to 3, and both give "Error" instead of reading past the known texts.
TEST(ResultsCtrl, TheTypeTextsAreEnglishAndAnUnknownTypeIsAnError)
{
    const std::pair<int, const char*> cases[] = {{0, "Storage"}, {1, "Disc"},  {2, "Folder"},
                                                 {3, "File"},    {4, "Error"}, {-1, "Error"}};
    for (const auto& [type, text] : cases)
        EXPECT_EQ(CResultsCtrl::UnitTypeText(type), text) << type;
}
