/*
 * Runs CSqliteWrapper's Search and FindSameDiscs against small catalogues built in each test. A
 * test adds units, starts from the criteria of Everything, switches on the filters it is about and
 * compares the sorted names from Found. The cases centre on the edges: wildcards and quotes in the
 * text, sizes beyond 32 bits, the first and last second of a date range, and criteria that do not
 * apply to the chosen category.
 */
#include "CatalogueFixture.h"

#include <algorithm>

namespace
{
class Search : public CatalogueTest
{
protected:
    // Adding storages in the constructor relies on the base class having opened Db in its own
    // constructor; a catalogue opened in SetUp would come too late.
    Search()
    {
        A = Db.AddStorage("A", "");
        B = Db.AddStorage("B", "");
    }

    /// Adds a file at the top level of storage A (or the given storage) with its dates.
    int AddFile(const wxString& name, int64_t size = 1, int category = BuiltInCategory::Data,
                const CNullable<int>& info = {}, const DateTime& created = {}, const DateTime& modified = {},
                int storage = 0)
    {
        // 0 stands for storage A, because a default argument cannot name a non-static member.
        return Db.AddUnit(UnitType::File, name, "", category, storage != 0 ? storage : A, 0, info, size, created,
                          modified, 0, true);
    }

    /// The names found, sorted.
    std::vector<wxString> Found(const SearchCriteria& criteria)
    {
        std::vector<wxString> names;
        for (const UnitRow& row : Db.Search(criteria))
            names.push_back(row.Name);
        // Sorting frees the expected lists from the order in which Search returns its rows.
        std::sort(names.begin(), names.end());
        return names;
    }

    // A CategoryId of -1 sets no category limit. Other negative numbers do not do this: -2 finds
    // nothing in the category test.
    static SearchCriteria Everything()
    {
        SearchCriteria criteria;
        criteria.CategoryId = -1;
        return criteria;
    }

    int A = 0;
    int B = 0;
};

using Names = std::vector<wxString>;
}

TEST_F(Search, CriteriaWithNothingSetFindEveryUnit)
{
    AddTree(A, DiscNode("disc", {FolderNode("folder", {FileNode("file", 5)})}));
    AddFile("loose");
    EXPECT_EQ(Found(Everything()), (Names{"disc", "file", "folder", "loose"}));
}

TEST_F(Search, NamePartMatchesAsciiCaseInsensitivelyAndItsWildcardsLiterally)
{
    for (const char* name :
         {"xxABCyy", "abc", "100% sure", "1000 sure", "a_b", "axb", "back\\slash", "backslash", "O'Brien", "OBrien"})
    {
        AddFile(name);
    }
    // The literal is split because B and C are hex digits and would otherwise be read as part of
    // the escape before them.
    AddFile(wxString::FromUTF8("\xc3\x84"
                               "BC"));  // a letter outside ASCII keeps its case
    // Each part has a near miss among the names. As a wildcard, 0% would also find "1000 sure" and
    // _ would find every name; taken literally they find one each.
    const struct
    {
        const char* Part;
        Names Found;
    } cases[] = {
        {"Abc", {"abc", "xxABCyy"}}, {"0%", {"100% sure"}}, {"_", {"a_b"}},
        {"\\", {"back\\slash"}},     {"'B", {"O'Brien"}},   {"%'; DROP TABLE Units; --", {}},
    };
    for (const auto& c : cases)
    {
        SearchCriteria criteria = Everything();
        criteria.Name = c.Part;
        EXPECT_EQ(Found(criteria), c.Found) << c.Part;
    }
    // Ten names from the list and one added after it. The count also shows that the part holding
    // DROP TABLE was searched as text and not run.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Units"), "11");
}

TEST_F(Search, SizeComparesByRelationAndTakesAnUnknownRelationAsLess)
{
    AddFile("small", 10);
    AddFile("exact", 100);
    // The low 32 bits of this size are all zero, so a value cut to 32 bits would become 0 and no
    // longer exceed 100 or the limit of 1 << 32.
    AddFile("huge", int64_t{3} << 32);
    const struct
    {
        char Relation;
        int64_t Size;
        // The last two cases use unknown relations: '\0' with 11 finds the file of size 10, just
        // as '<' would.
        Names Found;
    } cases[] = {
        {'<', 100, {"small"}}, {'=', 100, {"exact"}}, {'>', 100, {"huge"}}, {'>', int64_t{1} << 32, {"huge"}},
        {'!', 100, {"small"}}, {'\0', 11, {"small"}},
    };
    for (const auto& c : cases)
    {
        SearchCriteria criteria = Everything();
        criteria.SizeOn = true;
        criteria.SizeRelation = c.Relation;
        criteria.Size = c.Size;
        EXPECT_EQ(Found(criteria), c.Found) << int(c.Relation) << " " << c.Size;
    }
}

TEST_F(Search, SizeAboveZeroSkipsFoldersWhoseTotalsWereNeverWritten)
{
    // The folder top gets a total from the file in it, while empty has none, so a limit of zero
    // tells the two apart.
    AddTree(A, FolderNode("top", {FolderNode("empty"), FileNode("f", 5)}));
    SearchCriteria criteria = Everything();
    criteria.SizeOn = true;
    criteria.SizeRelation = '>';
    criteria.Size = 0;
    EXPECT_EQ(Found(criteria), (Names{"f", "top"}));
}

TEST_F(Search, StorageLimitsTheUnits)
{
    AddFile("in a");
    AddFile("in b", 1, BuiltInCategory::Data, {}, {}, {}, B);
    SearchCriteria criteria = Everything();
    criteria.StorageId = B;
    EXPECT_EQ(Found(criteria), Names{"in b"});
}

TEST_F(Search, DateRangeIncludesBothWholeDays)
{
    // Created one second before the range starts, but modified inside it. The search by field 1,
    // the creation date, must miss this file and the one by field 2, the modification date, must
    // find it.
    AddFile("day before", 1, 1, {}, {2021, 3, 4, 23, 59, 59}, {2021, 3, 5, 12, 0, 0});
    AddFile("first moment", 1, 1, {}, {2021, 3, 5, 0, 0, 0}, {2020, 1, 1, 0, 0, 0});
    AddFile("last moment", 1, 1, {}, {2021, 3, 7, 23, 59, 59}, {2020, 1, 1, 0, 0, 0});
    AddFile("day after", 1, 1, {}, {2021, 3, 8, 0, 0, 0}, {2020, 1, 1, 0, 0, 0});
    AddTree(A, FolderNode("folder"));  // folders have no file dates
    SearchCriteria criteria = Everything();
    criteria.DateOn = true;
    criteria.DateFrom = {2021, 3, 5, 0, 0, 0};
    criteria.DateTo = {2021, 3, 7, 23, 59, 59};
    criteria.DateField = 1;
    EXPECT_EQ(Found(criteria), (Names{"first moment", "last moment"}));
    criteria.DateField = 2;
    EXPECT_EQ(Found(criteria), Names{"day before"});
    // With both ends on the very second of the change the file is still found, so neither bound is
    // exclusive.
    criteria.DateFrom = criteria.DateTo = {2021, 3, 5, 12, 0, 0};
    EXPECT_EQ(Found(criteria), Names{"day before"});
    // An unknown field drops the date filter altogether: the four files and the folder make 5,
    // although the range is a single second.
    for (const int unknownField : {-1, 3})
    {
        criteria.DateField = unknownField;
        EXPECT_EQ(Found(criteria).size(), 5u) << unknownField;
    }
}

TEST_F(Search, DateAddedIsSearchedByTheDayOfTheInsert)
{
    AddFile("today");
    // AddFile passes no date for the insert; the wrapper stamps it. The range is built from local
    // time, since a UTC date can differ from it by a day.
    const DateTime now = LocalTime::Now();
    SearchCriteria criteria = Everything();
    criteria.DateOn = true;
    criteria.DateField = 0;
    criteria.DateFrom = {now.Year, now.Month, now.Day, 0, 0, 0};
    criteria.DateTo = {now.Year, now.Month, now.Day, 23, 59, 59};
    EXPECT_EQ(Found(criteria), Names{"today"});
}

TEST_F(Search, CategoryFindsItsUnitsAndAMediaCategoryOnlyThoseWithTheirRow)
{
    AddFile("tagged.mp3", 1, BuiltInCategory::Music, Db.AddMusicInfo(MusicInfo()));
    AddFile("untagged.mp3", 1, BuiltInCategory::Music);
    AddFile("dangling.mp3", 1, BuiltInCategory::Music, 999);  // names no MusicInfo row
    AddFile("notes.txt");
    AddTree(A, FolderNode("folder"));
    // A media category is joined with its own table, so a unit that names no row, or names one
    // that does not exist, drops out. Data has no such table and also takes in the folder.
    const struct
    {
        int Category;
        Names Found;
    } cases[] = {
        {BuiltInCategory::Music, {"tagged.mp3"}},
        {BuiltInCategory::Data, {"folder", "notes.txt"}},
        {-2, {}},
        {77, {}},
    };
    for (const auto& c : cases)
    {
        SearchCriteria criteria = Everything();
        criteria.CategoryId = c.Category;
        EXPECT_EQ(Found(criteria), c.Found) << c.Category;
    }
}

TEST_F(Search, MediaCriteriaFilterTheirJoinedTable)
{
    FilmInfo film;
    film.Width = 1920;
    film.Height = 1080;
    film.Duration = 5400;
    AddFile("film.mkv", 1, BuiltInCategory::Film, Db.AddFilmInfo(film));
    // The same object is changed and stored again, so a property that is not set anew is shared by
    // both rows.
    film.Width = 640;
    film.Height = 480;
    film.Duration = 60;
    AddFile("clip.avi", 1, BuiltInCategory::Film, Db.AddFilmInfo(film));
    AddFile("photo.jpg", 1, BuiltInCategory::Picture, Db.AddPictureInfo(PictureInfo(4000, 3000, 300, 300, 24)));
    MusicInfo music;
    music.Artist = wxString("AC/DC");
    music.Title = wxString("100% Rock_n_Roll");
    music.Album = wxString("Live '92");
    music.Genre = wxString("Hard Rock");
    music.Year = 1992;
    music.Duration = 300;
    AddFile("song.mp3", 1, BuiltInCategory::Music, Db.AddMusicInfo(music));
    music.Title = wxString("1000 Rock n Roll");
    music.Year = 1993;
    AddFile("other.mp3", 1, BuiltInCategory::Music, Db.AddMusicInfo(music));

    SearchCriteria wide = Everything();
    wide.CategoryId = BuiltInCategory::Film;
    wide.WidthOn = true;
    wide.WidthRelation = '>';
    wide.Width = 1000;
    EXPECT_EQ(Found(wide), Names{"film.mkv"});
    // The criteria have to hold together. The film is wide enough but 1080 high, and the clip is
    // low enough but 640 wide, so nothing is left; joined by OR they would both be found.
    wide.HeightOn = true;
    wide.HeightRelation = '<';
    wide.Height = 1000;
    EXPECT_TRUE(Found(wide).empty());

    SearchCriteria picture = Everything();
    picture.CategoryId = BuiltInCategory::Picture;
    picture.HeightOn = true;
    picture.HeightRelation = '=';
    picture.Height = 3000;
    EXPECT_EQ(Found(picture), Names{"photo.jpg"});

    SearchCriteria shortFilms = Everything();
    shortFilms.CategoryId = BuiltInCategory::Film;
    shortFilms.DurationOn = true;
    shortFilms.DurationRelation = '<';
    shortFilms.Duration = 120;
    EXPECT_EQ(Found(shortFilms), Names{"clip.avi"});

    // Each case names the criterion to fill through a member pointer, so one loop serves the four
    // text fields. Both songs share album, artist and genre; just the titles differ, "1000 Rock n
    // Roll" being the near miss for 0% and k_n.
    const struct
    {
        CNullable<wxString> SearchCriteria::*Field;
        const char* Part;
        Names Found;
    } texts[] = {
        {&SearchCriteria::Title, "0%", {"song.mp3"}},
        {&SearchCriteria::Title, "k_n", {"song.mp3"}},
        {&SearchCriteria::Album, "'9", {"other.mp3", "song.mp3"}},
        {&SearchCriteria::Artist, "ac/dc", {"other.mp3", "song.mp3"}},
        {&SearchCriteria::Genre, "jazz", {}},
    };
    for (const auto& t : texts)
    {
        SearchCriteria criteria = Everything();
        criteria.CategoryId = BuiltInCategory::Music;
        criteria.*t.Field = wxString(t.Part);
        EXPECT_EQ(Found(criteria), t.Found) << t.Part;
    }
    SearchCriteria year = Everything();
    year.CategoryId = BuiltInCategory::Music;
    // Both songs last 300, so the year alone decides between them.
    year.Year = 1993;
    year.DurationOn = true;
    year.DurationRelation = '=';
    year.Duration = 300;
    EXPECT_EQ(Found(year), Names{"other.mp3"});
}

TEST_F(Search, MediaCriteriaWithoutTheirTableAreLeftOut)
{
    AddFile("song.mp3", 1, BuiltInCategory::Music, Db.AddMusicInfo(MusicInfo()));
    AddFile("notes.txt");
    // Without a media category no table is joined that has these columns. The criteria are then
    // ignored, and do not empty the result.
    SearchCriteria criteria = Everything();
    criteria.WidthOn = true;
    criteria.HeightOn = true;
    criteria.DurationOn = true;
    criteria.Title = wxString("x");
    criteria.Year = 2000;
    EXPECT_EQ(Found(criteria), (Names{"notes.txt", "song.mp3"}));
    criteria.CategoryId = BuiltInCategory::Music;  // has no width or height
    // Title, year and duration do exist for music, and the stored row holds nulls there, which no
    // comparison matches. They are cleared so that width and height are the criteria left to
    // ignore.
    criteria.Title = CNullable<wxString>();
    criteria.Year = CNullable<int>();
    criteria.DurationOn = false;
    EXPECT_EQ(Found(criteria), Names{"song.mp3"});
}

TEST_F(Search, SameDiscsMatchOnEveryChosenProperty)
{
    const int original = AddTree(A, DiscNode("original")).at("original");
    const int relabelled = AddTree(A, DiscNode("relabelled")).at("relabelled");
    AddTree(A, DiscNode("other"));  // serial 1234, found by nothing
    const int copy = AddTree(A, DiscNode("copy")).at("copy");
    // The tree writer stores each disc's name as its label and 1234 as its serial.
    Db.Execute(wxString::Format("UPDATE DiscInfo SET SerialNumber = 4294967295, Label = 'L''1', Size = 4700000000 "
                                "WHERE DiscInfoID IN (SELECT DiscInfoID FROM Units WHERE UnitID IN (%d, %d))",
                                original, copy));
    // This disc shares the serial number alone: its size is different and its label differs in the
    // case of one letter, so labels have to match exactly. The serial 4294967295 is the largest
    // unsigned 32-bit number and would turn negative in a signed one.
    Db.Execute(wxString::Format("UPDATE DiscInfo SET SerialNumber = 4294967295, Label = 'l''1', Size = 1 "
                                "WHERE DiscInfoID = (SELECT DiscInfoID FROM Units WHERE UnitID = %d)",
                                relabelled));
    const DiscInformation disc{"L'1", 4294967295u, 4700000000};
    // With no property chosen the answer is empty, not every disc. The expected ids stand in the
    // order of creation, which the sort below relies on.
    const struct
    {
        bool Serial, Size, Label;
        UnitIdList Found;
    } cases[] = {
        {false, false, false, {}},
        {true, false, false, {original, relabelled, copy}},
        {false, true, false, {original, copy}},
        {false, false, true, {original, copy}},
        {true, true, true, {original, copy}},
    };
    for (const auto& c : cases)
    {
        UnitIdList found = Db.FindSameDiscs(c.Serial, c.Size, c.Label, disc);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.Found) << c.Serial << c.Size << c.Label;
    }
}

TEST_F(Search, SameDiscs_APropertyThatCouldNotBeReadMatchesNothing)
{
    // A disc stored as one is when nothing could be read of it: "", 0 and 0.
    const int blank = AddTree(A, DiscNode("blank")).at("blank");
    Db.Execute(wxString::Format("UPDATE DiscInfo SET SerialNumber = 0, Label = '', Size = 0 "
                                "WHERE DiscInfoID = (SELECT DiscInfoID FROM Units WHERE UnitID = %d)",
                                blank));
    // The first three flags say what could be read of the disc, the next three what is compared.
    // In the third case the serial is unread and compared alone: it is 0 on both sides, yet
    // nothing may be found.
    const struct
    {
        bool LabelRead, SerialNumberRead, SizeRead;
        bool Serial, Size, Label;
        UnitIdList Found;
    } cases[] = {
        {true, true, true, true, true, true, {blank}},    // a disc that has them: found
        {false, false, false, true, true, true, {}},      // nothing read
        {true, false, true, true, false, false, {}},      // the serial alone compared, unread
        {true, false, true, false, true, true, {blank}},  // the unread serial not compared
        {true, true, false, false, true, false, {}},      // the size alone compared, unread
        {false, true, true, false, false, true, {}},      // the label alone compared, unread
        {false, true, true, true, true, false, {blank}},  // the unread label not compared
    };
    for (const auto& c : cases)
    {
        // Mind the order: DiscInformation takes its read flags as label, serial, size, while
        // FindSameDiscs takes serial, size, label. All are bools, so a swap would compile.
        const DiscInformation disc{"", 0, 0, c.LabelRead, c.SerialNumberRead, c.SizeRead};
        EXPECT_EQ(Db.FindSameDiscs(c.Serial, c.Size, c.Label, disc), c.Found)
            << c.LabelRead << c.SerialNumberRead << c.SizeRead << " " << c.Serial << c.Size << c.Label;
    }
}
