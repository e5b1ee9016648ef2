/*
 * Checks the conversions between UTF-8 bytes and wxString, the folders DataFolders names and the
 * calendar form LocalTime gives a moment. The conversion tests walk tables of cases and show the
 * bytes of a case that fails. The folder tests look at the path first and then ask the file system
 * whether the folder is there. The time tests set the time zone of the process to UTC before they
 * convert, so their expected values do not depend on the machine.
 */
#include "platform/DataFolders.h"
#include "platform/LocalTime.h"
#include "platform/TextConversion.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

TEST(TextConversion, InvalidUtf8BecomesReplacementCharactersAndKeepsTheRest)
{
    struct Case
    {
        std::string Bytes;
        std::wstring Text;
    };
    // A byte that belongs to no valid sequence gives a U+FFFD of its own: the cut sequence E2 82
    // gives two, the encoded surrogate ED A0 80 three.
    const Case cases[] = {
        {"plain", L"plain"},
        {"\xd0\x9f\xd1\x80\xd0\xb8", L"\x041f\x0440\x0438"},  // Cyrillic stays
        {"caf\xe9.txt", L"caf\xFFFD.txt"},                    // Latin-1 byte
        {"a\xc0\xafz", L"a\xFFFD\xFFFDz"},                    // overlong slash
        {"\xed\xa0\x80x", L"\xFFFD\xFFFD\xFFFDx"},            // surrogate
        {"end\xe2\x82", L"end\xFFFD\xFFFD"},                  // cut sequence
        {"", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TextConversion::FromUtf8(c.Bytes).ToStdWstring(), c.Text) << c.Bytes;
        // The bytes made valid directly are those of the text.
        EXPECT_EQ(TextConversion::ToValidUtf8(c.Bytes), TextConversion::ToUtf8(c.Text)) << c.Bytes;
    }
}

TEST(TextConversion, Utf8RoundTripKeepsEveryCharacter)
{
    // Cyrillic letters take two bytes each, the character after the space four, the rest one.
    const wxString text = wxString::FromUTF8("\xd0\x9f\xd0\xb5\xd1\x81\xd0\xbd\xd1\x8f \xf0\x9f\x8e\xb5 O'Brien");
    EXPECT_EQ(TextConversion::FromUtf8(TextConversion::ToUtf8(text)), text);
}

TEST(TextConversion, CodePointsUtf8CannotCarryBecomeReplacementCharactersAndKeepTheRest)
{
    // Text decoded by a library from outside bytes may hold values no UTF-8 text can: the
    // encoding keeps every other character, so no statement or file line is emptied.
    struct Case
    {
        std::vector<wxUint32> CodePoints;
        std::string Bytes;
    };
    // The first literal is split because a hex escape takes every hex digit after it, so "\xBDb"
    // would be read as one escape. The last row holds the first and last code points of the UTF-8
    // lengths: 0x7F takes one byte, 0x80 to 0x7FF two, 0x800 to 0xFFFF three, 0x10000 to 0x10FFFF
    // four.
    const Case cases[] = {
        {{'a', 0x110000, 'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {{'a', 0x7FFFFFFF}, "a\xEF\xBF\xBD"},
        {{0xD800, 'x', 0xDFFF}, "\xEF\xBF\xBDx\xEF\xBF\xBD"},  // unpaired surrogates
        {{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF},
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases)
    {
        wxString text;
        // wchar_t has 32 bits on Linux, so even 0x7FFFFFFF goes in as one character.
        for (const wxUint32 codePoint : c.CodePoints)
            text.append(1, static_cast<wchar_t>(codePoint));
        EXPECT_EQ(TextConversion::ToUtf8(text), c.Bytes) << testing::PrintToString(c.Bytes);
        EXPECT_EQ(TextConversion::ToNarrow(text), c.Bytes);
    }
}

TEST(DataFolders, UserFoldersAreCreatedPrivateUnderTheirXdgFolders)
{
    TestHome home;
    const std::pair<std::string, std::string> folders[] = {
        {DataFolders::UserDataFolder(), home.UserDataFolder()},
        {DataFolders::UserConfigFolder(), home.Folder() / "config/Quillon/Shelvara/"},
    };
    for (const auto& [folder, expected] : folders)
    {
        EXPECT_EQ(folder, expected);
        struct stat info{};
        // Ends the test on failure, since the checks below would read a zeroed struct.
        ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask drops the file type bits; 0700 leaves access to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST(DataFolders, InstalledFolderLiesBesideTheProgramFolder)
{
    const std::string folder = DataFolders::InstalledDataFolder();
    // back() below needs a text that is not empty.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_NE(folder.find("/share/shelvara/"), std::string::npos);
    struct stat info{};
    EXPECT_EQ(stat(folder.c_str(), &info), 0) << folder;
}

TEST(LocalTime, CTimeTextHasTheTwoDigitDayAndEndsTheLine)
{
    setenv("TZ", "UTC", 1);
    // Makes the C library take over the TZ set above.
    tzset();
    // The day is "01", where the C library's asctime would pad it with a space.
    EXPECT_EQ(LocalTime::CTimeText(0), "Thu Jan 01 00:00:00 1970\n");
    EXPECT_EQ(LocalTime::CTimeText(1302253503), "Fri Apr 08 09:05:03 2011\n");
}

TEST(LocalTime, FromMomentGivesTheLocalCalendarFields)
{
    setenv("TZ", "UTC", 1);
    tzset();
    DateTime result;
    // The second argument is in nanoseconds: 250000000 becomes 250 milliseconds. The month counts
    // from 1, so April is 4.
    ASSERT_TRUE(LocalTime::FromMoment(1301648703, 250000000, result));
    EXPECT_EQ(result.Year, 2011);
    EXPECT_EQ(result.Month, 4);
    EXPECT_EQ(result.Day, 1);
    EXPECT_EQ(result.Hour, 9);
    EXPECT_EQ(result.Minute, 5);
    EXPECT_EQ(result.Second, 3);
    EXPECT_EQ(result.Millisecond, 250);
}
