/*
 * Converts between Settings and the lines of a text file through one table that pairs each key
 * with a reader and a writer. Load starts from the defaults and passes each line to ReadLine,
 * which finds the key and calls its reader. Save has Format build the whole text from the same
 * table, writes it to a temporary file and renames that over the real one. CanHold ties the two
 * directions together by refusing values that line splitting or trimming would change.
 */
#include "foundation/SettingsFile.h"

#include "foundation/StdioFileEx.h"
#include "foundation/ValueTexts.h"
#include "platform/TextConversion.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace
{
using ValueText = std::optional<wxString>;

// One key of the file: how its value text is read into the settings (throwing
// std::logic_error, with the settings unchanged, for a text that is not one of the
// key's) and how it is written (no text: the line is left out).
struct Key
{
    const char* Name;
    // The readers convert first and assign afterwards, so a conversion that throws leaves the old
    // setting in place.
    void (*Read)(Settings& settings, const wxString& value);
    ValueText (*Write)(const Settings& settings);
};

// An enumeration's text, or its default's when the value is out of range.
template <typename Value>
wxString TextOrDefault(wxString (*toText)(Value), Value value, Value fallback)
{
    try
    {
        return toText(value);
    }
    catch (const std::logic_error&)
    {
        // The fallback must have a text of its own, since an exception thrown here would leave
        // Save; the callers pass the default of a fresh Settings.
        return toText(fallback);
    }
}

wxString Number(int value)
{
    return std::to_string(value);
}

// In the order in which the file is written.
const Key Keys[] = {
    {"FileIconsStyle", [](Settings& s, const wxString& v) { s.FileIconsStyle = TextToFileIconsStyle(v); },
     [](const Settings& s) -> ValueText {
         return TextOrDefault(FileIconsStyleToText, s.FileIconsStyle, Settings().FileIconsStyle);
     }},
    {"UnitsOrder", [](Settings& s, const wxString& v) { s.UnitsOrder = TextToUnitsOrder(v); },
     [](const Settings& s) -> ValueText {
         return TextOrDefault(UnitsOrderToText, s.UnitsOrder, Settings().UnitsOrder);
     }},
    {"AutosaveTimeout", [](Settings& s, const wxString& v) { s.AutosaveTimeout = TextToInt(v); },
     [](const Settings& s) -> ValueText {
         // Leaving the line out is enough for zero or less, because the default read back is 0.
         return s.AutosaveTimeout > 0 ? ValueText(Number(s.AutosaveTimeout)) : std::nullopt;
     }},
    {"AutosaveAfterUpdate", [](Settings& s, const wxString& v) { s.AutosaveAfterUpdate = TextToBool(v); },
     [](const Settings& s) -> ValueText { return BoolToText(s.AutosaveAfterUpdate); }},
    {"SplitterPosition", [](Settings& s, const wxString& v) { s.SplitterPosition = TextToInt(v); },
     [](const Settings& s) -> ValueText { return Number(s.SplitterPosition); }},
    {"CheckSerialNumber", [](Settings& s, const wxString& v) { s.DuplicateChecks.CheckSerialNumber = TextToBool(v); },
     [](const Settings& s) -> ValueText { return BoolToText(s.DuplicateChecks.CheckSerialNumber); }},
    {"CheckSize", [](Settings& s, const wxString& v) { s.DuplicateChecks.CheckSize = TextToBool(v); },
     [](const Settings& s) -> ValueText { return BoolToText(s.DuplicateChecks.CheckSize); }},
    {"CheckLabel", [](Settings& s, const wxString& v) { s.DuplicateChecks.CheckLabel = TextToBool(v); },
     [](const Settings& s) -> ValueText { return BoolToText(s.DuplicateChecks.CheckLabel); }},
    {"AutoEject", [](Settings& s, const wxString& v) { s.AutoEject = TextToBool(v); },
     [](const Settings& s) -> ValueText { return BoolToText(s.AutoEject); }},
    {"BackupEnabled", [](Settings& s, const wxString& v) { s.BackupEnabled = TextToBool(v); },
     [](const Settings& s) -> ValueText { return BoolToText(s.BackupEnabled); }},
    {"BackupFrequency", [](Settings& s, const wxString& v) { s.BackupFrequency = TextToBackupFrequency(v); },
     [](const Settings& s) -> ValueText {
         return TextOrDefault(BackupFrequencyToText, s.BackupFrequency, Settings().BackupFrequency);
     }},
    {"BackupPath", [](Settings& s, const wxString& v) { s.BackupPath = v; },
     [](const Settings& s) -> ValueText { return s.BackupPath; }},
    {"BackupDate", [](Settings& s, const wxString& v) { s.BackupDate = TextConversion::ToNarrow(v); },
     [](const Settings& s) -> ValueText { return TextConversion::FromNarrow(s.BackupDate); }},
};

const char* const Blanks = " \t\n\r\v\f";

wxString Trimmed(const wxString& text)
{
    const size_t first = text.find_first_not_of(Blanks);
    // A text of blanks only must stop here, as the length computed below needs a real first
    // position.
    if (first == wxString::npos)
        return wxString();
    // For "  ab " the first position is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

void ReadLine(Settings& settings, const wxString& line)
{
    // Only the first "=" separates, so "BackupPath = /a=b" gives the value "/a=b".
    const size_t equals = line.find('=');
    if (equals == wxString::npos)
        return;
    const wxString name = Trimmed(line.substr(0, equals));
    const wxString value = Trimmed(line.substr(equals + 1));
    for (const Key& key : Keys)
    {
        // The names must match exactly, letter case included.
        if (name != key.Name)
            continue;
        try
        {
            key.Read(settings, value);
        }
        catch (const std::logic_error&)
        {
            // Not one of the key's value texts: the setting keeps its value.
        }
        // The names in the table are distinct, so the search ends here whether or not the value
        // was accepted.
        return;
    }
}

wxString Format(const Settings& settings)
{
    wxString text;
    for (const Key& key : Keys)
    {
        // A text that would read back otherwise, or end the line and set other keys, is
        // never written.
        if (const ValueText value = key.Write(settings); value && SettingsFile::CanHold(*value))
            text << key.Name << " = " << *value << "\r\n";
    }
    return text;
}
}

Settings SettingsFile::Load(const std::string& path)
{
    Settings settings;
    CStdioFileEx file;
    if (!file.Open(path, CStdioFileEx::ModeRead))
        return settings;
    wxString line;
    while (file.ReadString(line))
        ReadLine(settings, line);
    return settings;
}

bool SettingsFile::CanHold(const wxString& value)
{
    // The length 3 is needed because the NUL would otherwise end the literal after the line feed.
    if (value.find_first_of(wxString("\r\n\0", 3)) != wxString::npos)
        return false;
    // The empty text is tested first, since value[0] and Last() need at least one character.
    // Blanks is the set Trimmed uses, so the two stay in step.
    return value.empty() ||
           (wxString(Blanks).find(value[0]) == wxString::npos && wxString(Blanks).find(value.Last()) == wxString::npos);
}

bool SettingsFile::Save(const Settings& settings, const std::string& path)
{
    const wxString text = Format(settings);
    const std::string temporary = path + ".tmp";
    CStdioFileEx file;
    if (!file.Open(temporary, CStdioFileEx::ModeCreate | CStdioFileEx::ModeWrite))
        return false;
    // Syncing before the rename keeps a power loss from leaving the real name on a file whose
    // contents never reached the device.
    const bool written = file.WriteString(text) && file.Sync();
    // Close stands first so that the file is closed even after a failed write. The rename runs
    // only when writing, syncing and closing have all succeeded.
    if (file.Close() && written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    // Reached when writing, syncing, closing or renaming failed; the real file has not been
    // touched, and only the temporary one is removed.
    std::remove(temporary.c_str());
    return false;
}
