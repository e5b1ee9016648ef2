/*
 * Builds three boxes of controls from the current settings and answers the getters straight from
 * those controls, writing nothing back. The spin button holds the autosave minutes; the edit
 * beside it only mirrors them through OnSpin. The "Every" check box decides whether both can be
 * used. Since the constructor creates every control the getters read, they can be called at any
 * time afterwards.
 */
#include "dialogs/GeneralOptionsTab.h"

#include "dialogs/OptionsPage.h"
#include "dialogs/PropertyPage.h"
#include "foundation/Options.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int MinutesWidth = 48;
}

CGeneralOptionsTab::CGeneralOptionsTab(wxWindow* parent)
    : wxPanel(parent)
{
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(CreateIconsBox(), wxSizerFlags().Expand());
    content->Add(CreateAutosaveBox(), wxSizerFlags().Expand().Border(wxTOP, OptionsPage::BoxGap));
    content->Add(CreateOrderBox(), wxSizerFlags().Expand().Border(wxTOP, OptionsPage::BoxGap));
    SetPageContent(this, content);
}

wxSizer* CGeneralOptionsTab::CreateIconsBox()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("File Icons"));
    wxWindow* parent = box->GetStaticBox();
    // wxRB_GROUP starts a new group and the two buttons after it join that group, so choosing one
    // clears the others.
    IconStyles[0] =
        new wxRadioButton(parent, DefaultStyleId, _("Default Style"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    IconStyles[1] = new wxRadioButton(parent, ExplorerStyleId, _("Explorer Style"));
    IconStyles[2] = new wxRadioButton(parent, CategoryStyleId, _("Category Based Style"));
    // The setting's number is used as the index, so the buttons must stay in the order of the
    // FileIconsStyle enumerators and the value must be 0 to 2. GetFileIconsStyle relies on the
    // same order.
    wxRadioButton* chosen = IconStyles[static_cast<int>(Options::GetFileIconsStyle())];
    chosen->SetValue(true);
    // Once the dialog is up, or the toolkit gives the first focus to the group's first
    // button, chosen or not.
    CallAfter([chosen] { chosen->SetFocus(); });
    for (wxRadioButton* radio : IconStyles)
        box->Add(radio, OptionsPage::BoxItem());
    return box;
}

wxSizer* CGeneralOptionsTab::CreateAutosaveBox()
{
    const int timeout = Options::GetAutosaveTimeout();
    // There is no separate on/off setting here: a timeout of 0 or less means that autosave by time
    // is off.
    const bool every = timeout > 0;
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Autosave"));
    wxWindow* parent = box->GetStaticBox();
    Every = new wxCheckBox(parent, EveryId, _("Every"));
    Every->SetValue(every);
    // The edit is read-only: the minutes change only with the spin button, within its range.
    const int minutes = every ? std::clamp(timeout, MinMinutes, MaxMinutes) : MinMinutes;
    // A stored 90 shows as 60, a stored 15 stays 15, and 0 leaves "Every" unchecked with 1 as the
    // starting value.
    Minutes = new wxTextCtrl(parent, MinutesId, wxString::Format("%d", minutes), wxDefaultPosition,
                             wxSize(MinutesWidth, -1), wxTE_READONLY | wxTE_RIGHT);
    MinutesSpin =
        new wxSpinButton(parent, MinutesSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    // The range goes in before the value, so that the value is set against the right limits.
    MinutesSpin->SetRange(MinMinutes, MaxMinutes);
    MinutesSpin->SetValue(minutes);
    AfterUpdate = new wxCheckBox(parent, AfterUpdateId, _("After Update"));
    AfterUpdate->SetValue(Options::GetAutosaveAfterUpdate());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Every, wxSizerFlags().CentreVertical());
    row->Add(Minutes, wxSizerFlags().CentreVertical().Border(wxLEFT, OptionsPage::ItemGap));
    row->Add(MinutesSpin, wxSizerFlags().CentreVertical());
    row->Add(new wxStaticText(parent, wxID_ANY, _("minutes")),
             wxSizerFlags().CentreVertical().Border(wxLEFT, OptionsPage::ItemGap));
    box->Add(row, OptionsPage::BoxItem());
    box->Add(AfterUpdate, OptionsPage::BoxItem());

    Every->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableMinutes(); });
    MinutesSpin->Bind(wxEVT_SPIN, &CGeneralOptionsTab::OnSpin, this);
    // Setting a check box from code sends no event, so the first state has to be applied by hand;
    // otherwise the minutes would be usable with "Every" off.
    EnableMinutes();
    return box;
}

wxSizer* CGeneralOptionsTab::CreateOrderBox()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Units order"));
    wxWindow* parent = box->GetStaticBox();
    // Kept only as a local: one button of the pair is always on, so reading Alphabetical is enough
    // to know the choice.
    auto* chronological =
        new wxRadioButton(parent, ChronologicalId, _("Chronological"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    Alphabetical = new wxRadioButton(parent, AlphabeticalId, _("Alphabetical"));
    (Options::GetUnitsOrder() == UnitsOrder::Alphabetic ? Alphabetical : chronological)->SetValue(true);
    box->Add(chronological, OptionsPage::BoxItem());
    box->Add(Alphabetical, OptionsPage::BoxItem());
    return box;
}

void CGeneralOptionsTab::OnSpin(wxSpinEvent& event)
{
    // ChangeValue, unlike SetValue, sends no text event.
    Minutes->ChangeValue(wxString::Format("%d", event.GetPosition()));
}

void CGeneralOptionsTab::EnableMinutes()
{
    Minutes->Enable(Every->GetValue());
    MinutesSpin->Enable(Every->GetValue());
}

FileIconsStyle CGeneralOptionsTab::GetFileIconsStyle() const
{
    // Button 0 is not asked: Default is what remains when neither of the other two is on.
    if (IconStyles[1]->GetValue())
        return FileIconsStyle::Explorer;
    return IconStyles[2]->GetValue() ? FileIconsStyle::CategoryBased : FileIconsStyle::Default;
}

UnitsOrder CGeneralOptionsTab::GetUnitsOrder() const
{
    return Alphabetical->GetValue() ? UnitsOrder::Alphabetic : UnitsOrder::Chronological;
}

bool CGeneralOptionsTab::IsAutosaveEnabled() const
{
    return Every->GetValue();
}

bool CGeneralOptionsTab::IsAutosaveAfterUpdate() const
{
    return AfterUpdate->GetValue();
}

int CGeneralOptionsTab::GetAutosaveMinutes() const
{
    // Read from the spin button, so no text has to be parsed and the result stays within
    // MinMinutes and MaxMinutes. It is a valid number even while "Every" is off, so callers must
    // ask IsAutosaveEnabled as well.
    return MinutesSpin->GetValue();
}
