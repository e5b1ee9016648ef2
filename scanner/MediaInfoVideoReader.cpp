/*
 * Has the helper process read the file by its path, then builds a FilmInfo from the text answers.
 * MakeFilmInfo sees the answers only through a lookup function, so the conversion rules do not
 * depend on where the text comes from. Numbers go through LeadingNumber, a division to the wanted
 * unit and ToInt, in that order.
 */
#include "scanner/MediaInfoVideoReader.h"

#include "scanner/InputFile.h"
#include "scanner/VideoReaderProcess.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

namespace
{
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
    // Stops at the first other character, so "25.000" gives 25. From limit upwards a further digit
    // sets the maximum, and it stays there, so the multiplication never overflows.
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos)
        value = value < limit ? value * 10 + (text[pos] - L'0') : std::numeric_limits<std::int64_t>::max();
    return negative ? -value : value;
}

int ToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The helper's answer for the parameter; empty for one it is not asked.
wxString AnswerFor(const std::vector<std::wstring>& answers, const wchar_t* name)
{
    const auto& parameters = VideoReaderProtocol::Parameters;
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [name](const wchar_t* parameter) { return std::wcscmp(parameter, name) == 0; });
    if (found == parameters.end())
        return wxString();
    // The answers are matched to the parameters by position: the helper must return one for each,
    // in the order of Parameters.
    return wxString(answers[static_cast<size_t>(found - parameters.begin())].c_str());
}

void SetNumber(CNullable<std::int64_t>& member, const wxString& answer, int divisor = 1)
{
    // The division comes before the clamp to int, so 3000000000 with divisor 1000 gives 3000000
    // rather than a cut-off value. It also truncates: 1999 gives 1.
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
    // The nominal rate stands in only when the stream states no actual one.
    wxString bitrate = parameter(L"BitRate");
    if (bitrate.empty())
        bitrate = parameter(L"BitRate_Nominal");
    SetNumber(info.Bitrate, bitrate, 1000);
    SetNumber(info.Duration, parameter(L"Duration"), 1000);
    return info;
}

bool MediaInfoVideoReader::Read(InputFile& file)
{
    // A fresh record for each call; when the helper gives no answers, GetInfo returns this empty
    // one, not null.
    Info = std::make_shared<FilmInfo>();
    const VideoReaderProtocol::Answers answers = Process.Read(file.GetPath());
    if (!answers)
        return false;
    *Info = MakeFilmInfo([&answers](const wchar_t* name) { return AnswerFor(*answers, name); });
    return true;
}

UnitInfoPtr MediaInfoVideoReader::GetInfo()
{
    return Info;
}
