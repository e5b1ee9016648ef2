/*
 * Builds the file-system images and mount table text that the platform tests read. The ISO image
 * is put together byte by byte in memory, so its descriptor is known exactly; the other images
 * come from external tools run as child processes, whose exit code 0 means success. The small
 * helpers at the top write the number, text and record formats that WriteIso places at fixed
 * offsets.
 */
#include "VolumeImages.h"

#include "platform/ChildProcess.h"

#include <cstdint>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>

namespace
{
constexpr std::size_t SectorSize = 2048;
constexpr std::uint32_t RootSector = 20;
// Sectors 0 to 20, so the root folder's sector is the last one. Moving it further back means
// raising this count as well.
constexpr std::uint32_t SectorCount = 21;

// Stores the value twice, little-endian and then big-endian, in eight bytes. 21 becomes 15 00 00
// 00 00 00 00 15 in hexadecimal.
void PutBothEndian32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
        bytes[at + 7 - i] = static_cast<char>(value >> (8 * i));
    }
}

// The four-byte form of the same idea: 2048, or 0x0800, becomes 00 08 08 00.
void PutBothEndian16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = bytes[at + 3] = static_cast<char>(value);
    bytes[at + 1] = bytes[at + 2] = static_cast<char>(value >> 8);
}

void PutText(std::string& bytes, std::size_t at, std::size_t width, const std::string& text)
{
    // Padding with spaces and then cutting gives exactly width bytes, so the replacement never
    // shifts the fields behind it.
    bytes.replace(at, width, (text + std::string(width, ' ')).substr(0, width));
}

// A directory record of the root folder, named by one byte (0 for ".", 1 for "..").
std::string RootRecord(char name)
{
    std::string record(34, '\0');
    record[0] = 34;
    PutBothEndian32(record, 2, RootSector);
    PutBothEndian32(record, 10, SectorSize);
    record[18] = 120;  // 2020
    record[19] = 1;
    record[20] = 1;
    record[25] = 2;  // a folder
    PutBothEndian16(record, 28, 1);
    record[32] = 1;
    record[33] = name;
    return record;
}

std::string PathTable(bool bigEndian)
{
    // Eight bytes of header, then the root's one-byte name, which is zero, and a padding byte. The
    // root is its own parent, hence the 1 in the parent number.
    std::string table(10, '\0');
    table[0] = 1;
    for (int i = 0; i < 4; ++i)
        table[2 + (bigEndian ? 3 - i : i)] = static_cast<char>(RootSector >> (8 * i));
    table[bigEndian ? 7 : 6] = 1;
    return table;
}

// A path as the kernel writes it in mountinfo.
std::string Escaped(const std::string& path)
{
    std::string text;
    for (const char c : path)
        text += c == ' ' ? std::string("\\040") : std::string(1, c);
    return text;
}
}

namespace VolumeImages
{
void WriteIso(const std::string& path, const std::string& volumeName, std::string& descriptor)
{
    std::string image(SectorCount * SectorSize, '\0');
    descriptor.assign(SectorSize, '\0');
    descriptor[0] = 1;
    descriptor.replace(1, 5, "CD001");
    descriptor[6] = 1;
    PutText(descriptor, 8, 32, "LINUX");
    PutText(descriptor, 40, 32, volumeName);
    PutBothEndian32(descriptor, 80, SectorCount);
    PutBothEndian16(descriptor, 120, 1);
    PutBothEndian16(descriptor, 124, 1);
    PutBothEndian16(descriptor, 128, SectorSize);
    PutBothEndian32(descriptor, 132, 10);
    // The little-endian table's sector sits in the first byte of its field, the big-endian one's
    // in the last byte of its own.
    descriptor[140] = 18;  // the path tables' sectors
    descriptor[151] = 19;
    descriptor.replace(156, 34, RootRecord('\0'));
    PutText(descriptor, 190, 623, "");
    // Each date takes 17 bytes: 16 digits and a zone byte that stays zero. Only the first date is
    // set; sixteen "0" digits mean that a date is not given.
    for (const std::size_t date : {813, 830, 847, 864})
        PutText(descriptor, date, 16, date == 813 ? "2020010112000000" : "0000000000000000");
    descriptor[881] = 1;
    image.replace(16 * SectorSize, SectorSize, descriptor);

    std::string terminator(SectorSize, '\0');
    terminator[0] = static_cast<char>(255);
    terminator.replace(1, 5, "CD001");
    terminator[6] = 1;
    image.replace(17 * SectorSize, SectorSize, terminator);
    image.replace(18 * SectorSize, 10, PathTable(false));
    image.replace(19 * SectorSize, 10, PathTable(true));
    image.replace(RootSector * SectorSize, 68, RootRecord('\0') + RootRecord('\1'));
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary) << image;
}

bool MakeExt4(const std::string& path, const std::string& label, const std::string& uuid, const std::string& folder)
{
    // An existing file keeps mkfs.ext4 from telling that it creates one.
    std::ofstream(path, std::ios::binary).flush();
    return ChildProcess::Run({"mkfs.ext4", "-q", "-F", "-L", label, "-U", uuid, "-d", folder, path, "4M"}) == 0;
}

const std::vector<DiscSample>& SampleDiscs()
{
    static const std::vector<DiscSample> samples = {
        {{}, "PLAIN_2020", "iso9660"},
        {{"-J"}, "Joliet Disc", "iso9660"},
        {{"-J", "-r"}, "Фото Été 2020", "iso9660"},
        {{"-udf"}, "Films 2020", "udf"},
    };
    return samples;
}

bool MakeDisc(const std::string& path, const DiscSample& sample, const std::string& folder)
{
    std::vector<std::string> command = {"genisoimage", "-quiet", "-input-charset", "utf-8", "-V", sample.Label};
    command.insert(command.end(), sample.Options.begin(), sample.Options.end());
    command.insert(command.end(), {"-o", path, folder});
    return ChildProcess::Run(command) == 0;
}

bool EnterPrivateMountNamespace()
{
    // The order matters: without unshare first, the change to private would hit the namespace
    // shared with other processes. Without the second call, new mounts could still spread to the
    // parent namespace through shared propagation.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

std::string MountLine(const std::string& device, const std::string& mountPoint, const std::string& type,
                      const std::string& source)
{
    return "90 28 " + device + " / " + Escaped(mountPoint) + " ro,relatime shared:7 - " + type + " " + Escaped(source) +
           " ro\n";
}

bool MakeFat(const std::string& path, const std::string& label, const std::string& volumeId)
{
    // mkfs.vfat gets no size, so it takes the size of this existing file.
    std::ofstream(path, std::ios::binary) << std::string(2 * 1024 * 1024, '\0');
    return ChildProcess::Run({"mkfs.vfat", "-n", label, "-i", volumeId, path}) == 0;
}
}
