#pragma once

#include <string>
#include <wx/string.h>

/// Conversions between the program's text (wxString) and byte strings.
/// Decoding is lenient everywhere: bytes that are not valid UTF-8 become U+FFFD
/// and the rest of the text is kept, so a conversion never gives an empty text.
namespace TextConversion
{
/// UTF-8 bytes (possibly invalid) to text.
wxString FromUtf8(const std::string& bytes);
wxString FromUtf8(const char* bytes, size_t length);
/// Text to UTF-8 bytes; a value that UTF-8 cannot hold (an unpaired surrogate, or beyond
/// U+10FFFF) becomes U+FFFD.
std::string ToUtf8(const wxString& text);
/// The bytes as valid UTF-8: each byte that is not part of a valid sequence becomes
/// U+FFFD, as ToUtf8(FromUtf8(bytes)) gives, without making the text.
std::string ToValidUtf8(std::string bytes);

/// The system's narrow encoding, used for the settings file, the error log and the
/// upgrade scripts. It is UTF-8 on the Linux desktop; these names keep the places
/// that mean "the narrow encoding" apart from those that mean "UTF-8 by format".
wxString FromNarrow(const std::string& bytes);
std::string ToNarrow(const wxString& text);
}
