/*
 * Builds the length-prefixed messages of both sides and moves the helper's ones over its standard
 * input and output. Nothing marks the end of a message, so a reader depends on each length being
 * exact. The helper's reads and writes go through TransferAll, which makes whole transfers out of
 * partial ones.
 */
#include "scanner/VideoReaderProtocol.h"

#include <cerrno>
#include <unistd.h>

namespace
{
// The longest path a request may carry.
constexpr std::uint32_t LongestPath = 1 << 20;

/// Moves all count bytes through transfer (read or write on a descriptor), resuming
/// after a signal; false at the end of the input or on an error.
template <typename Buffer, typename Transfer>
bool TransferAll(Buffer* bytes, size_t count, Transfer transfer)
{
    while (count > 0)
    {
        // A pipe may move fewer bytes than asked: with 10 wanted and 4 done, the next round asks
        // for the other 6, starting 4 bytes further on.
        const ssize_t done = transfer(bytes, count);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

bool ReadAll(void* bytes, size_t count)
{
    return TransferAll(static_cast<char*>(bytes), count,
                       [](char* next, size_t left) { return read(STDIN_FILENO, next, left); });
}

bool WriteAll(const std::string& message)
{
    return TransferAll(message.data(), message.size(),
                       [](const char* next, size_t left) { return write(STDOUT_FILENO, next, left); });
}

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
    return message + path;
}

std::string EncodeAnswers(const Answers& answers)
{
    // Built from a count and a character, so the zero byte is kept as content.
    std::string message(1, answers ? '\1' : '\0');
    if (!answers)
        return message;
    for (const std::wstring& answer : *answers)
    {
        // Exchange gives up the whole answer when one length is above LongestAnswer, so a longer
        // text is cut here and the others still arrive.
        const std::wstring text = answer.substr(0, LongestAnswer);
        AppendLength(message, static_cast<std::uint32_t>(text.size()));
        message.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
    return message;
}

bool ReadRequest(std::string& path)
{
    std::uint32_t length = 0;
    if (!ReadAll(&length, sizeof length) || length > LongestPath)
        return false;
    // A length of 0 gives an empty path and succeeds without another read.
    path.assign(length, '\0');
    return ReadAll(path.data(), length);
}

bool WriteAnswers(const Answers& answers)
{
    return WriteAll(EncodeAnswers(answers));
}
}
