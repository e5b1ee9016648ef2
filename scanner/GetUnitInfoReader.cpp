/*
 * Picks a reader by category, for pictures by signature too, and runs it on the file before
 * handing it out. A reader that is returned has therefore succeeded in Read, and its GetInfo can
 * be called at once.
 */
#include "scanner/GetUnitInfoReader.h"

#include "CatalogueRecords.h"
#include "scanner/AudioInfoReader.h"
#include "scanner/BMPInfoReader.h"
#include "scanner/InputFile.h"
#include "scanner/JPEGInfoReader.h"
#include "scanner/MediaInfoVideoReader.h"

namespace
{
std::unique_ptr<UnitInfoReader> PictureReaderFor(InputFile& file)
{
    // Zeroed, so a file shorter than two bytes matches neither signature.
    unsigned char start[2] = {};
    file.Read(start, sizeof start);
    // The picture reader gets this same InputFile and must start at byte 0, not after the
    // signature.
    if (!file.Seek(0))
        return nullptr;
    if (start[0] == 'B' && start[1] == 'M')
        return std::make_unique<BMPInfoReader>();
    if (start[0] == 0xFF && start[1] == 0xD8)
        return std::make_unique<JPEGInfoReader>();
    return nullptr;
}

std::unique_ptr<UnitInfoReader> ReaderFor(int categoryId, InputFile& file, VideoReaderProcess& videoReader)
{
    switch (categoryId)
    {
    case BuiltInCategory::Film:
        return std::make_unique<MediaInfoVideoReader>(videoReader);
    case BuiltInCategory::Music:
        return std::make_unique<AudioInfoReader>();
    case BuiltInCategory::Picture:
        return PictureReaderFor(file);
    default:
        return nullptr;
    }
}
}

bool IsReadCategory(int categoryId)
{
    return BuiltInCategory::HoldsMedia(categoryId);
}

std::unique_ptr<UnitInfoReader> GetUnitInfoReader(const std::string& path, int categoryId,
                                                  VideoReaderProcess& videoReader)
{
    if (!IsReadCategory(categoryId))
        return nullptr;
    InputFile file(path);
    if (!file.IsOpen())
        return nullptr;
    // The file lives only until this function returns, so a reader must keep what GetInfo needs
    // during Read.
    std::unique_ptr<UnitInfoReader> reader = ReaderFor(categoryId, file, videoReader);
    if (reader == nullptr || !reader->Read(file))
        return nullptr;
    return reader;
}
