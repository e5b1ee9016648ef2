/*
 * Shows three check boxes set from the stored duplicate checks and reports their current state.
 * The settings are read once, in the constructor, and nothing here writes them back: whoever holds
 * the page asks the three getters, which read the controls directly.
 */
#include "dialogs/DuplicatesOptionsTab.h"

#include "dialogs/OptionsPage.h"
#include "dialogs/PropertyPage.h"
#include "foundation/Options.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/statbox.h>

CDuplicatesOptionsTab::CDuplicatesOptionsTab(wxWindow* parent)
    : wxPanel(parent)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Disc duplicates"));
    // The check boxes are children of the static box itself, the parent wxWidgets recommends for
    // controls inside a wxStaticBoxSizer.
    wxWindow* boxWindow = box->GetStaticBox();
    SerialNumber = new wxCheckBox(boxWindow, SerialNumberId, _("Serial number"));
    Size = new wxCheckBox(boxWindow, SizeId, _("Size"));
    Label = new wxCheckBox(boxWindow, LabelId, _("Label"));
    const DuplicateChecks checks = Options::GetDuplicateChecks();
    SerialNumber->SetValue(checks.CheckSerialNumber);
    Size->SetValue(checks.CheckSize);
    Label->SetValue(checks.CheckLabel);
    for (wxCheckBox* check : {SerialNumber, Size, Label})
        box->Add(check, OptionsPage::BoxItem());

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(box, wxSizerFlags().Expand());
    SetPageContent(this, content);
}

bool CDuplicatesOptionsTab::IsSerialNumberChecked() const
{
    return SerialNumber->GetValue();
}

bool CDuplicatesOptionsTab::IsSizeChecked() const
{
    return Size->GetValue();
}

bool CDuplicatesOptionsTab::IsLabelChecked() const
{
    return Label->GetValue();
}
