/*
 * Covers the way from settings text to a Settings value and back: the converters for single
 * values, the file reader and writer, and the process-wide options. The file tests write an ini
 * file into a temporary folder, load or save it, and mostly compare whole values or whole files,
 * so a setting that changes by mistake fails too. Saved files are compared byte for byte,
 * including key order and line ends. The last test uses the static options, which load on first
 * use and reach the disk only when saved.
 */
#include "foundation/Options.h"
#include "foundation/SettingsFile.h"
#include "foundation/ValueTexts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

// GoogleTest finds this overload by argument-dependent lookup and prints failed comparisons with
// it, so it has to stay in the namespace of Settings and not move into the unnamed one below. The
// three duplicate checks come out as one group of digits, for example 010 when only CheckSize is
// on.
void PrintTo(const Settings& s, std::ostream* out)
{
    *out << "{" << static_cast<int>(s.FileIconsStyle) << ", " << static_cast<int>(s.UnitsOrder) << ", "
         << s.AutosaveTimeout << ", " << s.AutosaveAfterUpdate << ", " << s.SplitterPosition << ", "
         << s.DuplicateChecks.CheckSerialNumber << s.DuplicateChecks.CheckSize << s.DuplicateChecks.CheckLabel << ", "
         << s.AutoEject << ", " << s.BackupEnabled << ", " << static_cast<int>(s.BackupFrequency) << ", \""
         << s.BackupPath.utf8_string() << "\", \"" << s.BackupDate << "\"}";
}

namespace
{
// The exact file saved from default settings. It has twelve lines although there are thirteen
// keys, because AutosaveTimeout is left out here; it appears once a timeout such as 15 is set.
const char* const DefaultFile = "FileIconsStyle = Default\r\n"
                                "UnitsOrder = Chronological\r\n"
                                "AutosaveAfterUpdate = False\r\n"
                                "SplitterPosition = 200\r\n"
                                "CheckSerialNumber = True\r\n"
                                "CheckSize = True\r\n"
                                "CheckLabel = True\r\n"
                                "AutoEject = False\r\n"
                                "BackupEnabled = False\r\n"
                                "BackupFrequency = Week\r\n"
                                "BackupPath = \r\n"
                                "BackupDate = \r\n";

// Apart from CheckSize, each value here differs from its default, so a key lost in saving or
// loading shows up in the round trip. The checks alternate so that a mix-up between neighbours
// shows as well.
Settings ChangedSettings()
{
    Settings settings;
    settings.FileIconsStyle = FileIconsStyle::CategoryBased;
    settings.UnitsOrder = UnitsOrder::Alphabetic;
    settings.AutosaveTimeout = 15;
    settings.AutosaveAfterUpdate = true;
    settings.SplitterPosition = -40;
    settings.DuplicateChecks = DuplicateChecks(false, true, false);
    settings.AutoEject = true;
    settings.BackupEnabled = true;
    settings.BackupFrequency = BackupFrequency::Year;
    // The path holds non-ASCII letters and a second equals sign, so it survives only if the line
    // is split at the first one.
    settings.BackupPath = wxString::FromUTF8("/media/Архив/a = b");
    settings.BackupDate = "31122011";
    return settings;
}
}

TEST(SettingsFile, MissingFileGivesTheDefaultsAndSavesTwelveLines)
{
    TestFolder folder;
    // A missing file is not an error: the result equals a default-constructed Settings, and the
    // checks below pin some of those defaults to fixed values.
    const Settings settings = SettingsFile::Load(folder / "Shelvara.ini");
    EXPECT_EQ(settings, Settings());
    EXPECT_EQ(settings.SplitterPosition, 200);
    EXPECT_EQ(settings.BackupFrequency, BackupFrequency::Week);
    EXPECT_EQ(settings.DuplicateChecks, DuplicateChecks(true, true, true));

    ASSERT_TRUE(SettingsFile::Save(settings, folder / "Shelvara.ini"));
    EXPECT_EQ(TestFolder::ReadFile(folder / "Shelvara.ini"), DefaultFile);
}

TEST(SettingsFile, SaveWritesEveryKeyInOrderAndLoadReadsItBack)
{
    TestFolder folder;
    // The new text is far shorter than these 5002 bytes, so anything left over from the old file
    // would follow its last line.
    folder.WriteFile("Shelvara.ini", std::string(5000, 'x') + "\r\n");  // an older, longer file
    ASSERT_TRUE(SettingsFile::Save(ChangedSettings(), folder / "Shelvara.ini"));
    EXPECT_EQ(TestFolder::ReadFile(folder / "Shelvara.ini"),
              "FileIconsStyle = CategoryBased\r\n"
              "UnitsOrder = Alphabetic\r\n"
              "AutosaveTimeout = 15\r\n"
              "AutosaveAfterUpdate = True\r\n"
              "SplitterPosition = -40\r\n"
              "CheckSerialNumber = False\r\n"
              "CheckSize = True\r\n"
              "CheckLabel = False\r\n"
              "AutoEject = True\r\n"
              "BackupEnabled = True\r\n"
              "BackupFrequency = Year\r\n"
              "BackupPath = /media/\xD0\x90\xD1\x80\xD1\x85\xD0\xB8\xD0\xB2/a = b\r\n"
              "BackupDate = 31122011\r\n");
    EXPECT_EQ(SettingsFile::Load(folder / "Shelvara.ini"), ChangedSettings());
    // The temporary file used while saving must be gone after a successful save.
    EXPECT_FALSE(std::filesystem::exists(folder / "Shelvara.ini.tmp"));
}

TEST(SettingsFile, LoadReadsEachLineByItsKeyAndIgnoresTheRest)
{
    struct Case
    {
        const char* Lines;
        // Applied to the default settings to build the expected value; an empty body means that
        // the lines must change nothing.
        std::function<void(Settings&)> Expect;
    };
    // Keys and enumeration texts must match in case, while blanks and tabs around key and value
    // are dropped. For a repeated key the last usable value wins, so Bogus does not undo Explorer.
    // Numbers are read leniently: "15 minutes" gives 15, and "wide" gives 0 rather than the
    // default of 200.
    const Case cases[] = {
        {"FileIconsStyle=Explorer", [](Settings& s) { s.FileIconsStyle = FileIconsStyle::Explorer; }},
        {"  FileIconsStyle  \t=   Explorer \t", [](Settings& s) { s.FileIconsStyle = FileIconsStyle::Explorer; }},
        {"fileiconsstyle = Explorer", [](Settings&) {}},
        {"FileIconsStyle = explorer", [](Settings&) {}},
        {"FileIconsStyle Explorer", [](Settings&) {}},
        {" = Explorer", [](Settings&) {}},
        {"Unknown = 5", [](Settings&) {}},
        {"AutoEject = true", [](Settings&) {}},
        {"AutoEject = True", [](Settings& s) { s.AutoEject = true; }},
        {"UnitsOrder = Alphabetic", [](Settings& s) { s.UnitsOrder = UnitsOrder::Alphabetic; }},
        {"BackupFrequency = Month", [](Settings& s) { s.BackupFrequency = BackupFrequency::Month; }},
        {"BackupFrequency = Monthly", [](Settings&) {}},
        {"AutosaveTimeout = 0", [](Settings& s) { s.AutosaveTimeout = 0; }},
        {"AutosaveTimeout = -3", [](Settings& s) { s.AutosaveTimeout = -3; }},
        {"AutosaveTimeout = 15 minutes", [](Settings& s) { s.AutosaveTimeout = 15; }},
        {"SplitterPosition = wide", [](Settings& s) { s.SplitterPosition = 0; }},
        {"BackupPath = /media/a=b ", [](Settings& s) { s.BackupPath = "/media/a=b"; }},
        {"BackupPath =   /with blanks/  ", [](Settings& s) { s.BackupPath = "/with blanks/"; }},
        {"BackupDate = 01022011", [](Settings& s) { s.BackupDate = "01022011"; }},
        {"FileIconsStyle = Explorer\r\nFileIconsStyle = CategoryBased",
         [](Settings& s) { s.FileIconsStyle = FileIconsStyle::CategoryBased; }},
        {"FileIconsStyle = Explorer\r\nFileIconsStyle = Bogus",
         [](Settings& s) { s.FileIconsStyle = FileIconsStyle::Explorer; }},
    };
    TestFolder folder;
    for (const Case& c : cases)
    {
        // The line after the case shows that reading goes on.
        folder.WriteFile("Shelvara.ini", std::string(c.Lines) + "\r\nCheckLabel = False\r\n");
        // Starts from the defaults and takes in the extra CheckLabel line, so that a case's own
        // function describes only the effect of its own lines.
        Settings expected;
        expected.DuplicateChecks.CheckLabel = false;
        c.Expect(expected);
        EXPECT_EQ(SettingsFile::Load(folder / "Shelvara.ini"), expected) << c.Lines;
    }
}

TEST(SettingsFile, TextsAreReadBackAsWrittenOrNotWrittenAtAll)
{
    struct Case
    {
        wxString Path;
        bool Held;
    };
    // A path can be held only if a saved line would give it back unchanged. Loading trims blanks
    // and tabs at both ends and stops at a line end, so such paths are refused, while blanks and
    // equals signs inside are fine. The explicit length 9 keeps the part after the NUL, where the
    // string would otherwise end.
    const Case cases[] = {
        {"/media/backup", true},
        {"/media/a = b", true},
        {"", true},
        {" /leading blank", false},
        {"/trailing blank ", false},
        {"/trailing tab\t", false},
        {"/media/x\nFileIconsStyle = Explorer", false},  // would set another setting
        {"/media/x\r\nAutoEject = True", false},
        {"/carriage\rreturn", false},
        {wxString("/nul\0byte", 9), false},
    };
    TestFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Path.utf8_string());
        EXPECT_EQ(SettingsFile::CanHold(c.Path), c.Held);
        Settings settings;
        settings.BackupPath = c.Path;
        // Saving succeeds even when the path cannot be held; the path then loads as empty, and the
        // other settings keep their values.
        ASSERT_TRUE(SettingsFile::Save(settings, folder / "Shelvara.ini"));

        Settings expected;
        expected.BackupPath = c.Held ? c.Path : wxString();
        EXPECT_EQ(SettingsFile::Load(folder / "Shelvara.ini"), expected);
    }
}

TEST(SettingsFile, Utf16FileIsReadAndWrittenBackInTheNarrowEncoding)
{
    const std::u16string text = u"FileIconsStyle = Explorer\r\nBackupPath = /média/Архив\r\nAutoEject = True\r\n";
    // The bytes FF FE mark the file as UTF-16 with the low byte first.
    std::string bytes = "\xFF\xFE";
    // Each unit is written low byte first: F, 0x0046, becomes 46 00, and the Cyrillic А, 0x0410,
    // becomes 10 04.
    for (const char16_t unit : text)
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    TestFolder folder;
    folder.WriteFile("Shelvara.ini", bytes);
    const Settings settings = SettingsFile::Load(folder / "Shelvara.ini");
    EXPECT_EQ(settings.FileIconsStyle, FileIconsStyle::Explorer);
    EXPECT_EQ(settings.BackupPath, wxString::FromUTF8("/média/Архив"));
    EXPECT_TRUE(settings.AutoEject);

    ASSERT_TRUE(SettingsFile::Save(settings, folder / "Shelvara.ini"));
    // The file comes back as UTF-8 without a mark, and with the keys it lacked filled in from the
    // defaults. The literal is split after \xA9 because the d that follows is a hexadecimal digit
    // and would be read as part of the escape.
    EXPECT_EQ(TestFolder::ReadFile(folder / "Shelvara.ini"), "FileIconsStyle = Explorer\r\n"
                                                             "UnitsOrder = Chronological\r\n"
                                                             "AutosaveAfterUpdate = False\r\n"
                                                             "SplitterPosition = 200\r\n"
                                                             "CheckSerialNumber = True\r\n"
                                                             "CheckSize = True\r\n"
                                                             "CheckLabel = True\r\n"
                                                             "AutoEject = True\r\n"
                                                             "BackupEnabled = False\r\n"
                                                             "BackupFrequency = Week\r\n"
                                                             "BackupPath = /m\xC3\xA9"
                                                             "dia/\xD0\x90\xD1\x80\xD1\x85\xD0\xB8\xD0\xB2\r\n"
                                                             "BackupDate = \r\n");
}

TEST(SettingsFile, SaveWritesAnOutOfRangeEnumerationAsItsDefault)
{
    Settings settings;
    // None of these three casts gives a named enumerator. Saving must neither fail nor write
    // something unreadable, so the result has to equal the file of untouched settings.
    settings.FileIconsStyle = static_cast<FileIconsStyle>(7);
    settings.UnitsOrder = static_cast<UnitsOrder>(-1);
    settings.BackupFrequency = static_cast<BackupFrequency>(4);
    TestFolder folder;
    ASSERT_TRUE(SettingsFile::Save(settings, folder / "Shelvara.ini"));
    EXPECT_EQ(TestFolder::ReadFile(folder / "Shelvara.ini"), DefaultFile);
}

TEST(SettingsFile, FailedSaveLeavesTheFileAsItWas)
{
    TestFolder folder;
    folder.WriteFile("Shelvara.ini", "AutoEject = True\r\n");
    // A directory in its place blocks the temporary file even when the tests run as root, whom
    // file permissions would not stop.
    std::filesystem::create_directory(folder / "Shelvara.ini.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(SettingsFile::Save(Settings(), folder / "Shelvara.ini"));
    // The target keeps its old line, so a failed save costs the user nothing that was stored
    // before.
    EXPECT_EQ(TestFolder::ReadFile(folder / "Shelvara.ini"), "AutoEject = True\r\n");
}

TEST(ValueTexts, ConvertersAcceptOnlyTheirTextsAndValues)
{
    EXPECT_EQ(BoolToText(true), "True");
    EXPECT_EQ(BoolToText(false), "False");
    EXPECT_EQ(FileIconsStyleToText(FileIconsStyle::CategoryBased), "CategoryBased");
    EXPECT_EQ(TextToBackupFrequency("Day"), BackupFrequency::Day);

    // Turns the outcome of a conversion into text that can be compared. It catches
    // std::logic_error and the types derived from it, such as std::invalid_argument; any other
    // exception leaves the lambda and fails the test.
    auto message = [](const std::function<void()>& convert) -> std::string {
        try
        {
            convert();
        }
        catch (const std::logic_error& error)
        {
            return error.what();
        }
        return "no error";
    };
    // The converters are strict about case and blanks: "Explorer " is refused here, although the
    // same word with blanks around it loads from a file, where the value is trimmed first. Values
    // outside an enumeration are refused in the other direction too.
    EXPECT_EQ(message([] { TextToBool("TRUE"); }), "Invalid boolean string.");
    EXPECT_EQ(message([] { TextToFileIconsStyle("Explorer "); }), "Unknown file icon style.");
    EXPECT_EQ(message([] { FileIconsStyleToText(static_cast<FileIconsStyle>(3)); }), "Unknown file icon style.");
    EXPECT_EQ(message([] { TextToUnitsOrder(""); }), "Unknown units order.");
    EXPECT_EQ(message([] { UnitsOrderToText(static_cast<UnitsOrder>(-1)); }), "Unknown units order.");
    EXPECT_EQ(message([] { TextToBackupFrequency("week"); }), "Unknown backup frequency.");
    EXPECT_EQ(message([] { BackupFrequencyToText(static_cast<BackupFrequency>(4)); }), "Unknown backup frequency.");
}

TEST(ValueTexts, TextToIntReadsTheNumberAtTheStart)
{
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // not a digit, so " \t-7px" gives -7. Without a digit right after the sign, as in "- 1", the
    // result is 0. Numbers too large for an int end at INT_MAX or INT_MIN instead of wrapping
    // round.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {" \t-7px", -7},
        {"+5", 5},
        {"x1", 0},
        {"", 0},
        {"- 1", 0},
        {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TextToInt(text), value) << text;
}

// The only test that uses the process-wide instance: it is loaded once per process.
TEST(Options, LoadsFromTheUserDataFolderOnFirstUseAndSavesThere)
{
    // Has to exist before the first call on Options, because that call decides where the settings
    // are loaded from.
    TestHome home;
    // Only two keys are given, so the splitter position of 200 read below comes from the defaults.
    home.Folder().WriteFile("data/Quillon/Shelvara/Shelvara.ini", "UnitsOrder = Alphabetic\r\nAutosaveTimeout = 5\r\n");

    EXPECT_EQ(Options::GetDataFolder(), home.UserDataFolder());
    EXPECT_EQ(Options::GetUnitsOrder(), UnitsOrder::Alphabetic);
    EXPECT_EQ(Options::GetAutosaveTimeout(), 5);
    EXPECT_EQ(Options::GetSplitterPosition(), 200);

    // A timeout of 0 makes the next save leave the line out, although the loaded file had one with
    // 5.
    Options::SetAutosaveTimeout(0);
    Options::SetSplitterPosition(321);
    Options::SetDuplicateChecks(DuplicateChecks(true, false, true));
    Options::SetBackupPath("/backup");
    Options::SetBackupDate("01012012");
    EXPECT_EQ(Options::GetBackupDate(), "01012012");
    EXPECT_EQ(TestFolder::ReadFile(home.UserDataFolder() + "Shelvara.ini"),
              "UnitsOrder = Alphabetic\r\nAutosaveTimeout = 5\r\n");  // setters do not write

    // Saving writes the complete set of settings: loaded, changed and default values together.
    Options::Save();
    EXPECT_EQ(TestFolder::ReadFile(home.UserDataFolder() + "Shelvara.ini"), "FileIconsStyle = Default\r\n"
                                                                            "UnitsOrder = Alphabetic\r\n"
                                                                            "AutosaveAfterUpdate = False\r\n"
                                                                            "SplitterPosition = 321\r\n"
                                                                            "CheckSerialNumber = True\r\n"
                                                                            "CheckSize = False\r\n"
                                                                            "CheckLabel = True\r\n"
                                                                            "AutoEject = False\r\n"
                                                                            "BackupEnabled = False\r\n"
                                                                            "BackupFrequency = Week\r\n"
                                                                            "BackupPath = /backup\r\n"
                                                                            "BackupDate = 01012012\r\n");
}
