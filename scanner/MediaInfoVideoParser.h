#pragma once

#include "scanner/VideoReaderProtocol.h"

class InputFile;

/// Reads a file's first video stream through MediaInfoLib in this process, loading the
/// library on first use: the work of the video reader's helper program.
namespace MediaInfoVideoParser
{
/// The library's answers for the protocol's parameters (empty where the stream lacks
/// one, all empty without a video stream); none when the library cannot be loaded or
/// does not take the file.
VideoReaderProtocol::Answers Read(InputFile& file);
}
