/*
 * Checks the properties dialog against a test catalogue: which pages it shows, how values are
 * formatted, which fields can be edited and what saving writes or refuses. The tests first adjust
 * rows behind the document, then build a dialog for a unit or storage id, then read or fill its
 * windows by id through small helpers. Page 0 is the page for the kind of record; page 1, where
 * there is one, is the media page. Most tests call SaveChanges on a dialog that is not shown,
 * while the last one runs the dialog modally to cover the buttons, the keyboard and page
 * switching. Expected results are compared with the window texts or with a fresh query of the
 * database, so changed rows must be in place before the dialog is built.
 */
#include "DocumentDialogsFixture.h"

#include "dialogs/AudioInfoTab.h"
#include "dialogs/DiscInfoTab.h"
#include "dialogs/FileInfoTab.h"
#include "dialogs/FilmInfoTab.h"
#include "dialogs/FolderInfoTab.h"
#include "dialogs/PictureInfoTab.h"
#include "dialogs/PropertiesDlg.h"
#include "dialogs/StorageInfoTab.h"

#include <functional>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

namespace
{
using Texts = std::vector<wxString>;

Texts Tabs(CPropertiesDlg& dialog)
{
    Texts tabs;
    for (size_t page = 0; page < dialog.GetNotebook().GetPageCount(); ++page)
        tabs.push_back(dialog.GetNotebook().GetPageText(page));
    return tabs;
}

// The page index must be below the page count, because the result is dereferenced at once. Tests
// that want page 1 check the count or the tab list first.
wxWindow& Page(CPropertiesDlg& dialog, size_t page)
{
    return *dialog.GetNotebook().GetPage(page);
}

/// The text a value window shows: a static text's label, an edit's value.
wxString Shown(wxWindow& page, int id)
{
    // FindWindow searches the page's descendants too, so a value may sit inside nested panels.
    wxWindow* window = page.FindWindow(id);
    // GetLabelText gives the label with mnemonics removed: an escaped "&&" comes back as "&",
    // while a lone "&" would vanish. Texts such as "A&B" therefore match only if the ampersand
    // survives being displayed.
    if (auto* text = dynamic_cast<wxStaticText*>(window))
        return text->GetLabelText();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        return edit->GetValue();
    // The failure is recorded but the test runs on. The returned text is deliberately not empty,
    // so a window that is not found can't be counted as a blank value.
    ADD_FAILURE() << "no value window " << id;
    return "(none)";
}

// The id must belong to a text control on this page, since the cast result is dereferenced
// unchecked. Use Shown where the value may be a static text.
wxTextCtrl& Edit(wxWindow& page, int id)
{
    return *dynamic_cast<wxTextCtrl*>(page.FindWindow(id));
}

bool HasIcon(wxWindow& page, int id)
{
    // A bitmap control without a valid image counts as no icon, just like an absent control.
    auto* icon = dynamic_cast<wxStaticBitmap*>(page.FindWindow(id));
    return icon != nullptr && icon->GetBitmap().IsOk();
}

class PropertiesDlgTest : public DocumentDialogsTest
{
protected:
    void SetCategory(const wxString& unit, int categoryId)
    {
        ChangeBehindTheDocument(
            wxString::Format("UPDATE Units SET CategoryID = %d WHERE UnitID = %d", categoryId, Id(unit)));
    }
    // Reads one value straight from the database, so it shows what was saved and not what a window
    // holds. The row must exist, as the first cell of the first row is taken. The column may be an
    // SQL expression, and a NULL is expected back as the text "NULL".
    wxString Stored(const wxString& column, const wxString& table, const wxString& key, int id)
    {
        return Query(wxString::Format("SELECT %s FROM %s WHERE %s = %d", column, table, key, id))[0][0];
    }

    /// The media page of each unit shows each text in the window of its id.
    using MediaTexts = std::vector<std::pair<const char*, std::vector<std::pair<int, wxString>>>>;
    void ExpectMediaPages(const MediaTexts& units)
    {
        for (const auto& [unit, texts] : units)
        {
            CPropertiesDlg dialog(Id(unit), false, Doc(), &Frame());
            // Page 1 is read next, so a wrong page count has to stop here. ASSERT returns from
            // this helper alone: the remaining units are skipped, but the calling test continues.
            ASSERT_EQ(dialog.GetNotebook().GetPageCount(), 2u) << unit;
            for (const auto& [id, text] : texts)
                EXPECT_EQ(Shown(Page(dialog, 1), id), text) << unit << " " << id;
        }
    }
};
}

TEST_F(PropertiesDlgTest, Pages_FollowTheKindAndTheExactCategoryName)
{
    // Gives a folder a media category, to show that the category adds a media page to folders as
    // well as files. The page stays blank in that case.
    SetCategory("Projects", BuiltInCategory::Film);
    // The custom category's name differs from the built-in one in letter case, and the file must
    // get no media page from it.
    SetCategory("plan.doc", MusicCategory);
    // The members Id and Tabs share their names with the fixture's Id() and the helper Tabs().
    // Outside the struct the plain names still mean the functions, so both can be used in the
    // table and the loop.
    struct Case
    {
        const char* What;
        int Id;
        bool IsStorage;
        Texts Tabs;
        bool Icon;
        bool MediaEmpty;  ///< the media page shows no value
    };
    const Case cases[] = {
        {"storage", Shelf, true, {"Storage Info"}, false, true},
        {"disc in Data", Id("Holiday"), false, {"Disc Info"}, true, true},
        {"folder in Data", Id("Photos"), false, {"Folder Info"}, true, true},
        {"folder in Film", Id("Projects"), false, {"Folder Info", "Film Info"}, true, true},
        {"music file", Id("song.mp3"), false, {"File Info", "Audio Info"}, true, false},
        {"music file without a music row", Id("track.flac"), false, {"File Info", "Audio Info"}, true, true},
        {"film file", Id("clip.mkv"), false, {"File Info", "Film Info"}, true, false},
        {"picture file", Id("sea.jpg"), false, {"File Info", "Picture Info"}, true, false},
        {"file in the custom category \"music\"", Id("plan.doc"), false, {"File Info"}, false, true},
    };
    const std::vector<int> mediaIds = {CAudioInfoTab::TitleId,        CAudioInfoTab::TrackNumberId,
                                       CAudioInfoTab::ArtistId,       CAudioInfoTab::AlbumId,
                                       CAudioInfoTab::YearId,         CAudioInfoTab::GenreId,
                                       CAudioInfoTab::DurationId,     CAudioInfoTab::BitrateId,
                                       CAudioInfoTab::SamplingRateId, CAudioInfoTab::ChannelsId};
    for (const Case& c : cases)
    {
        CPropertiesDlg dialog(c.Id, c.IsStorage, Doc(), &Frame());
        EXPECT_EQ(Tabs(dialog), c.Tabs) << c.What;
        EXPECT_EQ(dialog.GetParent(), &Frame());
        // The icon is looked up with the disc page's id on disc, folder and file pages alike, so
        // these pages must keep one common icon id. Storage pages are left out of the check.
        if (!c.IsStorage)
        {
            EXPECT_EQ(HasIcon(Page(dialog, 0), CDiscInfoTab::IconId), c.Icon) << c.What;
        }
        // With a single tab there is no page 1 to read, so MediaEmpty has no effect for these
        // cases.
        if (c.Tabs.size() < 2)
            continue;
        const wxString media = c.Tabs[1];
        const std::vector<int> ids =
            media == "Audio Info" ? mediaIds
            : media == "Film Info"
                ? std::vector<int>{CFilmInfoTab::DurationId, CFilmInfoTab::WidthId, CFilmInfoTab::HeightId,
                                   CFilmInfoTab::BitrateId, CFilmInfoTab::CodecId}
                : std::vector<int>{CPictureInfoTab::WidthId, CPictureInfoTab::HeightId,
                                   CPictureInfoTab::HorizontalResolutionId, CPictureInfoTab::VerticalResolutionId,
                                   CPictureInfoTab::ColorDepthId};
        // Counts the blank values, each true adding 1. A page must be wholly blank or wholly
        // filled: track.flac needs 10 of 10 blank and song.mp3 needs 0, so a partly filled page
        // fails either way.
        int empty = 0;
        for (int id : ids)
            empty += Shown(Page(dialog, 1), id).empty();
        EXPECT_EQ(empty, c.MediaEmpty ? static_cast<int>(ids.size()) : 0) << c.What;
    }
}

TEST_F(PropertiesDlgTest, MediaPages_ShowTheStoredValues)
{
    // The same stored length reads differently by page: 725 seconds is 12 * 60 + 5, shown as
    // "00:12:05 (725 seconds)" for audio and "00:12:05" for film. The Cyrillic texts are wide
    // literals, so they don't depend on the narrow character encoding.
    ExpectMediaPages({
        {"song.mp3",
         {{CAudioInfoTab::TrackNumberId, "7"},
          {CAudioInfoTab::TitleId, L"Штиль"},
          {CAudioInfoTab::ArtistId, L"Ария"},
          {CAudioInfoTab::AlbumId, L"Химера"},
          {CAudioInfoTab::YearId, "2001"},
          {CAudioInfoTab::GenreId, "Rock"},
          {CAudioInfoTab::DurationId, "00:12:05 (725 seconds)"},
          {CAudioInfoTab::BitrateId, "192 kbit/s"},
          {CAudioInfoTab::SamplingRateId, "44100 Hz"},
          {CAudioInfoTab::ChannelsId, "2 (stereo)"}}},
        {"clip.mkv",
         {{CFilmInfoTab::DurationId, "00:12:05"},
          {CFilmInfoTab::WidthId, "1280"},
          {CFilmInfoTab::HeightId, "720"},
          {CFilmInfoTab::BitrateId, "2500 kbit/s"},
          {CFilmInfoTab::CodecId, "AVC"}}},
        {"sea.jpg",
         {{CPictureInfoTab::WidthId, "1024 px"},
          {CPictureInfoTab::HeightId, "768 px"},
          {CPictureInfoTab::HorizontalResolutionId, "96 DPI"},
          {CPictureInfoTab::VerticalResolutionId, "96 DPI"},
          {CPictureInfoTab::ColorDepthId, "24 bit"}}},
    });
}

TEST_F(PropertiesDlgTest, MediaPages_ShowNumbersBeyond32BitsWhole)
{
    // Numbers that a catalogue may hold, though no reader makes them.
    const auto store = [this](const wxString& table, const wxString& values, const wxString& unit) {
        // The key column is the table name plus "ID", such as FilmInfoID, and is matched with the
        // unit's UnitInfoID. The helper therefore works just for tables that follow this naming.
        ChangeBehindTheDocument(
            wxString::Format("UPDATE %s SET %s WHERE %sID = (SELECT UnitInfoID FROM Units WHERE UnitID = %d)", table,
                             values, table, Id(unit)));
    };
    // Covers both ends of the signed 64-bit range. 4294967296 is 2^32, which would become 0 if cut
    // to 32 bits.
    store("FilmInfo",
          "Width = 9223372036854775807, Height = 4294967296, Duration = 21474836470, "
          "Bitrate = -9223372036854775808",
          "clip.mkv");
    // 4294967298 is 2^32 + 2. Cut to 32 bits it would be 2 and read "2 (stereo)", so the expected
    // text without a word shows that the whole number is compared.
    store("MusicInfo", "SamplingRate = 4294967295, Year = 2147483648, ChannelsNumber = 4294967298", "song.mp3");
    store("PictureInfo", "Width = 4294967295", "sea.jpg");
    // 21474836470 seconds is 5965232 * 3600 + 1270, and 1270 is 21 * 60 + 10, hence
    // "5965232:21:10". The hours are neither wrapped nor limited to two digits. The channel text
    // keeps a trailing space when no word follows the number.
    ExpectMediaPages({
        {"clip.mkv",
         {{CFilmInfoTab::WidthId, "9223372036854775807"},
          {CFilmInfoTab::HeightId, "4294967296"},
          {CFilmInfoTab::DurationId, "5965232:21:10"},
          {CFilmInfoTab::BitrateId, "-9223372036854775808 kbit/s"}}},
        {"song.mp3",
         {{CAudioInfoTab::SamplingRateId, "4294967295 Hz"},
          {CAudioInfoTab::YearId, "2147483648"},
          {CAudioInfoTab::ChannelsId, "4294967298 "}}},
        {"sea.jpg", {{CPictureInfoTab::WidthId, "4294967295 px"}}},
    });
}

TEST_F(PropertiesDlgTest, MediaTexts_FormatEveryValue)
{
    // Each page made, filled by one setter and created, as the dialog does it.
    struct Case
    {
        // Builds a filled page under the given parent; the caller has to destroy it.
        std::function<wxPanel*(wxWindow*)> Page;
        int Id;
        wxString Text;
    };
    // The setter is captured by value because the returned lambda runs later, in the loop, when
    // this function's parameter is gone.
    const auto audio = [](std::function<void(CAudioInfoTab&)> set) {
        return [set](wxWindow* parent) -> wxPanel* {
            auto* page = new CAudioInfoTab;
            set(*page);
            // Filling comes before Create, so the setters must work while the page has no window
            // yet, and Create must show what they stored.
            page->Create(parent);
            return page;
        };
    };
    const auto film = [](std::function<void(CFilmInfoTab&)> set) {
        return [set](wxWindow* parent) -> wxPanel* {
            auto* page = new CFilmInfoTab;
            set(*page);
            page->Create(parent);
            return page;
        };
    };
    // A zero and a value never set are different: SetDuration(0) gives "00:00:00 (0 seconds)", an
    // untouched page gives an empty text. For film, 100 * 3600 + 61 seconds becomes "100:01:01",
    // with hours running past two digits.
    const Case cases[] = {
        {audio([](CAudioInfoTab& p) { p.SetDuration(725); }), CAudioInfoTab::DurationId, "00:12:05 (725 seconds)"},
        {audio([](CAudioInfoTab& p) { p.SetDuration(0); }), CAudioInfoTab::DurationId, "00:00:00 (0 seconds)"},
        {audio([](CAudioInfoTab& p) { p.SetChannels(1); }), CAudioInfoTab::ChannelsId, "1 (mono)"},
        {audio([](CAudioInfoTab& p) { p.SetChannels(2); }), CAudioInfoTab::ChannelsId, "2 (stereo)"},
        {audio([](CAudioInfoTab& p) { p.SetChannels(6); }), CAudioInfoTab::ChannelsId, "6 "},
        {audio([](CAudioInfoTab& p) { p.SetTitle("Rock & Roll"); }), CAudioInfoTab::TitleId, "Rock & Roll"},
        {audio([](CAudioInfoTab&) {}), CAudioInfoTab::DurationId, ""},
        {audio([](CAudioInfoTab&) {}), CAudioInfoTab::TrackNumberId, ""},
        {film([](CFilmInfoTab& p) { p.SetDuration(725); }), CFilmInfoTab::DurationId, "00:12:05"},
        {film([](CFilmInfoTab& p) { p.SetDuration(100 * 3600 + 61); }), CFilmInfoTab::DurationId, "100:01:01"},
        {film([](CFilmInfoTab&) {}), CFilmInfoTab::DurationId, ""},
        {film([](CFilmInfoTab&) {}), CFilmInfoTab::WidthId, ""},
    };
    for (const Case& c : cases)
    {
        wxPanel* page = c.Page(&Frame());
        EXPECT_EQ(Shown(*page, c.Id), c.Text);
        // The page is a child of the shared frame, so without this the pages would pile up there
        // until the frame itself goes.
        page->Destroy();
    }
}

TEST_F(PropertiesDlgTest, KindPages_ShowTheRecordAsStored)
{
    // The ampersand must be shown as text and not be taken for a mnemonic mark.
    ChangeBehindTheDocument(wxString::Format(
        "UPDATE DiscInfo SET Label = 'A&B' WHERE DiscInfoID = (SELECT DiscInfoID FROM Units WHERE UnitID = %d)",
        Id("Holiday")));
    // 5000000000 is above the unsigned 32-bit limit of 4294967295, so a narrower count would show
    // another number.
    ChangeBehindTheDocument("UPDATE Storages SET DiscsNumber = 5000000000 WHERE StorageName = 'Box'");
    // A stored zero must show as "0", not as a blank.
    ChangeBehindTheDocument("UPDATE Storages SET DiscsNumber = 0 WHERE StorageName = 'Attic'");
    ChangeBehindTheDocument(wxString::Format("UPDATE Units SET UnitNotes = 'first line\nsecond line' WHERE UnitID = %d",
                                             Id("sea.jpg")));
    // Values lists just the windows to check, so a case such as Box can test a single field.
    struct Case
    {
        int Id;
        bool IsStorage;
        std::vector<std::pair<int, wxString>> Values;
    };
    // Sizes below a kilobyte are expected in whole bytes, larger ones with two decimals and a
    // unit.
    const Case cases[] = {
        {Shelf,
         true,
         {{CStorageInfoTab::NameId, "Shelf"},
          {CStorageInfoTab::NotesId, "top shelf"},
          {CStorageInfoTab::DiscsId, "1"},
          {CStorageInfoTab::FoldersId, "2"},
          {CStorageInfoTab::FilesId, "4"},
          {CStorageInfoTab::SizeId, "1.51 KB"}}},
        {Box, true, {{CStorageInfoTab::DiscsId, "5000000000"}}},
        {Attic, true, {{CStorageInfoTab::DiscsId, "0"}, {CStorageInfoTab::SizeId, "0 bytes"}}},
        {Id("Holiday"),
         false,
         {{CDiscInfoTab::NameId, "Holiday"},
          {CDiscInfoTab::LabelId, "A&B"},
          {CDiscInfoTab::SerialNumberId, "1234"},
          {CDiscInfoTab::FoldersId, "1"},
          {CDiscInfoTab::FilesId, "3"},
          {CDiscInfoTab::SizeId, "700.00 MB"}}},
        {Id("Photos"),
         false,
         {{CFolderInfoTab::NameId, "Photos"},
          {CFolderInfoTab::FoldersId, "0"},
          {CFolderInfoTab::FilesId, "1"},
          {CFolderInfoTab::SizeId, "200 bytes"}}},
        {Id("sea.jpg"),
         false,
         {{CFileInfoTab::NameId, "sea.jpg"},
          {CFileInfoTab::NotesId, "first line\nsecond line"},
          {CFileInfoTab::SizeId, "200 bytes"}}},
    };
    for (const Case& c : cases)
    {
        CPropertiesDlg dialog(c.Id, c.IsStorage, Doc(), &Frame());
        for (const auto& [id, text] : c.Values)
            EXPECT_EQ(Shown(Page(dialog, 0), id), text) << c.Id << " " << id;
    }

    // Dates as stored.
    const auto dates = Query(wxString::Format(
        "SELECT DateCreated, DateModified, DateAdded FROM Units WHERE UnitID = %d", Id("sea.jpg")))[0];
    // The three dates must appear exactly as the text the query returned, with no reformatting for
    // the locale.
    CPropertiesDlg file(Id("sea.jpg"), false, Doc(), &Frame());
    EXPECT_EQ(Shown(Page(file, 0), CFileInfoTab::DateCreatedId), dates[0]);
    EXPECT_EQ(Shown(Page(file, 0), CFileInfoTab::DateModifiedId), dates[1]);
    EXPECT_EQ(Shown(Page(file, 0), CFileInfoTab::DateAddedId), dates[2]);
}

TEST_F(PropertiesDlgTest, Names_OfStoragesAndDiscsAreEditable_OfFoldersAndFilesReadOnlyWithTheWholeNameAsTooltip)
{
    // The name is pasted into the SQL between single quotes, so it must not contain one.
    const wxString longName = "a file whose name is far longer than the field that shows it on the page.txt";
    ChangeBehindTheDocument(wxString::Format("UPDATE Units SET UnitName = '%s' WHERE UnitID = %d", longName, Id("sea.jpg")));
    struct Case
    {
        int Id;
        bool IsStorage;
        int NameId;
        bool Editable;
        wxString Name;
    };
    const Case cases[] = {
        {Shelf, true, CStorageInfoTab::NameId, true, "Shelf"},
        {Id("Holiday"), false, CDiscInfoTab::NameId, true, "Holiday"},
        {Id("Photos"), false, CFolderInfoTab::NameId, false, "Photos"},
        {Id("sea.jpg"), false, CFileInfoTab::NameId, false, longName},
    };
    for (const Case& c : cases)
    {
        CPropertiesDlg dialog(c.Id, c.IsStorage, Doc(), &Frame());
        wxTextCtrl& name = Edit(Page(dialog, 0), c.NameId);
        EXPECT_EQ(name.GetValue(), c.Name);
        EXPECT_EQ(name.IsEditable(), c.Editable) << c.Name;
        // A read-only name is also skipped when moving through the fields with the keyboard.
        EXPECT_EQ(name.AcceptsFocusFromKeyboard(), c.Editable) << c.Name;
        if (!c.Editable)
        {
            // The next line dereferences the tooltip, so the test must stop here if there is none.
            ASSERT_NE(name.GetToolTip(), nullptr);
            EXPECT_EQ(name.GetToolTip()->GetTip(), c.Name);
            EXPECT_EQ(name.GetInsertionPoint(), 0) << "the start of the name shows";
        }
    }
}

TEST_F(PropertiesDlgTest, StorageOk_RefusesAnEmptyOrTakenName_ComparedExactly)
{
    UnexpectedDialogs unexpected;
    struct Case
    {
        const char* What;
        int Storage;
        wxString Name;
        wxString Notes;
        wxString Message;  ///< the refusal; empty when accepted
    };
    // The cases run in order on one database and build on each other. Shelf becomes "shelf", then
    // Box becomes "Crate", which lets Attic take "Box" and makes "Crate" a refused name for the
    // first storage. Last, Attic goes from "Box" to " Box ", blanks kept. Reordering the rows
    // changes the expected results.
    const Case cases[] = {
        {"unchanged", Shelf, "Shelf", "top shelf", ""},
        {"another storage's name", Shelf, "Box", "changed notes",
         "Storage with name \"Box\" is already exists. Please choose another name."},
        {"empty", Shelf, "", "changed notes", "Please set storage name."},
        {"only the case changed", Shelf, "shelf", "top shelf", ""},
        {"renamed", Box, "Crate", "", ""},
        {"the name freed by the rename", Attic, "Box", "under the roof", ""},
        {"the name the rename took", Shelf, "Crate", "",
         "Storage with name \"Crate\" is already exists. Please choose another name."},
        {"a name with blanks around it", Attic, " Box ", "", ""},
    };
    for (const Case& c : cases)
    {
        // The snapshot takes in the whole table, so a refused save is also shown to leave the
        // other storages alone.
        const auto before = Query("SELECT StorageID, StorageName, StorageNotes FROM Storages ORDER BY StorageID");
        CPropertiesDlg dialog(c.Storage, true, Doc(), &Frame());
        Edit(Page(dialog, 0), CStorageInfoTab::NameId).SetValue(c.Name);
        Edit(Page(dialog, 0), CStorageInfoTab::NotesId).SetValue(c.Notes);
        if (!c.Message.empty())
        {
            ShownMessage shown;
            // Starts as true so that the check below passes only if SaveChanges really ran and
            // returned false.
            bool saved = true;
            // The call and its assignment run inside the macro, which answers the message box with
            // OK; otherwise the box would wait for a user.
            wxTEST_DIALOG(saved = dialog.SaveChanges(), ExpectMessageBox(wxID_OK, &shown));
            EXPECT_FALSE(saved) << c.What;
            EXPECT_EQ(shown.Text, c.Message) << c.What;
            EXPECT_TRUE(shown.Style & wxICON_EXCLAMATION) << c.What;
            EXPECT_EQ(Query("SELECT StorageID, StorageName, StorageNotes FROM Storages ORDER BY StorageID"), before)
                << c.What << ": nothing is saved";
            EXPECT_EQ(Edit(Page(dialog, 0), CStorageInfoTab::NameId).GetValue(), c.Name) << "the input stays";
            continue;
        }
        // Earlier cases may already have modified the document, so the flag is compared with its
        // value just before the save and not with false.
        const bool wasModified = Doc().IsModified();
        EXPECT_TRUE(dialog.SaveChanges()) << c.What;
        EXPECT_EQ(Stored("StorageName", "Storages", "StorageID", c.Storage), c.Name) << c.What;
        // Empty notes may be stored as NULL, which would read as the text "NULL"; IFNULL makes
        // both forms compare equal to an empty text.
        EXPECT_EQ(Stored("IFNULL(StorageNotes, '')", "Storages", "StorageID", c.Storage), c.Notes) << c.What;
        // Matches just the first case. The "shelf" case differs in the name's letter case, so it
        // counts as a real change.
        if (c.Name == "Shelf" && c.Notes == "top shelf")
        {
            EXPECT_EQ(Doc().IsModified(), wasModified) << "an unchanged storage is not written";
        }
    }
}

TEST_F(PropertiesDlgTest, UnitOk_RenamesADiscAndSavesDescriptions_AndRefusesAnEmptyDiscName)
{
    UnexpectedDialogs unexpected;
    {
        CPropertiesDlg dialog(Id("Holiday"), false, Doc(), &Frame());
        Edit(Page(dialog, 0), CDiscInfoTab::NameId).SetValue("");
        // The notes are changed together with the bad name, to prove that the name is checked
        // before anything is written.
        Edit(Page(dialog, 0), CDiscInfoTab::NotesId).SetValue("new notes");
        ShownMessage shown;
        bool saved = true;
        wxTEST_DIALOG(saved = dialog.SaveChanges(), ExpectMessageBox(wxID_OK, &shown));
        EXPECT_FALSE(saved);
        EXPECT_EQ(shown.Text, "Please set disc name.");
        EXPECT_TRUE(shown.Style & wxICON_EXCLAMATION);
        EXPECT_EQ(Stored("UnitName", "Units", "UnitID", Id("Holiday")), "Holiday");
        EXPECT_EQ(Stored("UnitNotes", "Units", "UnitID", Id("Holiday")), "NULL") << "not even the description";
    }
    struct Case
    {
        const char* Unit;
        int NameId;  ///< 0: the name cannot change
        int NotesId;
        wxString Name;
    };
    // Disc names, unlike storage names, need not be unique.
    const Case cases[] = {
        {"Holiday", CDiscInfoTab::NameId, CDiscInfoTab::NotesId, "Music"},  // another disc's name is fine
        {"Photos", 0, CFolderInfoTab::NotesId, "Photos"},
        {"sea.jpg", 0, CFileInfoTab::NotesId, "sea.jpg"},
    };
    for (const Case& c : cases)
    {
        CPropertiesDlg dialog(Id(c.Unit), false, Doc(), &Frame());
        // Folder and file names are read-only on their pages, so only the notes are filled in, and
        // the name must come through the save unchanged.
        if (c.NameId != 0)
            Edit(Page(dialog, 0), c.NameId).SetValue(c.Name);
        Edit(Page(dialog, 0), c.NotesId).SetValue("line 1\nline 2");
        EXPECT_TRUE(dialog.SaveChanges()) << c.Unit;
        // Id is asked for "Holiday" after that disc has become "Music", so it must go on giving
        // the same unit for the name the test data started with.
        EXPECT_EQ(Stored("UnitName", "Units", "UnitID", Id(c.Unit)), c.Name) << c.Unit;
        EXPECT_EQ(Stored("UnitNotes", "Units", "UnitID", Id(c.Unit)), "line 1\nline 2") << c.Unit;
    }
}

TEST_F(PropertiesDlgTest, ShownDialog_OkRefusalStaysOpen_EscapeInTheDescriptionCancels_TabsSwitchPages)
{
    CPropertiesDlg refused(Id("Holiday"), false, Doc(), &Frame());
    // The lambda runs while the dialog is modal, and the return value is the code the dialog
    // closed with.
    const int refusedResult = ShowModalAndRun(refused, [&] {
        Edit(Page(refused, 0), CDiscInfoTab::NameId).SetValue("");
        // The refusal's message box opens inside the click, so the expectation has to wrap the
        // click itself.
        wxTEST_DIALOG(ClickButton(refused, wxID_OK), ExpectMessageBox(wxID_OK));
        EXPECT_TRUE(refused.IsModal()) << "the dialog stays open";
        Edit(Page(refused, 0), CDiscInfoTab::NameId).SetValue("Holiday 2");
        // This click has no message box expectation around it: with a valid name the dialog should
        // save and close without asking. That is what ends the modal run with wxID_OK.
        ClickButton(refused, wxID_OK);
    });
    EXPECT_EQ(refusedResult, wxID_OK);
    EXPECT_EQ(Stored("UnitName", "Units", "UnitID", Id("Holiday")), "Holiday 2");

    CPropertiesDlg escaped(Id("song.mp3"), false, Doc(), &Frame());
    const int escapedResult = ShowModalAndRun(escaped, [&] {
        wxTextCtrl& notes = Edit(Page(escaped, 0), CFileInfoTab::NotesId);
        // Gives the cancel something to discard; the final query would prove nothing if the notes
        // were untouched.
        notes.SetValue("typed");
        escaped.GetNotebook().SetSelection(1);
        // Lets pending events be handled before the visibility of the two pages is checked.
        PumpEvents();
        EXPECT_FALSE(Page(escaped, 0).IsShown());
        EXPECT_TRUE(Page(escaped, 1).IsShown());
        escaped.GetNotebook().SetSelection(0);
        PumpEvents();
        EXPECT_TRUE(Page(escaped, 0).IsShown());
        EXPECT_FALSE(Page(escaped, 1).IsShown());
        // The description must be on the visible page and hold the focus before the key is sent,
        // which is why page 0 was selected again. Escape pressed inside the edit has to reach the
        // dialog and close it.
        notes.SetFocus();
        PressKey(notes, WXK_ESCAPE);
    });
    EXPECT_EQ(escapedResult, wxID_CANCEL);
    // The typed notes were dropped: the column is still NULL, as it was before the dialog opened.
    EXPECT_EQ(Stored("UnitNotes", "Units", "UnitID", Id("song.mp3")), "NULL");
}
