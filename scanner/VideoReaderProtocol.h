#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The messages between the video reader and its helper program. A request is the
/// native path of one file; the answer holds the library's answers for the parameters
/// of the file's first video stream, or says that the file could not be read. Both
/// sides run on this machine from this build: numbers and wide characters go in their
/// native form.
namespace VideoReaderProtocol
{
/// The parameters the helper answers, in the order of an answer.
inline constexpr std::array<const wchar_t*, 7> Parameters = {L"Width",   L"Height",          L"Codec/String", L"Format",
                                                             L"BitRate", L"BitRate_Nominal", L"Duration"};

/// The longest answer text either side accepts, in characters.
inline constexpr std::uint32_t LongestAnswer = 65536;

/// The answers of one file, in the order of Parameters; none when it could not be read.
using Answers = std::optional<std::vector<std::wstring>>;

/// A request: the path's length, then its bytes.
std::string EncodeRequest(const std::string& path);

/// An answer: 1 and each text as its length and characters, or 0 alone.
std::string EncodeAnswers(const Answers& answers);

// The helper's side, on its standard input and output.

/// The next request's path; false at the end of the input or on a broken request.
bool ReadRequest(std::string& path);
/// Writes the answer; false when the program has gone.
bool WriteAnswers(const Answers& answers);
}
