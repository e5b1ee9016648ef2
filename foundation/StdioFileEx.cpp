/*
 * Reads text files line by line through its own read-ahead buffer and writes text straight to the
 * descriptor. Open detects UTF-16LE by its byte-order mark; ReadString then collects the raw bytes
 * of a line, trims them and only then decodes them. The unread bytes lie between BufferStart and
 * BufferEnd, and BufferOffset is the file offset of the buffer's first byte, which Seek and
 * FillBuffer must keep true.
 */
#include "foundation/StdioFileEx.h"

#include "platform/TextConversion.h"

#include <cstring>

namespace
{
constexpr size_t BufferSize = 64 * 1024;
constexpr char32_t ReplacementCharacter = 0xFFFD;

unsigned CodeUnitAt(const std::string& bytes, size_t index)
{
    return static_cast<unsigned char>(bytes[2 * index]) | static_cast<unsigned char>(bytes[2 * index + 1]) << 8;
}

// UTF-16LE code units to text: an unpaired surrogate or an odd last byte becomes U+FFFD.
wxString FromUtf16LE(const std::string& bytes)
{
    const size_t units = bytes.size() / 2;
    wxString text;
    text.reserve(units + 1);
    for (size_t i = 0; i < units; ++i)
    {
        char32_t codePoint = CodeUnitAt(bytes, i);
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        {
            // A high surrogate as the last unit gets 0 as its partner, which is no low surrogate,
            // so it is replaced.
            const unsigned next = i + 1 < units ? CodeUnitAt(bytes, i + 1) : 0;
            if (codePoint <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF)
            {
                // The units D83D DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step
                // skips the second unit.
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
            else
            {
                codePoint = ReplacementCharacter;
            }
        }
        text.append(wxUniChar(static_cast<wxUint32>(codePoint)));
    }
    if (bytes.size() % 2 != 0)
        text.append(wxUniChar(static_cast<wxUint32>(ReplacementCharacter)));
    return text;
}

// A line's bytes cut at the first NUL unit and without one carriage return at the end.
void TrimLineEnd(std::string& bytes, size_t unitSize)
{
    for (size_t i = 0; i + unitSize <= bytes.size(); i += unitSize)
    {
        if (bytes[i] == '\0' && (unitSize == 1 || bytes[i + 1] == '\0'))
        {
            bytes.resize(i);
            break;
        }
    }
    // The remainder test matters for UTF-16LE with an odd byte at the end, where the last two
    // bytes straddle units and must not be taken for a carriage return.
    const size_t size = bytes.size();
    if (size >= unitSize && size % unitSize == 0 && bytes[size - unitSize] == '\r' &&
        (unitSize == 1 || bytes[size - 1] == '\0'))
        bytes.resize(size - unitSize);
}

// Offset of the first line feed unit in the bytes, or npos.
size_t FindLineFeed(const char* bytes, size_t length, size_t unitSize)
{
    if (unitSize == 1)
    {
        const void* found = std::memchr(bytes, '\n', length);
        return found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : std::string::npos;
    }
    // Stepping by whole units avoids false matches: in 41 0A 00 01 the bytes 0A 00 belong to two
    // different units.
    for (size_t i = 0; i + unitSize <= length; i += unitSize)
    {
        if (bytes[i] == '\n' && bytes[i + 1] == '\0')
            return i;
    }
    return std::string::npos;
}
}

CStdioFileEx::~CStdioFileEx()
{
    Close();
}

bool CStdioFileEx::Open(const std::string& path, unsigned flags)
{
    Close();
    unsigned access = (flags & ModeWrite) != 0 ? FileAccess::Write : FileAccess::Read;
    if ((flags & ModeCreate) != 0)
        access |= (flags & ModeNoTruncate) != 0 ? FileAccess::Create : FileAccess::Create | FileAccess::Truncate;
    Descriptor.Reset(FileAccess::OpenRegularFile(path, access));
    if (!Descriptor.IsOpen())
        return false;
    if ((flags & (ModeCreate | ModeWrite)) == 0)
    {
        Buffer.resize(BufferSize);
        // This only looks at the mark: FillBuffer leaves BufferStart at 0, and ReadString skips
        // the mark later. A file shorter than two bytes counts as narrow.
        Unicode = FillBuffer(2) && Buffer[0] == '\xFF' && Buffer[1] == '\xFE';
    }
    return true;
}

bool CStdioFileEx::ReadString(wxString& line)
{
    line.clear();
    if (!Descriptor.IsOpen())
        return false;
    // Testing the position here rather than skipping in Open means the mark is skipped again after
    // a seek back to the start.
    if (Position() == 0)
        SkipByteOrderMark();
    const size_t unitSize = Unicode ? 2 : 1;
    std::string bytes;
    if (!ReadLineBytes(bytes, unitSize))
        return false;
    TrimLineEnd(bytes, unitSize);
    line = Unicode ? FromUtf16LE(bytes) : TextConversion::FromNarrow(bytes);
    return true;
}

bool CStdioFileEx::WriteString(const wxString& text)
{
    if (!Descriptor.IsOpen())
        return false;
    const std::string bytes = TextConversion::ToNarrow(text);
    return FileAccess::WriteAll(Descriptor.Get(), bytes.data(), bytes.size());
}

std::int64_t CStdioFileEx::Seek(std::int64_t offset, SeekOrigin origin)
{
    if (!Descriptor.IsOpen())
        return -1;
    // The descriptor stands past the read-ahead's unread bytes.
    if (origin == SeekOrigin::Current)
        offset -= static_cast<std::int64_t>(BufferEnd - BufferStart);
    // After 65536 bytes read and 100 used, Current with offset 10 becomes 10 - 65436, which lands
    // on byte 110.
    const std::int64_t result = FileAccess::Seek(Descriptor.Get(), offset, origin);
    if (result < 0)
        return -1;
    BufferStart = BufferEnd = 0;
    BufferOffset = result;
    return result;
}

bool CStdioFileEx::Sync()
{
    return Descriptor.IsOpen() && FileAccess::Sync(Descriptor.Get());
}

bool CStdioFileEx::Close()
{
    if (!Descriptor.IsOpen())
        return true;
    const bool closed = Descriptor.Close() == 0;
    // Open sets this flag only for reading, so it has to be cleared here for the next file.
    Unicode = false;
    Buffer.clear();
    BufferStart = BufferEnd = 0;
    BufferOffset = 0;
    return closed;
}

// Makes at least count unread bytes available unless the file ends first.
bool CStdioFileEx::FillBuffer(size_t count)
{
    if (BufferEnd - BufferStart >= count)
        return true;
    // Moves the unread bytes to the front to free room behind them; the regions may overlap, hence
    // memmove. The count asked for must not exceed the buffer's size.
    std::memmove(Buffer.data(), Buffer.data() + BufferStart, BufferEnd - BufferStart);
    BufferOffset += static_cast<std::int64_t>(BufferStart);
    BufferEnd -= BufferStart;
    BufferStart = 0;
    while (BufferEnd < count)
    {
        const ssize_t result =
            FileAccess::ReadSome(Descriptor.Get(), Buffer.data() + BufferEnd, Buffer.size() - BufferEnd);
        // The end of the file and a read error look the same to callers; bytes already read stay
        // in the buffer.
        if (result <= 0)
            return false;
        BufferEnd += static_cast<size_t>(result);
    }
    return true;
}

void CStdioFileEx::SkipByteOrderMark()
{
    if (Unicode)
    {
        if (FillBuffer(2) && Buffer[BufferStart] == '\xFF' && Buffer[BufferStart + 1] == '\xFE')
            BufferStart += 2;
    }
    else if (FillBuffer(3) && std::memcmp(Buffer.data() + BufferStart, "\xEF\xBB\xBF", 3) == 0)
    {
        BufferStart += 3;
    }
}

// The bytes of the next line without its line feed (a byte, or a unit of unitSize
// bytes); a last line may end without one. False when nothing is left.
bool CStdioFileEx::ReadLineBytes(std::string& bytes, size_t unitSize)
{
    bytes.clear();
    while (FillBuffer(unitSize))
    {
        const char* unread = Buffer.data() + BufferStart;
        // Seven unread bytes in UTF-16LE give six here; the odd one stays until more is read.
        const size_t whole = (BufferEnd - BufferStart) / unitSize * unitSize;
        const size_t lineFeed = FindLineFeed(unread, whole, unitSize);
        if (lineFeed != std::string::npos)
        {
            bytes.append(unread, lineFeed);
            BufferStart += lineFeed + unitSize;
            return true;
        }
        bytes.append(unread, whole);
        BufferStart += whole;
    }
    // The file ends, possibly inside a unit.
    bytes.append(Buffer.data() + BufferStart, BufferEnd - BufferStart);
    BufferStart = BufferEnd;
    // An empty line in the middle of the file has already returned true above, so no bytes here
    // means nothing is left.
    return !bytes.empty();
}
