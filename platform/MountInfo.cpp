#include "platform/MountInfo.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in paths as \ooo.
std::string Unescape(const std::string& field)
{
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i)
    {
        // A backslash without three octal digits behind it is kept as it stands. For \040 the sum
        // is 0 * 64 + 4 * 8 + 0 = 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
            IsOctalDigit(field[i + 3]))
        {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        }
        else
            text += field[i];
    }
    return text;
}

// The fields of a line: the kernel separates them by one space and escapes the spaces
// within them; every other byte, a carriage return or a form feed too, is the field's own.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t space = line.find(' '); space != std::string::npos; space = line.find(' ', start))
    {
        fields.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
bool ParseLine(const std::string& line, MountEntry& entry)
{
    const std::vector<std::string> fields = Fields(line);
    constexpr std::size_t DeviceField = 2, MountPointField = 4, FirstOptionalField = 6;
    // Optional fields, as many as there are, end at a lone "-" before the last three.
    std::size_t separator = FirstOptionalField;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    if (separator + 3 > fields.size())
        return false;
    const std::string& device = fields[DeviceField];
    const std::size_t colon = device.find(':');
    if (colon == std::string::npos)
        return false;
    try
    {
        entry.Major = static_cast<unsigned>(std::stoul(device.substr(0, colon)));
        entry.Minor = static_cast<unsigned>(std::stoul(device.substr(colon + 1)));
    }
    catch (const std::exception&)
    {
        return false;
    }
    entry.MountPoint = Unescape(fields[MountPointField]);
    entry.FileSystemType = Unescape(fields[separator + 1]);
    entry.Source = Unescape(fields[separator + 2]);
    return true;
}
}

namespace MountInfo
{
std::vector<MountEntry> Parse(const std::string& text)
{
    std::vector<MountEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        // A fresh entry for each line, as a failed parse may leave it partly filled.
        MountEntry entry;
        if (ParseLine(line, entry))
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<MountEntry> Read(const std::string& path)
{
    std::ifstream file(path);
    // Read up to the end of the stream rather than by size, because files under /proc report a
    // size of 0. A file that did not open gives no characters and so no entries.
    return Parse(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

const MountEntry* Find(const std::vector<MountEntry>& entries, const std::string& mountPoint)
{
    // Searched from the back, as a later mount hides earlier ones at the same point. The pointer
    // given back leads into entries and is valid only while that vector lives unchanged.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->MountPoint == mountPoint)
            return &*entry;
    return nullptr;
}
}
