#pragma once

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

/// Makes a media file at test time with a Debian tool; a missing tool fails the test
/// with what to install instead of skipping it.
inline void MakeMedia(const std::string& tool, const std::string& arguments, const std::string& output)
{
    ASSERT_EQ(std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()), 0)
        << tool << " is needed to make this test's media files; install it (./setup.sh test does)";
    const std::string command = tool + " -nostdin -v error -y " + arguments + " '" + output + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
