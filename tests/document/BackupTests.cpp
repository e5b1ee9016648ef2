/*
 * Checks when an automatic backup is due and what a run leaves behind: the copies, the recorded
 * date, the questions asked and the log. IsDue is tested alone, from a date, a frequency and a
 * time. The fixture runs the backup at a fixed Now over the window's recent files, taking folder,
 * frequency and last date from the shared Options. A run that reaches its end records today's
 * date, which stops further runs that day, so tests that need another run after one set the date
 * back.
 */
#include "DocumentFixture.h"
#include "foundation/Options.h"
#include "shell/AutomaticBackup.h"

#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

const wxString BackupQuestion = "Error occured during backup process. Would you like to continue backup?";
const DateTime Now{2012, 3, 10, 9, 30, 0, 6, 0};  // 10 March 2012, 09:30 UTC

TEST(AutomaticBackupDue, EachFrequencyNeedsItsWholeDays)
{
    struct Case
    {
        const char* LastDate;
        BackupFrequency Frequency;
        bool Due;
    };
    // Dates are written day, month, year in eight digits. A month is 30 days and a year 365: from
    // 9 February to 10 March 2012 is 20 + 10 = 30 days, so due, and from 10 February only 29. A
    // text that is not such a date, with seven characters or a letter O for a zero, counts as no
    // backup at all.
    const Case cases[] = {
        {"", BackupFrequency::Year, true},
        {"09032012", BackupFrequency::Day, true},    // yesterday
        {"10032012", BackupFrequency::Day, false},   // today
        {"04032012", BackupFrequency::Week, false},  // six days ago
        {"03032012", BackupFrequency::Week, true},
        {"10022012", BackupFrequency::Month, false},  // 29 days (2012 is a leap year)
        {"09022012", BackupFrequency::Month, true},
        {"12032011", BackupFrequency::Year, false},  // 364 days (over 29 February 2012)
        {"11032011", BackupFrequency::Year, true},
        {"11032012", BackupFrequency::Day, false},  // a date later than today
        {"01012100", BackupFrequency::Year, false},
        {"31022012", BackupFrequency::Week, true},  // not a date: as if never backed up
        {"1003201", BackupFrequency::Week, true},
        {"1O032012", BackupFrequency::Week, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(AutomaticBackup::IsDue(test.LastDate, test.Frequency, Now), test.Due)
            << test.LastDate << " " << static_cast<int>(test.Frequency);
    // Calendar days count, not 24-hour spans: the last millisecond of 9 March is not due, and
    // midnight just after it is.
    EXPECT_FALSE(AutomaticBackup::IsDue("09032012", BackupFrequency::Day, {2012, 3, 9, 23, 59, 59, 5, 999}));
    EXPECT_TRUE(AutomaticBackup::IsDue("09032012", BackupFrequency::Day, {2012, 3, 10, 0, 0, 0, 6, 0}));
}

class BackupTest : public DocumentTest
{
protected:
    BackupTest()
    {
        // As at start-up, the document, which sets the log's path, comes first.
        Doc();
        Options::SetBackupEnabled(true);
        Options::SetBackupFrequency(BackupFrequency::Day);
        // Nine days before Now, so a daily backup is due unless a test changes this.
        Options::SetBackupDate("01032012");
        for (const char* folder : {"a", "b", "c", "backup"})
            fs::create_directory(Temp / folder);
        // Two catalogues share the name cat.db3, so their copies compete for one place in the
        // backup folder.
        MakeCatalogue("a/cat.db3", Storage("first"));
        MakeCatalogue("b/cat.db3", Storage("second"));
        MakeCatalogue("c/other.db3", Storage("third"));
    }

    // Each call makes a new object, as each start of the program would; only Options and the
    // window carry anything from one run to the next.
    void Run() { AutomaticBackup(Window).Run(Now); }

    static wxString Storage(const char* name)
    {
        return wxString("INSERT INTO Storages(StorageName) VALUES('") + name + "')";
    }
    /// The names of the storages of the catalogue file.
    static std::string StoragesIn(const std::string& path) { return ValueInFile(path, StorageNamesQuery); }
};

TEST_F(BackupTest, CopiesTheRecentFilesThatExistAndRecordsTheDate)
{
    // The doubled slash at the end must not spoil the paths of the copies.
    Options::SetBackupPath(wxString::FromUTF8(Temp / "backup//"));
    // The missing file and the empty entry are passed over without a question.
    Window.RecentFiles = {Temp / "c/other.db3", Temp / "b/cat.db3", Temp / "gone.db3", "", Temp / "a/cat.db3"};

    Run();

    EXPECT_EQ(StoragesIn(Temp / "backup/other.db3"), "third");
    EXPECT_EQ(StoragesIn(Temp / "backup/cat.db3"), "first");  // the later entry replaced the earlier
    EXPECT_EQ(std::distance(fs::directory_iterator(Temp / "backup"), fs::directory_iterator()), 2);
    EXPECT_EQ(Options::GetBackupDate(), "10032012");
    EXPECT_TRUE(Window.Questions.empty());

    // Done for today: the next start copies nothing.
    fs::remove(Temp / "backup/other.db3");
    Run();
    EXPECT_FALSE(fs::exists(Temp / "backup/other.db3"));
}

TEST_F(BackupTest, DisabledOrNotDue_CopiesNothing)
{
    Options::SetBackupPath(wxString::FromUTF8(Temp / "backup"));
    Window.RecentFiles = {Temp / "a/cat.db3"};
    // One condition at a time stops the runs: the first is due but disabled, the second enabled
    // but already done today.
    Options::SetBackupEnabled(false);
    Run();
    Options::SetBackupEnabled(true);
    Options::SetBackupDate("10032012");
    Run();
    EXPECT_TRUE(fs::is_empty(Temp / "backup"));
}

TEST_F(BackupTest, WithoutAFolder_AsksForOneForThisBackupOnly)
{
    Window.RecentFiles = {Temp / "a/cat.db3"};
    // The first answer declines to choose a folder, which leaves the date alone, so the second run
    // is still due and asks again.
    Window.BackupFolders = {std::nullopt, wxString::FromUTF8(Temp / "backup")};

    Run();
    EXPECT_EQ(Options::GetBackupDate(), "01032012");
    Run();
    EXPECT_EQ(StoragesIn(Temp / "backup/cat.db3"), "first");
    EXPECT_EQ(Options::GetBackupDate(), "10032012");
    EXPECT_EQ(Options::GetBackupPath(), "");
}

TEST_F(BackupTest, FailedCopy_AsksWhetherToGoOn)
{
    // The folder does not exist, so every copy fails.
    Options::SetBackupPath(wxString::FromUTF8(Temp / "missing"));
    Window.RecentFiles = {Temp / "a/cat.db3", Temp / "c/other.db3"};

    // Answering no ends the run at the first failure: one question for two files, and the date
    // stays.
    Window.YesNoAnswers = {false};
    Run();
    EXPECT_EQ(Window.Questions, std::vector<wxString>{BackupQuestion});
    EXPECT_EQ(Options::GetBackupDate(), "01032012");
    // The log names the copy that failed.
    EXPECT_NE(LogText().find("Error: " + Temp / "missing/cat.db3: No such file or directory\n"), std::string::npos);

    Window.Questions.clear();
    Window.YesNoAnswers = {true, true};
    Run();
    // Answering yes goes on to the next file, which fails too. The run reaches its end, so the
    // date is recorded although nothing was copied.
    EXPECT_EQ(Window.Questions, std::vector<wxString>(2, BackupQuestion));
    EXPECT_EQ(Options::GetBackupDate(), "10032012");
}

TEST_F(BackupTest, CopiesEachCatalogueAsTheLibraryReadsItAndNoJournalOfAnEarlierCopy)
{
    struct Case
    {
        const char* Name;
        /// Makes the catalogue and any earlier copy, named in the temporary folder.
        std::function<void(const std::string& source, const std::string& copy)> Prepare;
        const char* Query;
        const char* Expected;
    };
    const Case cases[] = {
        {"hot journal of a stopped writer",
         [this](const std::string& source, const std::string&) {
             // The killed writer leaves changed pages in the file and the old ones in its journal.
             // SQLite restores them when it opens the catalogue, while a plain copy of the one
             // file would keep the half-made change.
             KillWriterDuringATransaction(MakeCatalogue(source, ManyStorages), ChangeOfEveryStorage);
         },
         "SELECT COUNT(*) FROM Storages WHERE StorageName NOT LIKE 'Uncommitted%'", "2001"},
        {"committed change in its log",
         [this](const std::string& source, const std::string&) {
             // The row Box is committed but may still be only in the write-ahead log, which a copy
             // of the main file alone would miss.
             KillWriterAfterACommitInTheLog(MakeCatalogue(source, Storage("first") + "; PRAGMA journal_mode = WAL"),
                                            "INSERT INTO Storages(StorageName) VALUES('Box')");
         },
         StorageNamesQuery, "first,Box"},
        {"hot journal beside an earlier copy",
         [this](const std::string& source, const std::string& copy) {
             MakeCatalogue(source, Storage("first"));
             // A journal left beside the old copy would be rolled back into the new one by the
             // next reader, damaging it.
             KillWriterDuringATransaction(MakeCatalogue(copy, ManyStorages), ChangeOfEveryStorage);
         },
         StorageNamesQuery, "first"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        const std::string folder = Temp / test.Name;
        fs::create_directories(folder + "/backup");
        const std::string copy = folder + "/backup/cat.db3";
        // Prepare takes paths relative to the temporary folder, unlike the full paths used around
        // it.
        test.Prepare(test.Name + std::string("/cat.db3"), test.Name + std::string("/backup/cat.db3"));
        Options::SetBackupPath(wxString::FromUTF8(folder + "/backup"));
        Options::SetBackupDate("01032012");
        Window.RecentFiles = {folder + "/cat.db3"};

        Run();

        EXPECT_TRUE(Window.Questions.empty());
        EXPECT_EQ(Options::GetBackupDate(), "10032012");
        // Only cat.db3 may be there, with no journal or log. This is counted before the queries
        // below, since opening a database can itself create such files.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder + "/backup"), fs::directory_iterator()), 1);
        EXPECT_EQ(ValueInFile(copy, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(ValueInFile(copy, test.Query), test.Expected);
    }
}

TEST_F(BackupTest, ACatalogueThatCannotBeRead_AsksWhetherToGoOn)
{
    Options::SetBackupPath(wxString::FromUTF8(Temp / "backup"));
    // Replaces the good catalogue made by the fixture, so the file exists and only reading it as a
    // database fails.
    Temp.WriteFile("c/other.db3", "not a catalogue");
    Window.RecentFiles = {Temp / "c/other.db3", Temp / "a/cat.db3"};
    Window.YesNoAnswers = {true};

    Run();

    EXPECT_EQ(Window.Questions, std::vector<wxString>{BackupQuestion});
    EXPECT_NE(LogText().find("Error: " + Temp / "c/other.db3: file is not a database\n"), std::string::npos);
    // The failed copy leaves no partial file behind, and the next catalogue is still copied.
    EXPECT_FALSE(fs::exists(Temp / "backup/other.db3"));
    EXPECT_EQ(StoragesIn(Temp / "backup/cat.db3"), "first");
    EXPECT_EQ(Options::GetBackupDate(), "10032012");
}

TEST_F(BackupTest, ACatalogueInTheBackupFolder_IsNotCopiedOntoItself)
{
    // Source and destination are the same file here; it has to keep its contents, with no question
    // asked and nothing new beside it.
    Options::SetBackupPath(wxString::FromUTF8(Temp / "a"));
    Window.RecentFiles = {Temp / "a/cat.db3"};

    Run();

    EXPECT_EQ(StoragesIn(Temp / "a/cat.db3"), "first");
    EXPECT_TRUE(Window.Questions.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(Temp / "a"), fs::directory_iterator()), 1);
}
}
