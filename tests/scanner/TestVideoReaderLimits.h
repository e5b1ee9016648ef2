#pragma once

#include "platform/DataFolders.h"
#include "scanner/VideoReaderProcess.h"

#include <chrono>

/// The limits of the stand-in for the video reader's helper (TestVideoReader.cpp), which
/// never answers for a file named "stall", takes 1 GiB of memory on "hog", is killed on
/// "killed" and gives the width 64 for any other file; the time per file as given.
inline VideoReaderProcess::Limits TestVideoReaderLimits(
    std::chrono::milliseconds timePerFile = VideoReaderProcess::DefaultLimits().TimePerFile)
{
    VideoReaderProcess::Limits limits = VideoReaderProcess::DefaultLimits();
    limits.Program = DataFolders::ProgramFolder() + "test-video-reader";
    limits.TimePerFile = timePerFile;
    return limits;
}
