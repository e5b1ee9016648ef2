#include "scanner/AudioInfoReader.h"

#include "platform/TextConversion.h"
#include "scanner/InputFile.h"

#include <limits>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace
{
// A tag text, kept only when it is not empty. TagLib's Unicode form keeps every
// character (Cyrillic titles among them), those within Latin-1 as its 8-bit form has them.
void SetText(CNullable<wxString>& member, const TagLib::String& text)
{
    if (!text.isEmpty())
        member = TextConversion::FromUtf8(text.to8Bit(true));
}

// TagLib hands a tag's number back unsigned, so a negative text ("-5") arrives as a
// huge value: only what fits a positive int is a number greater than 0.
void SetPositive(CNullable<std::int64_t>& member, unsigned int value)
{
    if (value > 0 && value <= static_cast<unsigned int>(std::numeric_limits<int>::max()))
        member = static_cast<int>(value);
}
}

bool AudioInfoReader::Read(InputFile& file)
{
    const TagLib::FileRef reference(file.GetPath().c_str(), true, TagLib::AudioProperties::Accurate);
    if (reference.isNull() || reference.tag() == nullptr || reference.audioProperties() == nullptr)
        return false;
    const TagLib::Tag& tag = *reference.tag();
    const TagLib::AudioProperties& properties = *reference.audioProperties();
    // TagLib takes a file of another kind under an audio name for valid, with every
    // property zero: it holds no audio to describe.
    if (properties.bitrate() == 0 && properties.channels() == 0 && properties.lengthInSeconds() == 0 &&
        properties.sampleRate() == 0)
        return false;

    auto info = std::make_shared<MusicInfo>();
    SetText(info->Album, tag.album());
    SetText(info->Artist, tag.artist());
    info->Bitrate = properties.bitrate();
    info->ChannelsNumber = properties.channels();
    SetText(info->Comments, tag.comment());
    info->Duration = properties.lengthInSeconds();
    SetText(info->Genre, tag.genre());
    info->SamplingRate = properties.sampleRate();
    SetText(info->Title, tag.title());
    SetPositive(info->TrackNumber, tag.track());
    SetPositive(info->Year, tag.year());
    Info = std::move(info);
    return true;
}

UnitInfoPtr AudioInfoReader::GetInfo()
{
    return Info;
}
