#pragma once

#include "foundation/Settings.h"

#include <string>

/// The settings file: one "Key = value" line a setting, ended by CR LF, in the narrow
/// encoding (read also as UTF-16LE when it begins with its byte-order mark).
class SettingsFile
{
public:
    /// The file's name in the data folder.
    static constexpr const char* FileName = "Shelvara.ini";

    /// The settings of the file: defaults, overridden by each line in file order. Lines
    /// without "=", with a key it does not know or with a value text that is not one of
    /// the key's are ignored; a missing or unreadable file gives the defaults.
    static Settings Load(const std::string& path);

    /// Writes every setting, replacing the file only once all of it is written (through
    /// a temporary file in the same folder). An enumeration value out of range is
    /// written as its default; a text the file cannot hold is left out, so it reads back
    /// as its default. False, with the file as it was, when writing failed.
    static bool Save(const Settings& settings, const std::string& path);

    /// Whether Load gives the text back as Save writes it: no line break or NUL, and
    /// no blank at either end (Load trims them).
    static bool CanHold(const wxString& value);
};
