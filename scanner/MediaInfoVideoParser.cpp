#include "scanner/MediaInfoVideoParser.h"

#include "scanner/InputFile.h"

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
    static const bool loaded = MediaInfoDLL_Load() == 1;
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
}

namespace MediaInfoVideoParser
{
VideoReaderProtocol::Answers Read(InputFile& file)
{
    if (!LoadLibraryOnce())
        return std::nullopt;
    MediaInfoDLL::MediaInfo mediaInfo;
    if (!mediaInfo.IsReady() || !Parse(mediaInfo, file))
        return std::nullopt;
    std::vector<std::wstring> answers;
    for (const wchar_t* parameter : VideoReaderProtocol::Parameters)
        answers.push_back(mediaInfo.Get(MediaInfoDLL::Stream_Video, 0, parameter));
    mediaInfo.Close();
    return answers;
}
}
