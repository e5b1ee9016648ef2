#include "foundation/Version.h"

#include "ProductVersion.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The decimal number at the start of the text: leading white space, an optional sign
// and digits; 0 without digits. Saturates instead of overflowing.
std::int64_t LeadingNumber(const wxString& text)
{
    auto it = text.begin();
    while (it != text.end() && (*it == ' ' || *it == '\t' || *it == '\n' || *it == '\r' || *it == '\v' || *it == '\f'))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    std::int64_t value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
        value = std::min<std::int64_t>(value * 10 + (*it - '0'), INT32_MAX);
    return negative ? -value : value;
}
}

int ParseVersion(const wxString& text)
{
    const int point = text.Find('.');
    const wxString majorText = point == wxNOT_FOUND ? wxString() : text.Left(point);
    const wxString minorText = point == wxNOT_FOUND ? text : text.Mid(point + 1);
    const auto major = static_cast<int>(std::clamp<std::int64_t>(LeadingNumber(majorText), 0, 0x7FFF));
    const auto minor = static_cast<int>(std::clamp<std::int64_t>(LeadingNumber(minorText), 0, 0xFFFF));
    return (major << 16) | minor;
}

int GetProgramVersion()
{
    return (ProductVersion::Major << 16) | ProductVersion::Minor;
}

wxString GetProgramVersionText()
{
    return wxString::Format("%d.%d.%d.%d", ProductVersion::Major, ProductVersion::Minor, ProductVersion::Build,
                            ProductVersion::Revision);
}
