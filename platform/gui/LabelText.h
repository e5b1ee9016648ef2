#pragma once

#include <vector>
#include <wx/string.h>

class wxDC;

/// The text as it fits the width in the DC's font: cut and ended with "…" when wider.
wxString EllipsizeLabel(const wxDC& dc, const wxString& text, int width);

/// The text in at most two lines of the width: the first broken after the last space
/// that fits, else where the width ends; the second ellipsized.
std::vector<wxString> WrapLabel(const wxDC& dc, const wxString& text, int width);
