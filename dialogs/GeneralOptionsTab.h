#pragma once

#include "foundation/Settings.h"

#include <wx/panel.h>

class wxCheckBox;
class wxRadioButton;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

/// The "General" page of the options dialog: the icon style of files, the autosave by
/// time and after an update, and the order of storages and units. It starts from the
/// settings and changes nothing itself; the getters read its controls.
class CGeneralOptionsTab final : public wxPanel
{
public:
    enum ControlId
    {
        DefaultStyleId = 1062,
        ExplorerStyleId = 1063,
        CategoryStyleId = 1064,
        EveryId = 1065,
        AfterUpdateId = 1066,
        MinutesId = 1067,
        MinutesSpinId = 1068,
        ChronologicalId = 1069,
        AlphabeticalId = 1070,
    };

    static constexpr int MinMinutes = 1;
    static constexpr int MaxMinutes = 60;

    explicit CGeneralOptionsTab(wxWindow* parent);

    FileIconsStyle GetFileIconsStyle() const;
    UnitsOrder GetUnitsOrder() const;
    bool IsAutosaveEnabled() const;
    bool IsAutosaveAfterUpdate() const;
    int GetAutosaveMinutes() const;

private:
    wxSizer* CreateIconsBox();
    wxSizer* CreateAutosaveBox();
    wxSizer* CreateOrderBox();
    void OnSpin(wxSpinEvent& event);
    /// The minutes can be changed only while "Every" is on.
    void EnableMinutes();

    wxRadioButton* IconStyles[3] = {};
    wxCheckBox* Every = nullptr;
    wxCheckBox* AfterUpdate = nullptr;
    wxTextCtrl* Minutes = nullptr;
    wxSpinButton* MinutesSpin = nullptr;
    wxRadioButton* Alphabetical = nullptr;
};
