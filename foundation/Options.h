#pragma once

#include "foundation/Settings.h"

#include <string>
#include <wx/string.h>

/// The process-wide settings: the data folder and the user's settings, loaded from the
/// settings file on first use and written back by Save. Setters only change the value
/// in memory. Used by the interface thread only.
class Options
{
public:
    /// The one instance, created and loaded on the first call.
    static Options& Instance();

    /// The per-user writable folder, ending with '/'.
    static std::string GetDataFolder();

    static FileIconsStyle GetFileIconsStyle();
    static void SetFileIconsStyle(FileIconsStyle value);

    static UnitsOrder GetUnitsOrder();
    static void SetUnitsOrder(UnitsOrder value);

    /// Minutes between automatic saves; 0 or less: no timed autosave.
    static int GetAutosaveTimeout();
    static void SetAutosaveTimeout(int value);

    static bool GetAutosaveAfterUpdate();
    static void SetAutosaveAfterUpdate(bool value);

    static int GetSplitterPosition();
    static void SetSplitterPosition(int value);

    static DuplicateChecks GetDuplicateChecks();
    static void SetDuplicateChecks(const DuplicateChecks& value);

    static bool GetAutoEject();
    static void SetAutoEject(bool value);

    static bool GetBackupEnabled();
    static void SetBackupEnabled(bool value);

    static BackupFrequency GetBackupFrequency();
    static void SetBackupFrequency(BackupFrequency value);

    static wxString GetBackupPath();
    static void SetBackupPath(wxString value);

    /// "DDMMYYYY" (UTC) of the last automatic backup; empty: never.
    static std::string GetBackupDate();
    static void SetBackupDate(std::string value);

    /// Writes the settings file; a file that cannot be written is left as it was.
    static void Save();

private:
    Options();

    std::string SettingsPath() const;

    std::string DataFolder;
    Settings Values;
};
