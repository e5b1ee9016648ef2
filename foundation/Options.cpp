#include "foundation/Options.h"

#include "foundation/SettingsFile.h"
#include "platform/DataFolders.h"

#include <utility>

Options::Options() : dataFolder(DataFolders::UserDataFolder()), settings(SettingsFile::Load(SettingsPath()))
{
}

Options& Options::Instance()
{
    static Options instance;
    return instance;
}

std::string Options::SettingsPath() const
{
    return dataFolder + SettingsFile::FileName;
}

std::string Options::GetDataFolder()
{
    return Instance().dataFolder;
}

FileIconsStyle Options::GetFileIconsStyle()
{
    return Instance().settings.FileIconsStyle;
}

void Options::SetFileIconsStyle(FileIconsStyle value)
{
    Instance().settings.FileIconsStyle = value;
}

UnitsOrder Options::GetUnitsOrder()
{
    return Instance().settings.UnitsOrder;
}

void Options::SetUnitsOrder(UnitsOrder value)
{
    Instance().settings.UnitsOrder = value;
}

int Options::GetAutosaveTimeout()
{
    return Instance().settings.AutosaveTimeout;
}

void Options::SetAutosaveTimeout(int value)
{
    Instance().settings.AutosaveTimeout = value;
}

bool Options::GetAutosaveAfterUpdate()
{
    return Instance().settings.AutosaveAfterUpdate;
}

void Options::SetAutosaveAfterUpdate(bool value)
{
    Instance().settings.AutosaveAfterUpdate = value;
}

int Options::GetSplitterPosition()
{
    return Instance().settings.SplitterPosition;
}

void Options::SetSplitterPosition(int value)
{
    Instance().settings.SplitterPosition = value;
}

DuplicateChecks Options::GetDuplicateChecks()
{
    return Instance().settings.DuplicateChecks;
}

void Options::SetDuplicateChecks(const DuplicateChecks& value)
{
    Instance().settings.DuplicateChecks = value;
}

bool Options::GetAutoEject()
{
    return Instance().settings.AutoEject;
}

void Options::SetAutoEject(bool value)
{
    Instance().settings.AutoEject = value;
}

bool Options::GetBackupEnabled()
{
    return Instance().settings.BackupEnabled;
}

void Options::SetBackupEnabled(bool value)
{
    Instance().settings.BackupEnabled = value;
}

BackupFrequency Options::GetBackupFrequency()
{
    return Instance().settings.BackupFrequency;
}

void Options::SetBackupFrequency(BackupFrequency value)
{
    Instance().settings.BackupFrequency = value;
}

wxString Options::GetBackupPath()
{
    return Instance().settings.BackupPath;
}

void Options::SetBackupPath(wxString value)
{
    Instance().settings.BackupPath = std::move(value);
}

std::string Options::GetBackupDate()
{
    return Instance().settings.BackupDate;
}

void Options::SetBackupDate(std::string value)
{
    Instance().settings.BackupDate = std::move(value);
}

void Options::Save()
{
    const Options& options = Instance();
    SettingsFile::Save(options.settings, options.SettingsPath());
}
