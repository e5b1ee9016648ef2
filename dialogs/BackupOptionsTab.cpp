/*
 * Builds its controls from the stored options and afterwards answers the getters from the controls
 * alone; it does not write the options itself. The frequency buttons stand in the order of the
 * BackupFrequency values, so one index serves both for showing the stored value and for reading
 * the choice back. An empty path stands for "ask before backup", both when the page is filled and
 * when GetBackupPath answers.
 */
#include "dialogs/BackupOptionsTab.h"

#include "dialogs/OptionsPage.h"
#include "dialogs/PropertyPage.h"
#include "foundation/Options.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int BrowseButtonWidth = 40;
}

CBackupOptionsTab::CBackupOptionsTab(wxWindow* parent)
    : wxPanel(parent)
{
    Enable = new wxCheckBox(this, EnableId, _("Enable backup"));
    Enable->SetValue(Options::GetBackupEnabled());

    auto* date = new wxBoxSizer(wxHORIZONTAL);
    date->Add(new wxStaticText(this, wxID_ANY, _("Last backup date: ")));
    auto* dateText = new wxStaticText(this, DateId, wxString());
    // Set as label text, so that an ampersand would be shown as it is and not taken as a mnemonic
    // mark.
    dateText->SetLabelText(DateText(Options::GetBackupDate()));
    date->Add(dateText);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(Enable, wxSizerFlags().Border(wxBOTTOM, OptionsPage::BoxGap));
    content->Add(CreateFrequencyBox(), wxSizerFlags().Expand());
    content->Add(CreatePathBox(), wxSizerFlags().Expand().Border(wxTOP, OptionsPage::BoxGap));
    content->Add(date, wxSizerFlags().Border(wxTOP, OptionsPage::BoxGap));
    SetPageContent(this, content);
}

wxString CBackupOptionsTab::DateText(const std::string& storedDate)
{
    // The second position counts the dash already put in: "05032024" becomes "05-032024" and then
    // "05-03-2024". Both positions are held to the length because an insertion past the end is out
    // of range; "0503" gives "05-03-".
    wxString text = wxString::FromUTF8(storedDate);
    text.insert(std::min<size_t>(2, text.length()), "-");
    text.insert(std::min<size_t>(5, text.length()), "-");
    return text;
}

wxSizer* CBackupOptionsTab::CreateFrequencyBox()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("How often to do backup"));
    wxWindow* parent = box->GetStaticBox();
    // wxRB_GROUP starts the group and the next three buttons join it, so they have to be created
    // right after this one.
    Frequencies[0] = new wxRadioButton(parent, DailyId, _("Once a day"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    Frequencies[1] = new wxRadioButton(parent, WeeklyId, _("Once a week"));
    Frequencies[2] = new wxRadioButton(parent, MonthlyId, _("Once a month"));
    Frequencies[3] = new wxRadioButton(parent, YearlyId, _("Once a year"));
    // The stored frequency is used directly as an index, so its value has to lie from 0 to 3.
    Frequencies[static_cast<int>(Options::GetBackupFrequency())]->SetValue(true);
    for (wxRadioButton* radio : Frequencies)
        box->Add(radio, OptionsPage::BoxItem());
    return box;
}

wxSizer* CBackupOptionsTab::CreatePathBox()
{
    const wxString path = Options::GetBackupPath();
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Backup path"));
    wxWindow* parent = box->GetStaticBox();
    UsePath = new wxRadioButton(parent, UsePathId, _("Always use the path specified below"), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
    Path = new wxTextCtrl(parent, PathId, path);
    auto* browse = new wxButton(parent, BrowseId, "...", wxDefaultPosition, wxSize(BrowseButtonWidth, -1));
    // This button needs no member: it shares a group with UsePath, so it is on exactly when
    // UsePath is off.
    auto* askPath = new wxRadioButton(parent, AskPathId, _("Ask for path before backup"));
    (path.empty() ? askPath : UsePath)->SetValue(true);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Path, wxSizerFlags(1).CentreVertical());
    row->Add(browse, wxSizerFlags().CentreVertical().Border(wxLEFT, OptionsPage::ItemGap));
    box->Add(UsePath, OptionsPage::BoxItem());
    box->Add(row, OptionsPage::BoxItem().Expand());
    box->Add(askPath, OptionsPage::BoxItem());

    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    return box;
}

void CBackupOptionsTab::OnBrowse()
{
    // The dialog opens at the folder now in the field, and cancelling it leaves the field alone.
    // The radio buttons do not change either: a chosen folder counts only while UsePath is on.
    wxDirDialog browser(this, _("Backup Path"), Path->GetValue());
    if (browser.ShowModal() == wxID_OK)
        Path->ChangeValue(browser.GetPath());
}

bool CBackupOptionsTab::IsBackupEnabled() const
{
    return Enable->GetValue();
}

BackupFrequency CBackupOptionsTab::GetBackupFrequency() const
{
    // Only the first three buttons are asked. The last one is the answer when none of them is on,
    // so a value is returned in any case.
    for (int index = 0; index < 3; ++index)
    {
        if (Frequencies[index]->GetValue())
            return static_cast<BackupFrequency>(index);
    }
    return BackupFrequency::Year;
}

wxString CBackupOptionsTab::GetBackupPath() const
{
    // With UsePath on and an empty field the result is empty too, the same as for asking.
    return UsePath->GetValue() ? Path->GetValue() : wxString();
}
