/*
 * Builds and reads the messages between the video reader and its helper. Each text follows its
 * length, a four-byte number, so no separator is needed and a path may hold any byte.
 */
#include "scanner/VideoReaderProtocol.h"

#include "platform/FileAccess.h"

namespace
{
// The longest path a request may carry.
constexpr std::uint32_t LongestPath = 1 << 20;

void AppendLength(std::string& message, std::uint32_t length)
{
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
}
}

namespace VideoReaderProtocol
{
std::string EncodeRequest(const std::string& path)
{
    std::string message;
    AppendLength(message, static_cast<std::uint32_t>(path.size()));
    // The path "/a.mp4" makes a message of 10 bytes: 4 for the length 6, then the 6 bytes.
    return message + path;
}

std::string EncodeAnswers(const Answers& answers)
{
    std::string message(1, answers ? '\1' : '\0');
    if (!answers)
        return message;
    for (const std::wstring& answer : *answers)
    {
        // Cut to the limit because the receiving side treats a longer text as garbled and drops
        // the whole answer.
        const std::wstring text = answer.substr(0, LongestAnswer);
        AppendLength(message, static_cast<std::uint32_t>(text.size()));
        message.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
    return message;
}

bool ReadRequest(std::string& path)
{
    std::uint32_t length = 0;
    // The length is checked before it sizes the path.
    if (!FileAccess::ReadAll(FileAccess::StandardInput, &length, sizeof length) || length > LongestPath)
        return false;
    path.assign(length, '\0');
    return FileAccess::ReadAll(FileAccess::StandardInput, path.data(), length);
}

bool WriteAnswers(const Answers& answers)
{
    const std::string message = EncodeAnswers(answers);
    return FileAccess::WriteAll(FileAccess::StandardOutput, message.data(), message.size());
}
}
