/*
 * Keeps one set of settings in memory and routes the static getters and setters through it.
 * Whichever of them runs first builds the instance, which finds the data folder and then loads the
 * settings file from it. Save writes the whole set back to that same path.
 */
#include "foundation/Options.h"

#include "foundation/SettingsFile.h"
#include "platform/DataFolders.h"

#include <utility>

// The order matters: SettingsPath reads DataFolder, so DataFolder must stay declared before Values
// in the class.
Options::Options()
    : DataFolder(DataFolders::UserDataFolder()),
      Values(SettingsFile::Load(SettingsPath()))
{
}

Options& Options::Instance()
{
    // The language makes this construction happen once even with several threads, but the later
    // reads and writes of Values take no lock.
    static Options instance;
    return instance;
}

std::string Options::SettingsPath() const
{
    // Plain joining, which relies on the folder ending with '/'.
    return DataFolder + SettingsFile::FileName;
}

std::string Options::GetDataFolder()
{
    return Instance().DataFolder;
}

FileIconsStyle Options::GetFileIconsStyle()
{
    return Instance().Values.FileIconsStyle;
}

void Options::SetFileIconsStyle(FileIconsStyle value)
{
    Instance().Values.FileIconsStyle = value;
}

UnitsOrder Options::GetUnitsOrder()
{
    return Instance().Values.UnitsOrder;
}

void Options::SetUnitsOrder(UnitsOrder value)
{
    Instance().Values.UnitsOrder = value;
}

int Options::GetAutosaveTimeout()
{
    return Instance().Values.AutosaveTimeout;
}

void Options::SetAutosaveTimeout(int value)
{
    // Stored without a range check. A value such as -5 is left out of the file and so loads as 0
    // next time.
    Instance().Values.AutosaveTimeout = value;
}

bool Options::GetAutosaveAfterUpdate()
{
    return Instance().Values.AutosaveAfterUpdate;
}

void Options::SetAutosaveAfterUpdate(bool value)
{
    Instance().Values.AutosaveAfterUpdate = value;
}

int Options::GetSplitterPosition()
{
    return Instance().Values.SplitterPosition;
}

void Options::SetSplitterPosition(int value)
{
    Instance().Values.SplitterPosition = value;
}

DuplicateChecks Options::GetDuplicateChecks()
{
    return Instance().Values.DuplicateChecks;
}

void Options::SetDuplicateChecks(const DuplicateChecks& value)
{
    Instance().Values.DuplicateChecks = value;
}

bool Options::GetAutoEject()
{
    return Instance().Values.AutoEject;
}

void Options::SetAutoEject(bool value)
{
    Instance().Values.AutoEject = value;
}

bool Options::GetBackupEnabled()
{
    return Instance().Values.BackupEnabled;
}

void Options::SetBackupEnabled(bool value)
{
    Instance().Values.BackupEnabled = value;
}

BackupFrequency Options::GetBackupFrequency()
{
    return Instance().Values.BackupFrequency;
}

void Options::SetBackupFrequency(BackupFrequency value)
{
    Instance().Values.BackupFrequency = value;
}

wxString Options::GetBackupPath()
{
    return Instance().Values.BackupPath;
}

void Options::SetBackupPath(wxString value)
{
    // A path that SettingsFile::CanHold rejects stays in use until the program ends, but is not
    // saved.
    Instance().Values.BackupPath = std::move(value);
}

std::string Options::GetBackupDate()
{
    return Instance().Values.BackupDate;
}

void Options::SetBackupDate(std::string value)
{
    Instance().Values.BackupDate = std::move(value);
}

void Options::Save()
{
    const Options& options = Instance();
    SettingsFile::Save(options.Values, options.SettingsPath());
}
