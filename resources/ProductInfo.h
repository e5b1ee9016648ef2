#pragma once

#include <wx/string.h>

/// The program's title and the product web page that every link to it opens.
namespace ProductInfo
{
/// The caption of the main window and of every message box.
inline constexpr char ProgramTitle[] = "Shelvara";
/// The product web page: the links of the about and newer-catalogue dialogs and
/// Help > Check for Updates.
inline constexpr char WebPageAddress[] = "https://shelvara.example.org/";

/// The id of a dialog's link control to the product web page.
inline constexpr int WebPageLinkId = 1097;

/// The address kept for a link control id: the product web page for WebPageLinkId,
/// empty for any other id.
inline wxString LinkAddress(int controlId)
{
    return controlId == WebPageLinkId ? wxString(WebPageAddress) : wxString();
}
}
