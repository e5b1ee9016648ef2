/*
 * Checks the text made from a byte count, first in the locale the tests start with and then, with
 * the same table, under one that writes decimals with a comma. A size moves to the next unit only
 * above 1024 of the current one, so 1024 stays in bytes and 1025 becomes 1.00 KB.
 */
#include "foundation/FormatSize.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace
{
void ExpectEnglishSizes()
{
    // 5000000000 / 1073741824 is about 4.657, hence 4.66 GB. Negative counts stay in bytes
    // whatever their size, and gigabytes are the largest unit even for INT64_MAX.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 bytes"},
        {1024, "1024 bytes"},
        {1025, "1.00 KB"},
        {1048576, "1024.00 KB"},
        {1048577, "1.00 MB"},
        {1073741824, "1024.00 MB"},
        {1073741825, "1.00 GB"},
        {5000000000, "4.66 GB"},
        {-5, "-5 bytes"},
        {-3000000000, "-3000000000 bytes"},  // from a damaged catalogue
        {INT64_MIN, "-9223372036854775808 bytes"},
        {INT64_MAX, "8589934592.00 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatSize(bytes), text) << bytes;
}
}

TEST(FormatSize, GivesBytesUpTo1024AndTwoDecimalsOfTheNextUnitAbove)
{
    ExpectEnglishSizes();
}

TEST(FormatSize, KeepsTheDecimalPointWhenTheNumericLocaleUsesAComma)
{
    // A Hungarian locale compiled into the test folder, as a desktop session may set it.
    TestFolder folder;
    const std::string command = "localedef -i hu_HU -f UTF-8 '" + folder.Path() + "/hu_HU.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "localedef or the locale sources are missing";
    setenv("LOCPATH", folder.Path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "hu_HU.UTF-8"), nullptr);
    // Proves that the comma is really in force; otherwise the table below would pass without
    // testing anything.
    char commaCheck[16];
    std::snprintf(commaCheck, sizeof commaCheck, "%.2f", 1.5);
    EXPECT_STREQ(commaCheck, "1,50");

    ExpectEnglishSizes();

    // Locale and environment belong to the whole process, so later tests would inherit them.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}
