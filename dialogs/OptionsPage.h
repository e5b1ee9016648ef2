#pragma once

#include <wx/sizer.h>

/// The spacing that the pages of the options dialog share.
namespace OptionsPage
{
/// Between the boxes of a page.
constexpr int BoxGap = 8;
/// Between a control and the one beside it.
constexpr int ItemGap = 6;

/// A control on its own line in a box.
inline wxSizerFlags BoxItem()
{
    return wxSizerFlags().Border(wxALL, 4);
}
}
