/*
 * Checks that version text is packed into one int, major number above the low 16 bits and minor in
 * them, so that comparing ints orders versions.
 */
#include "foundation/Version.h"

#include <gtest/gtest.h>

TEST(Version, ParseVersionReadsMajorAndMinorWithoutSpillingOver)
{
    // Numbers are capped, not wrapped: 65539 is 0x10003 and would carry into the major, so 0xFFFF
    // is expected. Without a dot, the number is the low half.
    const std::pair<const char*, int> cases[] = {
        {"2.3", 0x20003},
        {"2.10", 0x2000A},
        {"2.3.1", 0x20003},
        {"12", 12},
        {"abc", 0},
        {"", 0},
        {".7", 7},
        {" 2. 3", 0x20003},
        {"2.-1", 0x20000},
        {"-2.3", 0x3},
        {"1.65539", 0x1FFFF},
        {"99999.0", 0x7FFF0000},
        {"123456789012345678901234567890.5", 0x7FFF0005},
        {"1.123456789012345678901234567890", 0x1FFFF},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ParseVersion(text), number) << text;
    EXPECT_GT(ParseVersion("3.0"), ParseVersion("2.99"));
}

TEST(Version, ProgramVersionIs2_3_0_218)
{
    EXPECT_EQ(GetProgramVersionText(), "2.3.0.218");
    EXPECT_EQ(GetProgramVersion(), 0x20003);
    EXPECT_EQ(GetProgramVersion(), ParseVersion("2.3"));
}
