#pragma once

#include "scanner/UnitInfoReader.h"

#include <functional>
#include <wx/string.h>

class VideoReaderProcess;

/// Reads the properties of a film's first video stream through MediaInfoLib, which runs
/// in the helper process of the add: a file that the helper cannot read within its
/// limits gives no record.
class MediaInfoVideoReader : public UnitInfoReader
{
public:
    explicit MediaInfoVideoReader(VideoReaderProcess& process)
        : Process(process)
    {
    }

    /// The answer of the library for one parameter of the first video stream, by its
    /// name; empty when the stream lacks it.
    using VideoParameter = std::function<wxString(const wchar_t* name)>;

    bool Read(InputFile& file) override;
    UnitInfoPtr GetInfo() override;

    /// The record of a video stream from the library's answers: an empty answer leaves
    /// its member null, numbers are the answer's leading digits, bit rates are taken in
    /// kbit/s and durations in seconds.
    static FilmInfo MakeFilmInfo(const VideoParameter& parameter);

private:
    VideoReaderProcess& Process;
    std::shared_ptr<FilmInfo> Info;
};
