#pragma once

#include "foundation/Settings.h"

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

    /// The serial number, size and label checks as the boxes show them.
    DuplicateChecks GetDuplicateChecks() const;

private:
    wxCheckBox* SerialNumber;
    wxCheckBox* Size;
    wxCheckBox* Label;
};
