/*
 * Converts between wxString and UTF-8 bytes and repairs byte strings that are not valid UTF-8.
 * ValidSequenceLength alone decides what is valid, so FromUtf8 and ToValidUtf8 replace the same
 * bytes. After an invalid byte both move on by a single byte, so a valid character right behind it
 * is still found. The narrow conversions pass straight on to the UTF-8 ones.
 */
#include "platform/TextConversion.h"

namespace
{
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Length of the valid UTF-8 sequence starting at bytes[0], or 0 when it is invalid
// (overlong forms, surrogates and values above U+10FFFF included).
size_t ValidSequenceLength(const unsigned char* bytes, size_t available, char32_t& codePoint)
{
    // Read before available is looked at, so the caller must have at least one byte left.
    const unsigned char lead = bytes[0];
    size_t length;
    char32_t minimum;
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    // The high bits of the lead byte give the length, its low bits begin the code point. minimum
    // is the smallest value that needs this length; a smaller result is an overlong form.
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    }
    else
    {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; the test also keeps the loop below
    // inside the buffer.
    if (length > available)
        return 0;
    for (size_t i = 1; i < length; ++i)
    {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x02, then 0x82, then 0x20AC.
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    // C0 80, for example, decodes to 0, which is below 0x80, and is refused here.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}
}

namespace TextConversion
{
wxString FromUtf8(const char* bytes, size_t length)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    wxString result;
    result.reserve(length);
    for (size_t pos = 0; pos < length;)
    {
        char32_t codePoint = 0;
        const size_t sequence = ValidSequenceLength(data + pos, length - pos, codePoint);
        if (sequence == 0)
        {
            // codePoint may hold a partly decoded value after a failure, so it is overwritten.
            codePoint = ReplacementCharacter;
            ++pos;
        }
        else
        {
            pos += sequence;
        }
        result.append(wxUniChar(static_cast<wxUint32>(codePoint)));
    }
    return result;
}

std::string ToValidUtf8(std::string bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    char32_t codePoint = 0;
    size_t pos = 0;
    // This pass only looks for the first invalid byte, so that valid text need not be rebuilt.
    for (size_t sequence; pos < bytes.size(); pos += sequence)
    {
        sequence = ValidSequenceLength(data + pos, bytes.size() - pos, codePoint);
        if (sequence == 0)
            break;
    }
    if (pos == bytes.size())
        return bytes;  // valid as it stands, the usual case

    // Everything before pos has been checked already and is copied whole; the repair starts at the
    // first invalid byte.
    std::string valid = bytes.substr(0, pos);
    while (pos < bytes.size())
    {
        const size_t sequence = ValidSequenceLength(data + pos, bytes.size() - pos, codePoint);
        if (sequence == 0)
        {
            valid += "\xEF\xBF\xBD";  // U+FFFD
            ++pos;
        }
        else
        {
            valid.append(bytes, pos, sequence);
            pos += sequence;
        }
    }
    return valid;
}

wxString FromUtf8(const std::string& bytes)
{
    return FromUtf8(bytes.data(), bytes.size());
}

std::string ToUtf8(const wxString& text)
{
    std::string bytes;
    // Exact for ASCII text; other characters make the string grow.
    bytes.reserve(text.length());
    const auto unit = [&bytes](char32_t value) { bytes += static_cast<char>(value); };
    for (const wxUniChar c : text)
    {
        char32_t codePoint = c.GetValue();
        // A value that no UTF-8 text can hold (an unpaired surrogate, or beyond U+10FFFF)
        // becomes U+FFFD, so the rest of the text is kept.
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            codePoint = ReplacementCharacter;
        if (codePoint < 0x80)
        {
            unit(codePoint);
        }
        else if (codePoint < 0x800)
        {
            // The shift binds tighter than the |. U+00E9 gives 0xC0 | 0x03 = C3, then 0x80 | 0x29
            // = A9.
            unit(0xC0 | codePoint >> 6);
            unit(0x80 | (codePoint & 0x3F));
        }
        else if (codePoint < 0x10000)
        {
            unit(0xE0 | codePoint >> 12);
            unit(0x80 | (codePoint >> 6 & 0x3F));
            unit(0x80 | (codePoint & 0x3F));
        }
        else
        {
            // U+1F600 gives F0 9F 98 80.
            unit(0xF0 | codePoint >> 18);
            unit(0x80 | (codePoint >> 12 & 0x3F));
            unit(0x80 | (codePoint >> 6 & 0x3F));
            unit(0x80 | (codePoint & 0x3F));
        }
    }
    return bytes;
}

wxString FromNarrow(const std::string& bytes)
{
    return FromUtf8(bytes);
}

std::string ToNarrow(const wxString& text)
{
    return ToUtf8(text);
}
}
