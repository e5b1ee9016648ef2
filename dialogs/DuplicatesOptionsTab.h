#pragma once

#include <wx/panel.h>

class wxCheckBox;

/// The "Duplicates" page of the options dialog: which properties of a disc being added
/// the duplicate-disc test compares. It starts from the settings.
class CDuplicatesOptionsTab final : public wxPanel
{
public:
    enum ControlId
    {
        SerialNumberId = 1074,
        SizeId = 1075,
        LabelId = 1076,
    };

    explicit CDuplicatesOptionsTab(wxWindow* parent);

    bool IsSerialNumberChecked() const;
    bool IsSizeChecked() const;
    bool IsLabelChecked() const;

private:
    wxCheckBox* SerialNumber;
    wxCheckBox* Size;
    wxCheckBox* Label;
};
