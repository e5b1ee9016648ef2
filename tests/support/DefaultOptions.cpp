/*
 * Resets the shared options between tests by copying a newly built Settings into them, field by
 * field.
 */
#include "DefaultOptions.h"

#include "foundation/Options.h"

void RestoreDefaultOptions()
{
    // The defaults come from Settings itself, but an option without a line below would keep a
    // test's change.
    const Settings defaults;
    Options::SetFileIconsStyle(defaults.FileIconsStyle);
    Options::SetUnitsOrder(defaults.UnitsOrder);
    Options::SetAutosaveTimeout(defaults.AutosaveTimeout);
    Options::SetAutosaveAfterUpdate(defaults.AutosaveAfterUpdate);
    Options::SetSplitterPosition(defaults.SplitterPosition);
    Options::SetDuplicateChecks(defaults.DuplicateChecks);
    Options::SetAutoEject(defaults.AutoEject);
    Options::SetBackupEnabled(defaults.BackupEnabled);
    Options::SetBackupFrequency(defaults.BackupFrequency);
    Options::SetBackupPath(defaults.BackupPath);
    Options::SetBackupDate(defaults.BackupDate);
}
