/*
 * Packs major and minor version numbers into one int, so that versions compare as plain integers.
 */
#include "foundation/Version.h"

#include "ProductVersion.h"
#include "foundation/ValueTexts.h"

#include <algorithm>

int ParseVersion(const wxString& text)
{
    const int point = text.Find('.');
    const wxString majorText = point == wxNOT_FOUND ? wxString() : text.Left(point);
    // Without a point the whole text is the minor part, so "7" gives 7. "2.3.1" gives 0x20003,
    // since TextToInt stops at the second point.
    const wxString minorText = point == wxNOT_FOUND ? text : text.Mid(point + 1);
    const int major = std::clamp(TextToInt(majorText), 0, 0x7FFF);
    const int minor = std::clamp(TextToInt(minorText), 0, 0xFFFF);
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
