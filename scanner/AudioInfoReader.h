#pragma once

#include "scanner/UnitInfoReader.h"

/// Reads the tags and audio properties of a music file through TagLib.
class AudioInfoReader : public UnitInfoReader
{
public:
    bool Read(InputFile& file) override;
    UnitInfoPtr GetInfo() override;

private:
    std::shared_ptr<MusicInfo> Info;
};
