/*
 * Checks that each document works on a copy of its own and takes nothing from a journal that
 * another run left beside it. The tests open catalogues made by the fixture, save them and read
 * the saved files back by SQL, so a mix-up between copies shows as a wrong storage name.
 */
#include "DocumentFixture.h"
#include "foundation/Options.h"

#include <ctime>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

const wxString OneStorage = "INSERT INTO Storages(StorageName) VALUES('Shelf')";

TEST_F(DocumentTest, WorkingCopies_OfDocumentsMadeInOneSecond_AreFilesOfTheirOwn)
{
    // Made so soon after the fixture's document that a name taken from the clock's second alone
    // could clash.
    CShelvaraDoc other(Window, Installed);
    ASSERT_NE(Doc().GetWorkingCopyPath(), other.GetWorkingCopyPath());
    const std::string first = MakeCatalogue("first.db3", OneStorage);
    const std::string second = MakeCatalogue("second.db3");
    ASSERT_TRUE(Doc().OpenDocumentFile(first));
    ASSERT_TRUE(other.OpenDocumentFile(second));
    other.AddStorage("Box", "");

    Doc().Save();
    other.Save();

    EXPECT_EQ(ValueInFile(first, StorageNamesQuery), "Shelf");
    EXPECT_EQ(ValueInFile(second, StorageNamesQuery), "Box");
}

TEST_F(DocumentTest, WorkingCopy_NamedLikeAKilledRunsCopy_TakesNothingFromItsJournal)
{
    // A killed run's hot journal, left beside the names this second and the next give.
    const std::string killed = MakeCatalogue("killed.db3");
    KillWriterDuringATransaction(killed);
    const std::string folder = Options::GetDataFolder() + "WorkingCopies/";
    fs::create_directories(folder);
    const std::time_t now = std::time(nullptr);
    // SQLite pairs a journal with a database by name alone, so a copy named after now, now + 1 or
    // now + 2 would roll this one back into itself.
    for (std::time_t second = now; second < now + 3; ++second)
        fs::copy_file(killed + "-journal", folder + std::to_string(second) + ".db3-journal");

    OpenCatalogue(OneStorage);
    Doc().Save();

    EXPECT_EQ(NamesOf(Doc().GetStorages()), std::vector<wxString>{"Shelf"});
    EXPECT_EQ(ValueInFile(CataloguePath, StorageNamesQuery), "Shelf");
    EXPECT_EQ(ValueInFile(CataloguePath, "PRAGMA integrity_check"), "ok");
    for (std::time_t second = now; second < now + 3; ++second)
        fs::remove(folder + std::to_string(second) + ".db3-journal");
}
}
