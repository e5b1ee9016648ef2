#pragma once

#include "foundation/Settings.h"

#include <string>
#include <wx/panel.h>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

/// The "Backup" page of the options dialog: whether the automatic backup runs, how often,
/// where to, and the date of the last one. It starts from the settings; "Enable backup"
/// leaves the other controls usable.
class CBackupOptionsTab final : public wxPanel
{
public:
    enum ControlId
    {
        BrowseId = 1006,
        EnableId = 1141,
        DailyId = 1142,
        WeeklyId = 1143,
        MonthlyId = 1144,
        YearlyId = 1145,
        UsePathId = 1146,
        AskPathId = 1147,
        PathId = 1149,
        DateId = 1150,
    };

    explicit CBackupOptionsTab(wxWindow* parent);

    /// The stored "DDMMYYYY" as "DD-MM-YYYY"; a shorter text gets its dashes at most at
    /// its end, so no backup yet shows "--".
    static wxString DateText(const std::string& storedDate);

    bool IsBackupEnabled() const;
    BackupFrequency GetBackupFrequency() const;
    /// The folder when "Always use the path specified below" is on, else empty.
    wxString GetBackupPath() const;

private:
    wxSizer* CreateFrequencyBox();
    wxSizer* CreatePathBox();
    void OnBrowse();

    wxCheckBox* Enable;
    wxRadioButton* Frequencies[4] = {};
    wxRadioButton* UsePath = nullptr;
    wxTextCtrl* Path = nullptr;
};
