#pragma once

#include "foundation/Settings.h"

#include <wx/string.h>

// The texts of setting values as the settings file holds them. A text-to-value
// conversion accepts exactly the value texts (case included) and a value-to-text one
// only the values of its enumeration; otherwise both throw std::logic_error.

wxString BoolToText(bool value);
bool TextToBool(const wxString& text);

/// The decimal number at the start of the text: leading white space, an optional sign
/// and digits; 0 without digits. Out-of-range numbers give INT_MIN or INT_MAX.
int TextToInt(const wxString& text);

wxString FileIconsStyleToText(FileIconsStyle value);
FileIconsStyle TextToFileIconsStyle(const wxString& text);

wxString UnitsOrderToText(UnitsOrder value);
UnitsOrder TextToUnitsOrder(const wxString& text);

wxString BackupFrequencyToText(BackupFrequency value);
BackupFrequency TextToBackupFrequency(const wxString& text);
