/*
 * Finds a block device's file-system label in the text file udev keeps for that device. The file
 * becomes a map of properties, in which the recorded type tells whether there is a file system at
 * all, and the encoded label is preferred to the plain one. An unreadable file gives an empty map
 * and so no label.
 */
#include "platform/UdevDatabase.h"

#include <cctype>
#include <fstream>
#include <map>

namespace
{
bool IsHexadecimal(char c)
{
    // The cast matters because isxdigit is undefined for negative values, which bytes above 127
    // can be as char.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// udev writes the bytes of an encoded value that are not plain as \xHH.
std::string Decode(const std::string& value)
{
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        // "My\x20Disc" becomes "My Disc"; an incomplete escape is kept as it stands.
        if (value.compare(i, 2, "\\x") == 0 && i + 3 < value.size() && IsHexadecimal(value[i + 2]) &&
            IsHexadecimal(value[i + 3]))
        {
            bytes += static_cast<char>(std::stoi(value.substr(i + 2, 2), nullptr, 16));
            i += 3;
        }
        else
            bytes += value[i];
    }
    return bytes;
}

// The device's properties: the "E:NAME=value" lines of its file.
std::map<std::string, std::string> Properties(const std::string& path)
{
    std::map<std::string, std::string> properties;
    std::ifstream file(path);
    // Split at the first "=", so "E:A=b=c" gives A the value "b=c".
    for (std::string line; std::getline(file, line);)
        if (const std::size_t equals = line.find('='); line.starts_with("E:") && equals != std::string::npos)
            properties[line.substr(2, equals - 2)] = line.substr(equals + 1);
    return properties;
}
}

namespace UdevDatabase
{
std::optional<std::string> FileSystemLabel(const std::string& folder, unsigned major, unsigned minor)
{
    const std::map<std::string, std::string> properties =
        Properties(folder + "/b" + std::to_string(major) + ":" + std::to_string(minor));
    if (!properties.contains("ID_FS_TYPE"))
        return std::nullopt;
    // The plain label has its blanks and unusual characters replaced.
    if (const auto encoded = properties.find("ID_FS_LABEL_ENC"); encoded != properties.end())
        return Decode(encoded->second);
    if (const auto plain = properties.find("ID_FS_LABEL"); plain != properties.end())
        return plain->second;
    return std::string();
}
}
