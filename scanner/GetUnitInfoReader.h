#pragma once

#include "scanner/UnitInfoReader.h"

#include <memory>
#include <string>

class VideoReaderProcess;

/// The reader that serves the file at path (native bytes), after it has read the file,
/// or null when no reader serves it. The reader is chosen by the category registered
/// for the file's extension: Film the video reader, Music the audio reader, Picture the
/// JPEG or BMP reader by the file's first bytes. A file of any other category is not
/// opened at all, and only a regular file is ever read. Videos are read by the helper
/// process given.
std::unique_ptr<UnitInfoReader> GetUnitInfoReader(const std::string& path, int categoryId,
                                                  VideoReaderProcess& videoReader);

/// Whether a reader serves files of the category (Film, Music, Picture): the walker
/// builds a file's path only then.
bool IsReadCategory(int categoryId);
