/*
 * Fits a label to a pixel width by measuring its leading parts, on one line or broken into two.
 */
#include "platform/gui/LabelText.h"

#include <algorithm>
#include <wx/dc.h>

namespace
{
const wxString Ellipsis = wxString::FromUTF8("\xE2\x80\xA6");

/// How many leading characters of the text fit the width.
size_t FittingLength(const wxDC& dc, const wxString& text, int width)
{
    wxArrayInt extents;
    if (!dc.GetPartialTextExtents(text, extents))
        return text.length();
    // The extents are running widths, so the position of the first one above the width is the
    // count that fits: extents 6, 12, 18 and width 13 give 2.
    return static_cast<size_t>(std::upper_bound(extents.begin(), extents.end(), width) - extents.begin());
}
}

wxString EllipsizeLabel(const wxDC& dc, const wxString& text, int width)
{
    if (dc.GetTextExtent(text).x <= width)
        return text;
    return text.Left(FittingLength(dc, text, width - dc.GetTextExtent(Ellipsis).x)) + Ellipsis;
}

std::vector<wxString> WrapLabel(const wxDC& dc, const wxString& text, int width)
{
    if (dc.GetTextExtent(text).x <= width)
        return {text};
    // At least one character goes on the first line, however narrow the width.
    const size_t fitting = std::max<size_t>(1, FittingLength(dc, text, width));
    // The search includes the first character that does not fit, as a space there is dropped
    // anyway: "ab cd" with 2 fitting breaks into "ab" and "cd".
    const size_t space = fitting < text.length() ? text.find_last_of(' ', fitting) : wxString::npos;
    if (space == wxString::npos || space == 0)
        return {text.Left(fitting), EllipsizeLabel(dc, text.Mid(fitting), width)};
    return {text.Left(space), EllipsizeLabel(dc, text.Mid(space + 1), width)};
}
