/*
 * Checks how the catalogue files units under categories by extension, and how moving extensions,
 * files and whole categories changes what is stored. The tests change a fresh catalogue through
 * Db, then compare up to three views of the outcome: the category looked up for a file name, the
 * rows read by plain SQL, and the category kept on units already added. Tests of failed calls
 * plant a failing trigger and expect rows and lookups to stay as they were. The last part runs a
 * table of move sequences on one song and checks whether its link to its media row survives.
 */
#include "CatalogueFixture.h"

#include <functional>
#include <ostream>
#include <sqlite3.h>
#include <vector>

namespace
{
class Categories : public CatalogueTest
{
protected:
    /// A storage holding a folder "x.jpg" with the files photo.JPG, photo.jpg, photo.jpg.txt
    /// and song.mp3.
    void AddPhotos()
    {
        // Shelf and Ids stay empty until this runs, so a test that uses CategoryOf has to add a
        // tree first.
        Shelf = Db.AddStorage("Shelf", "");
        // The folder is called x.jpg so that a move of jpg which matched names without looking at
        // the unit type would show. The two photos differ in case alone, and photo.jpg.txt has jpg
        // in the middle of its name.
        Ids = AddTree(Shelf, FolderNode("x.jpg", {FileNode("photo.JPG", 10), FileNode("photo.jpg", 20),
                                                  FileNode("photo.jpg.txt", 30), FileNode("song.mp3", 40)}));
    }

    // Reads the category stored on the unit, which can differ from what GetFileCategory gives for
    // the same name once an extension has changed. A name missing from Ids throws
    // std::out_of_range.
    int CategoryOf(const wxString& name) { return Db.GetUnit(Ids.at(name)).CategoryId; }

    int Shelf = 0;
    std::map<wxString, int> Ids;
};
}

TEST_F(Categories, FileCategoryComesFromTheLowerCasedExtension)
{
    Db.AddExtension("XYZ", BuiltInCategory::Film);  // stored as given, never found
    const struct
    {
        // The text after the last dot decides: archive.tar.gz is looked up as gz. A name without a
        // dot counts as its own extension, so mp3 is Music while README, which is not registered,
        // falls back to Data.
        const char* Name;
        int Category;
    } cases[] = {
        {"Song.MP3", BuiltInCategory::Music}, {"photo.JPG", BuiltInCategory::Picture},
        {"movie.mkv", BuiltInCategory::Film}, {"archive.tar.gz", BuiltInCategory::Data},
        {"mp3", BuiltInCategory::Music},      {"README", BuiltInCategory::Data},
        {"clip.XYZ", BuiltInCategory::Data},  {"ends.", BuiltInCategory::Data},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Db.GetFileCategory(c.Name), c.Category) << c.Name;
        EXPECT_EQ(Db.GetFileCategoryOfBytes(c.Name), c.Category) << c.Name;
    }
    // The byte E9 would open a three-byte sequence in UTF-8, but a dot follows it. The dot also
    // ends the hex escape, which would otherwise swallow any hex digits after it.
    EXPECT_EQ(Db.GetFileCategoryOfBytes("caf\xE9.Mp3"), BuiltInCategory::Music);  // not UTF-8
}

TEST_F(Categories, AddingAnExistingExtensionFailsWithConstraintAndKeepsTheCache)
{
    // Taken before the failing call, so that the comparison shows mp3 still listed under Music and
    // nothing else changed there.
    const std::vector<wxString> before = Db.GetExtensions(BuiltInCategory::Music);
    const CSqliteWrapperError error = CatalogueErrorOf([&] { Db.AddExtension("mp3", BuiltInCategory::Film); });
    EXPECT_EQ(error.GetCode(), SQLITE_CONSTRAINT);
    EXPECT_EQ(Db.GetExtensions(BuiltInCategory::Music), before);
    EXPECT_EQ(Db.GetFileCategory("a.mp3"), BuiltInCategory::Music);
}

TEST_F(Categories, ExtensionMovesBetweenCategoriesWithItsFiles)
{
    AddPhotos();
    const struct
    {
        int Category;
        // Kept as text because Value returns the cell of COUNT(*) as a string.
        const char* Rows;  // the rows stored for jpg
    } steps[] = {
        {BuiltInCategory::Film, "1"},   // updated in place
        {BuiltInCategory::Music, "1"},  // updated again
        {BuiltInCategory::Data, "0"},   // removed
        {BuiltInCategory::Data, "0"},   // nothing to remove
        {BuiltInCategory::Film, "1"},   // registered again
    };
    for (const auto& step : steps)
    {
        // Takes a file name and uses its extension, here JPG in capitals, while the SQL below
        // looks for the row as jpg. SetCategoryByExtension, used in a later test, takes the bare
        // extension instead.
        Db.SetExtensionCategory("Some.JPG", step.Category);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM FileExtensions WHERE Name = 'jpg'"), step.Rows);
        EXPECT_EQ(Db.GetFileCategory("a.jpg"), step.Category);
        EXPECT_EQ(CategoryOf("photo.JPG"), step.Category);
        EXPECT_EQ(CategoryOf("photo.jpg"), step.Category);
        EXPECT_EQ(CategoryOf("photo.jpg.txt"), BuiltInCategory::Data);
        EXPECT_EQ(CategoryOf("x.jpg"), BuiltInCategory::Data);  // a folder
        EXPECT_EQ(CategoryOf("song.mp3"), BuiltInCategory::Music);
    }
    // The last step leaves jpg in Film, so Film has one extension more than at the start (14 + 1)
    // and Picture one fewer (9 - 1).
    EXPECT_EQ(Db.GetExtensions(BuiltInCategory::Film).size(), 15u);
    EXPECT_EQ(Db.GetExtensions(BuiltInCategory::Picture).size(), 8u);
}

TEST_F(Categories, ExtensionMoveNeverFailsOnARowStoredForData)
{
    // An older catalogue may hold a row for an extension of the Data category.
    Db.Execute("INSERT INTO FileExtensions(Name, CategoryID) VALUES('iso', 1)");
    // The row went in by plain SQL, past AddExtension, so the catalogue is opened again to let the
    // wrapper start from the stored tables.
    Db.Open(Path, false);
    EXPECT_NO_THROW(Db.SetExtensionCategory("disc.iso", BuiltInCategory::Film));
    // 2 is the id of Film, as 1 in the insert is that of Data. The stored row is changed in place
    // of a second insert, which the unique name would refuse.
    EXPECT_EQ(Value("SELECT CategoryID FROM FileExtensions WHERE Name = 'iso'"), "2");
    EXPECT_EQ(Db.GetFileCategory("disc.iso"), BuiltInCategory::Film);
}

TEST_F(Categories, FailedExtensionMoveChangesNeitherTableNorCache)
{
    AddPhotos();
    // Set after the tree is in, because an add writes its folder totals at the end and a trigger
    // on unit updates could stop that.
    FailOn("UPDATE ON Units");
    const std::string before = Snapshot();
    // The two targets change the extension table differently: Film updates the row of jpg, Data
    // removes it. Either change has to be undone when the update of the units fails.
    for (const int category : {BuiltInCategory::Film, BuiltInCategory::Data})
    {
        EXPECT_STREQ(CatalogueErrorOf([&] { Db.SetExtensionCategory("a.jpg", category); }).what(), "injected failure");
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Db.GetFileCategory("a.jpg"), BuiltInCategory::Picture);
    }
}

TEST_F(Categories, ExtensionsWithWildcardsOrQuotesMatchLiterally)
{
    Shelf = Db.AddStorage("Shelf", "");
    // The names come in pairs that a careless match would confuse. In a LIKE pattern _ stands for
    // any one character and % for any run, so a_b would also take aXb, and 100% would also take
    // 1000. An unescaped quote in it's would end the SQL string early.
    Ids = AddTree(Shelf, FolderNode("root", {FileNode("x.a_b", 1), FileNode("x.aXb", 1), FileNode("y.100%", 1),
                                             FileNode("y.1000", 1), FileNode("z.it's", 1), FileNode("z.its", 1)}));
    Db.SetCategoryByExtension("a_b", BuiltInCategory::Film);
    Db.SetCategoryByExtension("100%", BuiltInCategory::Film);
    Db.SetExtensionCategory("q.it's", BuiltInCategory::Film);
    for (const char* name : {"x.a_b", "y.100%", "z.it's"})
        EXPECT_EQ(CategoryOf(name), BuiltInCategory::Film) << name;
    for (const char* name : {"x.aXb", "y.1000", "z.its"})
        EXPECT_EQ(CategoryOf(name), BuiltInCategory::Data) << name;
    // Given in capitals to show that the reset finds files whose extension is stored in lower
    // case.
    Db.ResetCategoryByExtension("A_B", BuiltInCategory::Film);
    EXPECT_EQ(CategoryOf("x.a_b"), BuiltInCategory::Data);
}

TEST_F(Categories, ResettingAnExtensionMovesOnlyTheFilesOfTheNamedCategory)
{
    AddPhotos();
    // Makes the two photos differ: photo.JPG is now in Film, so a reset limited to Picture must
    // pass it by and move photo.jpg alone.
    Db.SetUnitCategory(Ids.at("photo.JPG"), BuiltInCategory::Film);
    Db.ResetCategoryByExtension("jpg", BuiltInCategory::Picture);
    EXPECT_EQ(CategoryOf("photo.jpg"), BuiltInCategory::Data);
    EXPECT_EQ(CategoryOf("photo.JPG"), BuiltInCategory::Film) << "put in another category by hand";
    EXPECT_EQ(CategoryOf("photo.jpg.txt"), BuiltInCategory::Data);
    EXPECT_EQ(CategoryOf("song.mp3"), BuiltInCategory::Music);
}

TEST_F(Categories, DeletingAnExtensionKeepsItsFilesCategory)
{
    AddPhotos();
    Db.DeleteExtension("mp3");
    // Deleting an extension that has no row must pass quietly; an exception here would fail the
    // test.
    Db.DeleteExtension("never-registered");
    EXPECT_EQ(Db.GetFileCategory("a.mp3"), BuiltInCategory::Data);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FileExtensions WHERE Name = 'mp3'"), "0");
    // Deleting an extension affects later lookups, not units already filed, so the song keeps
    // Music although a.mp3 now looks up as Data.
    EXPECT_EQ(CategoryOf("song.mp3"), BuiltInCategory::Music);
}

TEST_F(Categories, CustomCategoriesTakeTheNextIdAndNamesAreUnique)
{
    Db.AddCategory("E-books 'n' comics");
    EXPECT_EQ(Db.GetCategory(5), CategoryInfo("E-books 'n' comics", true));
    EXPECT_EQ(CatalogueErrorOf([&] { Db.AddCategory("Film"); }).GetCode(), SQLITE_CONSTRAINT);
    // Four built-in categories and the new one; the refused second Film adds nothing.
    EXPECT_EQ(Db.GetCategories().size(), 5u);
    EXPECT_EQ(Db.GetCategory(99), CategoryInfo());
}

TEST_F(Categories, DeletingACategoryMovesItsUnitsToDataAndDropsItsExtensions)
{
    Db.AddCategory("Books");
    Db.AddExtension("epub", 5);
    Db.AddExtension("mobi", 5);
    const int storage = Db.AddStorage("Shelf", "");
    std::vector<TreeNode> books;
    for (int i = 0; i < 10; ++i)
        books.push_back(FileNode(wxString::Format("book%d.%s", i, i % 2 ? "epub" : "mobi"), 100));
    AddTree(storage, FolderNode("Library", books));
    // Stops the test here if the books were not filed under category 5, since the counts after the
    // delete would then prove nothing. Odd numbers become epub and even ones mobi, five of each.
    ASSERT_EQ(Value("SELECT COUNT(*) FROM Units WHERE CategoryID = 5"), "10");

    Db.DeleteCategory(5);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Categories WHERE CategoryID = 5"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM FileExtensions WHERE CategoryID = 5"), "0");
    // Limited to files, because the folder Library is in Data as well and would make the count 11.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Units WHERE UnitType = 'F' AND CategoryID = 1"), "10");
    EXPECT_EQ(Db.GetCategories().count(5), 0u);
    EXPECT_EQ(Db.GetFileCategory("a.epub"), BuiltInCategory::Data);
}

TEST_F(Categories, FailedCategoryDeleteChangesNothing)
{
    Db.AddCategory("Books");
    Db.AddExtension("epub", 5);
    const int storage = Db.AddStorage("Shelf", "");
    AddTree(storage, FolderNode("Library", {FileNode("a.epub", 1)}));
    FailOn("UPDATE ON Units");
    const std::string before = Snapshot();
    EXPECT_STREQ(CatalogueErrorOf([&] { Db.DeleteCategory(5); }).what(), "injected failure");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Db.GetCategory(5).Name, "Books");
    EXPECT_EQ(Db.GetFileCategory("a.epub"), 5);
}

namespace
{
// The id that the first category added to a fresh catalogue gets, after the four built-in ones.
// The test must therefore add Audiobooks before it runs any step.
constexpr int Audiobooks = 5;

/// One way of moving the file song.mp3 of the Music category, which links its own
/// MusicInfo row, through categories (Audiobooks is a custom one), and whether the file
/// still links that row afterwards.
struct CategoryMoves
{
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    std::vector<std::function<void(CSqliteWrapper& db, int unit)>> Steps;
    bool KeepsMediaRow;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CategoryMoves. Without it a failing case would be printed as raw bytes.
void PrintTo(const CategoryMoves& moves, std::ostream* out)
{
    *out << moves.Name;
}

/// Change category on a file, for the file alone or for all files of its extension.
auto UnitTo(int categoryId)
{
    // The id is captured by value because the lambda is stored in Steps and runs long after this
    // function has returned.
    return [categoryId](CSqliteWrapper& db, int unit) { db.SetUnitCategory(unit, categoryId); };
}
auto ExtensionTo(int categoryId)
{
    return [categoryId](CSqliteWrapper& db, int) { db.SetExtensionCategory("x.mp3", categoryId); };
}

// Options > Categories: mp3 removed from Music with its files reset to Data; mp3 moved
// from whichever category holds it (its files left there) to another, which takes
// its files along.
void RemoveMp3FromMusic(CSqliteWrapper& db, int)
{
    // Leaves the files in their category, so the reset that follows still finds them under Music.
    db.DeleteExtension("mp3");
    db.ResetCategoryByExtension("mp3", BuiltInCategory::Music);
}
auto MoveMp3To(int categoryId)
{
    return [categoryId](CSqliteWrapper& db, int) {
        // Comes before the add, which fails with a constraint error while the extension is
        // registered. It does no harm when mp3 has no row, as after RemoveMp3FromMusic.
        db.DeleteExtension("mp3");
        db.AddExtension("mp3", categoryId);
        db.SetCategoryByExtension("mp3", categoryId);
    };
}

// The song's id in the picture table: a Picture file links that row, or there is none.
void APictureFileLinksTheSongsId(CSqliteWrapper& db, int unit)
{
    // Copies the song's UnitInfoID into a new picture unit, so that the same number is in use as a
    // link to a picture row.
    db.Execute(wxString::Format("INSERT INTO Units(UnitName, UnitType, StorageID, CategoryID, UnitInfoID) "
                                "SELECT 'photo.jpg', 'F', StorageID, %d, UnitInfoID FROM Units WHERE UnitID = %d",
                                BuiltInCategory::Picture, unit));
}
void NoPictureRowHasTheSongsId(CSqliteWrapper& db, int)
{
    db.Execute("DELETE FROM PictureInfo");
}

class MediaRowOnCategoryMoves : public CatalogueTest, public ::testing::WithParamInterface<CategoryMoves>
{
};
}

// The link survives a stay in Data or a custom category and is cleared on entering Picture or
// Film, even by way of Data. For example, Music to Data to Music keeps the id, while Music to Data
// to Picture ends in NULL.
TEST_P(MediaRowOnCategoryMoves, AFileLosesItsMediaRowOnlyOnAMoveStraightIntoAnotherMediaCategory)
{
    Db.AddCategory("Audiobooks");
    // Another file's rows in the other media tables carry the same id.
    FilmInfo film;
    film.Codec = wxString("h264");
    Db.AddFilmInfo(film);
    Db.AddPictureInfo(PictureInfo(1, 1, 72, 72, 24));
    MusicInfo music;
    music.Title = wxString("Song");
    // Equal to the ids of the film and picture rows above, so a link left in place after a move to
    // Film would silently point at the h264 row.
    const int info = Db.AddMusicInfo(music);
    const int storage = Db.AddStorage("Shelf", "");
    // Added directly, since a TreeNode has no field for the id of a media row.
    const int unit =
        Db.AddUnit(UnitType::File, "song.mp3", "", BuiltInCategory::Music, storage, 0, info, 5, {}, {}, 0, true);

    for (const auto& step : GetParam().Steps)
        step(Db, unit);

    // Value gives an SQL null as the text NULL, so both outcomes can be compared as strings.
    const std::string expected = GetParam().KeepsMediaRow ? std::to_string(info) : "NULL";
    EXPECT_EQ(Value(wxString::Format("SELECT UnitInfoID FROM Units WHERE UnitID = %d", unit)), expected);
    // A kept link is not enough to read the music data: after FileToData the row is still linked
    // but the file is no longer Music. The title is therefore checked just for files that end in
    // Music.
    if (GetParam().KeepsMediaRow && Db.GetUnit(unit).CategoryId == BuiltInCategory::Music)
    {
        EXPECT_EQ(Db.GetMusicInfo(unit).Title, CNullable<wxString>(wxString("Song")));
    }
}

// The cases reach the same categories by three routes: the file alone, its extension, and the
// steps of the options page. Each route has moves that keep the link and moves that clear it; the
// cases that delete a category keep it.
INSTANTIATE_TEST_SUITE_P(
    Moves, MediaRowOnCategoryMoves,
    ::testing::Values(
        CategoryMoves{"FileToDataAndBack", {UnitTo(BuiltInCategory::Data), UnitTo(BuiltInCategory::Music)}, true},
        CategoryMoves{"FileToCustomAndBack", {UnitTo(Audiobooks), UnitTo(BuiltInCategory::Music)}, true},
        CategoryMoves{"FileToData", {UnitTo(BuiltInCategory::Data)}, true},
        CategoryMoves{"FileToMusic", {UnitTo(BuiltInCategory::Music)}, true},
        CategoryMoves{"FileToPicture", {UnitTo(BuiltInCategory::Picture)}, false},
        CategoryMoves{"FileToFilm", {UnitTo(BuiltInCategory::Film)}, false},
        CategoryMoves{"FileToDataThenToPictureWhoseFileLinksTheId",
                      {UnitTo(BuiltInCategory::Data), APictureFileLinksTheSongsId, UnitTo(BuiltInCategory::Picture)},
                      false},
        CategoryMoves{"FileToDataThenToPictureWithoutTheId",
                      {UnitTo(BuiltInCategory::Data), NoPictureRowHasTheSongsId, UnitTo(BuiltInCategory::Picture)},
                      false},
        CategoryMoves{"ExtensionToCustomThenToPictureWhoseFileLinksTheId",
                      {ExtensionTo(Audiobooks), APictureFileLinksTheSongsId, ExtensionTo(BuiltInCategory::Picture)},
                      false},
        CategoryMoves{
            "ExtensionToDataAndBack", {ExtensionTo(BuiltInCategory::Data), ExtensionTo(BuiltInCategory::Music)}, true},
        CategoryMoves{"ExtensionToCustomAndBack", {ExtensionTo(Audiobooks), ExtensionTo(BuiltInCategory::Music)}, true},
        CategoryMoves{"ExtensionToPicture", {ExtensionTo(BuiltInCategory::Picture)}, false},
        CategoryMoves{"OptionsRemoveAndAddBack", {RemoveMp3FromMusic, MoveMp3To(BuiltInCategory::Music)}, true},
        CategoryMoves{"OptionsToCustomAndBack", {MoveMp3To(Audiobooks), MoveMp3To(BuiltInCategory::Music)}, true},
        CategoryMoves{"OptionsToPicture", {MoveMp3To(BuiltInCategory::Picture)}, false},
        CategoryMoves{
            "MusicCategoryDeleted", {[](CSqliteWrapper& db, int) { db.DeleteCategory(BuiltInCategory::Music); }}, true},
        CategoryMoves{"CustomCategoryDeletedAndBack",
                      {UnitTo(Audiobooks), [](CSqliteWrapper& db, int) { db.DeleteCategory(Audiobooks); },
                       UnitTo(BuiltInCategory::Music)},
                      true}),
    [](const ::testing::TestParamInfo<CategoryMoves>& instance) { return std::string(instance.param.Name); });
