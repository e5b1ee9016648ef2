#pragma once

#include <string>
#include <wx/string.h>

/// The icon style of files in the views.
enum class FileIconsStyle
{
    Default = 0,
    Explorer = 1,
    CategoryBased = 2,
};

/// The order of storages and units in the views.
enum class UnitsOrder
{
    Chronological = 0,
    Alphabetic = 1,
};

/// How often the automatic backup runs.
enum class BackupFrequency
{
    Day = 0,
    Week = 1,
    Month = 2,
    Year = 3,
};

/// Which properties of a disc being added the duplicate-disc test compares.
struct DuplicateChecks
{
    DuplicateChecks() = default;
    DuplicateChecks(bool checkSerialNumber, bool checkSize, bool checkLabel)
        : CheckSerialNumber(checkSerialNumber),
          CheckSize(checkSize),
          CheckLabel(checkLabel)
    {
    }

    bool operator==(const DuplicateChecks&) const = default;

    bool CheckSerialNumber = true;
    bool CheckSize = true;
    bool CheckLabel = true;
};

/// The automatic-backup settings as the options dialog hands them to the document.
struct BackupOptions
{
    BackupOptions(bool enabled, BackupFrequency frequency, const wxString& path)
        : Enabled(enabled),
          Frequency(frequency),
          Path(path)
    {
    }

    bool Enabled;
    BackupFrequency Frequency;
    wxString Path;
};

/// The user's settings, each with its default.
struct Settings
{
    bool operator==(const Settings&) const = default;

    ::FileIconsStyle FileIconsStyle = ::FileIconsStyle::Default;
    ::UnitsOrder UnitsOrder = ::UnitsOrder::Chronological;
    int AutosaveTimeout = 0;  ///< minutes between automatic saves; 0 or less: none
    bool AutosaveAfterUpdate = false;
    int SplitterPosition = 200;  ///< width of the tree pane in pixels
    ::DuplicateChecks DuplicateChecks;
    bool AutoEject = false;
    bool BackupEnabled = false;
    ::BackupFrequency BackupFrequency = ::BackupFrequency::Week;
    wxString BackupPath;     ///< empty: ask for a folder at each backup
    std::string BackupDate;  ///< "DDMMYYYY" (UTC) of the last automatic backup; empty: never
};
