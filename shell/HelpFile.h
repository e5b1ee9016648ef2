#pragma once

#include <string>
#include <wx/string.h>

/// The program's user guide: HTML pages installed in the data folder's help/, one for
/// each language it is written in.
namespace HelpFile
{
/// The guide in the language ("hu", "ru_RU"; empty for English), or the English one when
/// it is not written in that language.
std::string PathFor(const wxString& language);

/// Opens the guide in the interface's language with the default browser.
void Open();
}
