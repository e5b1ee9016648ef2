#include "scanner/MediaInfoVideoReader.h"

#include "scanner/InputFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

// Debian's MediaInfoLib is built with wide strings.
#define UNICODE
#include <MediaInfoDLL/MediaInfoDLL.h>

namespace
{
constexpr size_t ChunkSize = 64 * 1024;
constexpr size_t FinalizedStatus = 0x08;

bool LoadLibraryOnce()
{
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] { loaded = MediaInfoDLL_Load() == 1; });
    return loaded;
}

// Hands the file's bytes to the library, following the positions it asks to go to.
// The library reads through our descriptor, so any native name works and only a
// regular file is ever read.
bool Parse(MediaInfoDLL::MediaInfo& mediaInfo, InputFile& file)
{
    const MediaInfo_int64u size = file.GetSize();
    if (mediaInfo.Open_Buffer_Init(size, 0) == 0)
        return false;
    std::vector<MediaInfo_int8u> chunk(ChunkSize);
    for (;;)
    {
        const size_t length = file.Read(chunk.data(), chunk.size());
        const size_t status = mediaInfo.Open_Buffer_Continue(chunk.data(), length);
        if ((status & FinalizedStatus) != 0 || length == 0)
            break;
        const MediaInfo_int64u target = mediaInfo.Open_Buffer_Continue_GoTo_Get();
        if (target != static_cast<MediaInfo_int64u>(-1))
        {
            if (!file.Seek(target))
                break;
            mediaInfo.Open_Buffer_Init(size, target);
        }
    }
    mediaInfo.Open_Buffer_Finalize();
    return true;
}

// The answer's leading decimal digits (after blanks and a sign), kept within 64 bits.
std::int64_t LeadingNumber(const wxString& answer)
{
    const std::wstring text = answer.ToStdWstring();
    size_t pos = text.find_first_not_of(L" \t");
    if (pos == std::wstring::npos)
        return 0;
    const bool negative = text[pos] == L'-';
    if (text[pos] == L'-' || text[pos] == L'+')
        ++pos;
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos)
        value = value < limit ? value * 10 + (text[pos] - L'0') : std::numeric_limits<std::int64_t>::max();
    return negative ? -value : value;
}

int ToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void SetNumber(CNullable<int>& member, const wxString& answer, int divisor = 1)
{
    if (!answer.empty())
        member = ToInt(LeadingNumber(answer) / divisor);
}
}

FilmInfo MediaInfoVideoReader::MakeFilmInfo(const VideoParameter& parameter)
{
    FilmInfo info;
    SetNumber(info.Width, parameter(L"Width"));
    SetNumber(info.Height, parameter(L"Height"));
    wxString codec = parameter(L"Codec/String");
    if (codec.empty())
        codec = parameter(L"Format");
    if (!codec.empty())
        info.Codec = codec;
    wxString bitrate = parameter(L"BitRate");
    if (bitrate.empty())
        bitrate = parameter(L"BitRate_Nominal");
    SetNumber(info.Bitrate, bitrate, 1000);
    SetNumber(info.Duration, parameter(L"Duration"), 1000);
    return info;
}

bool MediaInfoVideoReader::Read(InputFile& file)
{
    Info = std::make_shared<FilmInfo>();
    if (!LoadLibraryOnce())
        return false;
    MediaInfoDLL::MediaInfo mediaInfo;
    if (!mediaInfo.IsReady() || !Parse(mediaInfo, file))
        return false;
    *Info = MakeFilmInfo([&mediaInfo](const wchar_t* name) {
        return wxString(mediaInfo.Get(MediaInfoDLL::Stream_Video, 0, name).c_str());
    });
    mediaInfo.Close();
    return true;
}

UnitInfoPtr MediaInfoVideoReader::GetInfo()
{
    return Info;
}
