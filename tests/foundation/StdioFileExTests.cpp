/*
 * Tests a file class that reads lines from narrow or UTF-16LE text and writes narrow text. Two of
 * the reading tests encode the same content both ways, write the bytes to a temporary file and
 * compare the lines as code points, so one expected list serves both encodings. The others feed
 * raw bytes to check byte-order marks and undecodable input. Writing, appending and failed opens
 * are checked against exact file contents and return values.
 */
#include "foundation/StdioFileEx.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <vector>

using namespace std::string_literals;

namespace
{
// Copies each code point into one wchar_t, which works where that type has 32 bits, as on Linux;
// with 16 bits U+1F3B5 would be cut.
std::string Utf8(const std::u32string& text)
{
    return wxString(std::wstring(text.begin(), text.end())).utf8_string();
}

// UTF-16LE with its byte-order mark.
std::string Utf16WithMark(const std::u32string& text)
{
    std::string bytes = "\xFF\xFE";
    auto unit = [&bytes](unsigned value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    for (const char32_t c : text)
    {
        // Code points above FFFF need two units. For U+1F3B5 the remainder is F3B5: its upper
        // bits, 3C, give D83C and its lower ten bits, 3B5, give DFB5.
        if (c >= 0x10000)
        {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
        {
            unit(c);
        }
    }
    return bytes;
}

// Reads a file to its end and returns the lines as code points, which can be compared whatever the
// encoding on disk was.
std::vector<std::u32string> ReadLines(const std::string& path)
{
    CStdioFileEx file;
    EXPECT_TRUE(file.Open(path, CStdioFileEx::ModeRead));
    std::vector<std::u32string> lines;
    wxString line;
    while (file.ReadString(line))
    {
        const std::wstring wide = line.ToStdWstring();
        lines.emplace_back(wide.begin(), wide.end());
    }
    // The read that fails at the end must also clear the line, and a further read must fail again
    // instead of repeating earlier text.
    EXPECT_TRUE(line.empty());
    EXPECT_FALSE(file.ReadString(line));
    return lines;
}

// Pairs a name for failure messages with the function that turns text into file bytes, so each
// case can run once per encoding.
struct Encoding
{
    const char* Name;
    std::string (*Encode)(const std::u32string&);
};

const Encoding Encodings[] = {{"narrow", Utf8}, {"UTF-16LE", Utf16WithMark}};
}

TEST(StdioFileEx, ReadString_EndsLinesAtLineFeedsAndDropsOneCarriageReturn)
{
    struct Case
    {
        std::u32string Content;
        std::vector<std::u32string> Lines;
    };
    // One carriage return before a line feed or the end of the file is dropped, so "abc\r\r\n"
    // keeps one, and one inside a line stays. A final line feed does not start another, empty
    // line. A NUL ends the text of its line, but the rest up to the line feed is still consumed:
    // "ab\0cd" gives "ab", and the next read gives "next".
    const Case cases[] = {
        {U"", {}},
        {U"abc\r\n", {U"abc"}},
        {U"abc\r\r\n", {U"abc\r"}},
        {U"abc\n", {U"abc"}},
        {U"abc", {U"abc"}},
        {U"abc\r", {U"abc"}},
        {U"\r\n", {U""}},
        {U"a\n\nb\r\nc", {U"a", U"", U"b", U"c"}},
        {U"ab\rcd\n", {U"ab\rcd"}},
        {U"ab\0cd\r\nnext\n"s, {U"ab", U"next"}},
        // In UTF-16LE these hold the bytes 0A 00 across two units and 0D before 0A 00.
        {U"\u0A0D\u0100\u010A\u0D00\n", {U"\u0A0D\u0100\u010A\u0D00"}},
        {U"Пример Ünnep \U0001F3B5\r\nzwei\n", {U"Пример Ünnep \U0001F3B5", U"zwei"}},
    };
    TestFolder folder;
    for (const Encoding& encoding : Encodings)
    {
        for (const Case& c : cases)
        {
            folder.WriteFile("lines.txt", encoding.Encode(c.Content));
            EXPECT_EQ(ReadLines(folder / "lines.txt"), c.Lines) << encoding.Name << ": " << Utf8(c.Content);
        }
    }
}

TEST(StdioFileEx, ReadString_ReadsLinesLongerThanTheBufferWhole)
{
    // Lengths around the 64 KiB read-ahead and well beyond it.
    const size_t lengths[] = {1, 65535, 65536, 65537, 10000, 300000, 3};
    std::u32string content;
    std::vector<std::u32string> expected;
    char32_t letter = U'a';
    for (const size_t length : lengths)
    {
        // Each line has its own letter, so text carried over from a neighbour is noticed. The
        // third line uses Ж, which takes two bytes in UTF-8, so its 65536 letters fill 131072
        // bytes in either encoding.
        expected.emplace_back(length, letter == U'c' ? U'Ж' : letter);
        content += expected.back() + U"\r\n";
        ++letter;
    }
    TestFolder folder;
    for (const Encoding& encoding : Encodings)
    {
        folder.WriteFile("long.txt", encoding.Encode(content));
        EXPECT_EQ(ReadLines(folder / "long.txt"), expected) << encoding.Name;
    }
}

TEST(StdioFileEx, ReadString_SkipsTheByteOrderMarkAtTheStartAndAfterSeekingThere)
{
    // The UTF-8 mark is a separate literal because the f of "first" is a hexadecimal digit and
    // would be read as part of the last escape.
    const std::string files[] = {Utf16WithMark(U"first\r\nsecond\r\n"), "\xEF\xBB\xBF"
                                                                        "first\r\nsecond\r\n"};
    TestFolder folder;
    for (const std::string& bytes : files)
    {
        folder.WriteFile("marked.txt", bytes);
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(folder / "marked.txt", CStdioFileEx::ModeRead));
        wxString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, "first");
        // Seeking has to discard what was read ahead and skip the mark again; otherwise the next
        // line would be "second" or would begin with U+FEFF.
        EXPECT_EQ(file.Seek(0, CStdioFileEx::SeekOrigin::Begin), 0);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, "first");
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, "second");
        EXPECT_FALSE(file.ReadString(line));
    }
}

TEST(StdioFileEx, ReadString_KeepsLinesWithBytesItCannotDecode)
{
    struct Case
    {
        std::string Bytes;
        std::vector<std::u32string> Lines;
    };
    // What cannot be decoded becomes U+FFFD and reading goes on: C0 AF gives two of them, one for
    // each byte. The bytes 00 D8 form the unit D800, which has no partner before the line feed,
    // and a single byte left at the end is replaced as well. The s suffix keeps the bytes after an
    // embedded NUL, and a mark with nothing behind it gives no lines.
    const Case cases[] = {
        {"caf\xE9\r\nnext\n", {U"caf\uFFFD", U"next"}},
        {"\xC0\xAF\n", {U"\uFFFD\uFFFD"}},
        {"\xFF\xFE"
         "a\0\0\xD8\n\0b\0"s,
         {U"a\uFFFD", U"b"}},  // lone high surrogate
        {"\xFF\xFE"
         "\x00\xDC"
         "c\0\n\0"s,
         {U"\uFFFDc"}},  // lone low surrogate
        {"\xFF\xFE"
         "d\0e"s,
         {U"d\uFFFD"}},  // odd last byte
        {"\xFF\xFE", {}},
    };
    TestFolder folder;
    for (const Case& c : cases)
    {
        folder.WriteFile("bad.txt", c.Bytes);
        EXPECT_EQ(ReadLines(folder / "bad.txt"), c.Lines) << testing::PrintToString(c.Bytes);
    }
}

TEST(StdioFileEx, WriteString_WritesExactlyTheNarrowBytesAndCreateEmptiesTheFile)
{
    TestFolder folder;
    folder.WriteFile("out.txt", "old contents that are longer than the new ones\n");
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(folder / "out.txt", CStdioFileEx::ModeCreate | CStdioFileEx::ModeWrite));
    // Neither a mark nor a changed line end may appear in the file: the first call keeps its
    // "\r\n" and the second its lone "\n".
    EXPECT_TRUE(file.WriteString(wxString::FromUTF8("Ünnep = Архив\r\n")));
    EXPECT_TRUE(file.WriteString("\n"));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(TestFolder::ReadFile(folder / "out.txt"),
              "\xC3\x9Cnnep = \xD0\x90\xD1\x80\xD1\x85\xD0\xB8\xD0\xB2\r\n\n");
}

TEST(StdioFileEx, AppendMode_CreatesAMissingFileAndKeepsEarlierContents)
{
    TestFolder folder;
    const unsigned append = CStdioFileEx::ModeCreate | CStdioFileEx::ModeNoTruncate | CStdioFileEx::ModeWrite;
    // A file that begins FF FE is not taken as UTF-16 when opened for writing.
    folder.WriteFile("log.txt", "\xFF\xFE"
                                "a\0"s);
    // Each pass opens the file afresh, so the second also shows that the first one's text is kept.
    for (const char* text : {"one\n", "two\n"})
    {
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(folder / "log.txt", append));
        // Seek returns the new position, which is above zero because the file starts out with four
        // bytes.
        EXPECT_GT(file.Seek(0, CStdioFileEx::SeekOrigin::End), 0);
        // There is no call to Close, so the text must reach the file when the object goes out of
        // scope.
        EXPECT_TRUE(file.WriteString(text));
    }
    EXPECT_EQ(TestFolder::ReadFile(folder / "log.txt"), "\xFF\xFE"
                                                        "a\0one\ntwo\n"s);

    CStdioFileEx created;
    ASSERT_TRUE(created.Open(folder / "new.txt", append));
    EXPECT_TRUE(created.WriteString("x"));
    created.Close();
    EXPECT_EQ(TestFolder::ReadFile(folder / "new.txt"), "x");
}

TEST(StdioFileEx, Open_FailsForMissingFilesFoldersAndFifosWithoutBlocking)
{
    TestFolder folder;
    // Opening a FIFO normally waits for the other end, which nothing opens here, so a blocking
    // open would hang the test.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : {folder / "missing.txt", folder.Path(), folder / "fifo"})
    {
        CStdioFileEx file;
        EXPECT_FALSE(file.Open(path, CStdioFileEx::ModeRead)) << path;
        // Starting with a non-empty text shows that the failed read clears it.
        wxString line = "unchanged";
        EXPECT_FALSE(file.ReadString(line));
        EXPECT_TRUE(line.empty());
        EXPECT_FALSE(file.WriteString("x"));
    }
    // Opening for writing must refuse the FIFO as well, even with the create flag set.
    EXPECT_FALSE(CStdioFileEx().Open(folder / "fifo", CStdioFileEx::ModeCreate | CStdioFileEx::ModeWrite));
    // Catches an open that returns late; one that never returned would not get this far.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
