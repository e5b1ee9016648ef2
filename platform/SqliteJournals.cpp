#include "platform/SqliteJournals.h"

#include "platform/FileAccess.h"
#include "platform/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace
{
// A database header begins with its format's text; byte 19, the version a reader needs,
// is 2 in write-ahead-log mode.
const std::string DatabaseMagic("SQLite format 3", 16);
constexpr size_t ReadVersionOffset = 19;
const std::string JournalMagic("\xD9\xD5\x05\xF9\x20\xA1\x63\xD7", 8);
// 0x377F0682 or 0x377F0683, big-endian: the last bit tells the byte order of its sums.
const std::string LogMagics[] = {"\x37\x7F\x06\x82", "\x37\x7F\x06\x83"};

/// The first bytes of a regular file, fewer when it is shorter; none when it cannot be read.
std::string HeadOf(const std::string& path, size_t count)
{
    std::string head(count, '\0');
    const FileDescriptor file(FileAccess::OpenRegularFile(path));
    const ssize_t got = file.IsOpen() ? FileAccess::ReadSome(file.Get(), head.data(), count) : -1;
    head.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return head;
}

int Remove(const std::string& path)
{
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}
}

namespace SqliteJournals
{
const char* const Suffixes[3] = {"-journal", "-wal", "-shm"};

bool KeepsLog(const std::string& path)
{
    const std::string head = HeadOf(path, ReadVersionOffset + 1);
    return head.size() == ReadVersionOffset + 1 && head.compare(0, DatabaseMagic.size(), DatabaseMagic) == 0 &&
           head[ReadVersionOffset] == 2;
}

int RemoveApplicable(const std::string& path)
{
    const std::string journal = path + Suffixes[0];
    if (HeadOf(journal, JournalMagic.size()) == JournalMagic)
        if (const int error = Remove(journal); error != 0)
            return error;
    const std::string log = path + Suffixes[1];
    const std::string logHead = HeadOf(log, LogMagics[0].size());
    if (logHead != LogMagics[0] && logHead != LogMagics[1])
        return 0;
    if (const int error = Remove(log); error != 0)
        return error;
    return Remove(path + Suffixes[2]);
}
}
