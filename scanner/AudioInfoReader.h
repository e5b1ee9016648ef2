#pragma once

#include "scanner/UnitInfoReader.h"

/// Reads the tags and audio properties of a music file through TagLib; a file in which
/// TagLib finds no audio gives no record.
class AudioInfoReader : public UnitInfoReader
{
public:
    bool Read(InputFile& file) override;
    UnitInfoPtr GetInfo() override;

private:
    std::shared_ptr<MusicInfo> Info;
};
