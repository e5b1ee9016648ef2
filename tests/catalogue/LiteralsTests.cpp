/*
 * Checks the helpers that turn values into pieces of SQL text: nullable values, quoted texts,
 * dates, LIKE patterns, file extensions and unit type characters. They are called directly with
 * fixed inputs, so no catalogue is opened.
 */
#include "SqlLiterals.h"
#include "SqliteWrapper.h"

#include <gtest/gtest.h>

TEST(Nullable, NullValueIsTheKeywordAndRefusesItsValue)
{
    const CNullable<int> number;
    EXPECT_TRUE(number.IsNull());
    EXPECT_EQ(number.ToSqlString(), "NULL");
    // Caught by hand because the message is compared too. ADD_FAILURE covers a GetValue that
    // returns, and an exception of another type fails the test.
    try
    {
        number.GetValue();
        ADD_FAILURE() << "GetValue of a null value returned";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "Attempt to get null value.");
    }
    EXPECT_EQ(CNullable<wxString>().ToSqlString(), "NULL");
}

TEST(Nullable, PresentValuesBecomeLiterals)
{
    EXPECT_EQ(CNullable<int>(-5).ToSqlString(), "-5");
    EXPECT_EQ(CNullable<int>(0).ToSqlString(), "0");
    // An empty text is a value, not null, and the word NULL as a text stays quoted; neither may
    // turn into the keyword.
    EXPECT_FALSE(CNullable<wxString>(wxString()).IsNull());
    EXPECT_EQ(CNullable<wxString>(wxString()).ToSqlString(), "''");
    EXPECT_EQ(CNullable<wxString>("NULL").ToSqlString(), "'NULL'");
}

TEST(SqlLiterals, TextIsQuotedWithQuotesDoubledAndNulsLeftOut)
{
    // Two quotes become six: each is doubled and a pair encloses them. The length 3 is passed so
    // that the text does not end at its NUL.
    const struct
    {
        wxString Text;
        wxString Literal;
    } cases[] = {
        {"O'Brien", "'O''Brien'"},
        {"say \"hi\"", "'say \"hi\"'"},
        {"", "''"},
        {"''", "''''''"},
        {wxString("a\0b", 3), "'ab'"},
        {"x'); DROP TABLE Units; --", "'x''); DROP TABLE Units; --'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteSqlText(c.Text), c.Literal) << c.Text;
    // Unlike QuoteSqlText, which gives '' for an empty text, this helper turns it into NULL.
    EXPECT_EQ(SqlTextOrNull(""), "NULL");
    EXPECT_EQ(SqlTextOrNull("it's"), "'it''s'");
}

TEST(SqlLiterals, DateLiteralIsZeroPaddedAndSingleQuoted)
{
    EXPECT_EQ(SqlDateLiteral(DateTime{2011, 4, 1, 9, 5, 3, 5, 999}), "'2011-04-01 09:05:03'");
    EXPECT_EQ(SqlDateLiteral(DateTime{1999, 12, 31, 23, 59, 59}), "'1999-12-31 23:59:59'");
    // Years a calendar cannot show keep the C library's form.
    EXPECT_EQ(DateText(DateTime{0, 1, 1, 0, 0, 0}), "0000-01-01 00:00:00");
    EXPECT_EQ(DateText(DateTime{12345, 6, 7, 8, 9, 10}), "12345-06-07 08:09:10");
    // The minus sign counts towards the four places of the year, hence -001.
    EXPECT_EQ(DateText(DateTime{-1, 6, 7, 8, 9, 10}), "-001-06-07 08:09:10");
}

TEST(SqlLiterals, LikeTextHasWildcardsAndTheEscapeEscaped)
{
    EXPECT_EQ(EscapeLikeText("50%_off\\now"), "50\\%\\_off\\\\now");
    // The user's text is escaped before the outer % signs are added, so those remain wildcards.
    // SqlLike then doubles the quote: it's_ becomes it's\_ and then it''s\_.
    EXPECT_EQ(SqlLike("%" + EscapeLikeText("it's_") + "%"), " LIKE '%it''s\\_%' ESCAPE '\\'");
}

TEST(SqlLiterals, FileExtensionIsTheLowerCasedTextAfterTheLastDot)
{
    const struct
    {
        wxString Name;
        wxString Extension;
    } cases[] = {
        {"Photo.JPG", "jpg"},
        {"archive.tar.gz", "gz"},
        {"README", "readme"},
        {"ends.", ""},
        {".hidden", "hidden"},
        {wxString::FromUTF8("\xc3\x89t\xc3\xa9.\xc3\x89X"), wxString::FromUTF8("\xc3\x89x")},  // only A-Z lowered
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExtensionOf(c.Name), c.Extension) << c.Name;
}

TEST(SqlLiterals, UnitTypeCharacters)
{
    EXPECT_EQ(CSqliteWrapper::UnitTypeChar(UnitType::Storage), '0');
    EXPECT_EQ(CSqliteWrapper::UnitTypeChar(UnitType::Disc), 'C');
    EXPECT_EQ(CSqliteWrapper::UnitTypeChar(UnitType::Folder), 'D');
    EXPECT_EQ(CSqliteWrapper::UnitTypeChar(UnitType::File), 'F');
    EXPECT_EQ(CSqliteWrapper::UnitTypeChar(7), '0');
}
