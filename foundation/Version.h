#pragma once

#include <wx/string.h>

/// Version numbers: (major << 16) | minor, as a catalogue's version text and the
/// program's own major and minor version are compared.

/// The number of a version text "major.minor"; each part is read as a decimal number
/// at its start (0 when it has none). The major part is kept within 0..32767 and the
/// minor within 0..65535, so neither spills into the other and the number stays positive.
int ParseVersion(const wxString& text);

/// The program's own version number, 0x20003 for version 2.3.0.218.
int GetProgramVersion();

/// The program's own version as "major.minor.build.revision".
wxString GetProgramVersionText();
