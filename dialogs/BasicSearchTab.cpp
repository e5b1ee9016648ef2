/*
 * Lays out the basic search criteria and turns the state of the controls into values for a search.
 * Each of the three check boxes has a handler that enables or disables the controls beside it; the
 * constructor runs all three once so that the page starts in step with its boxes. Several lists
 * are read by index or item data and not by their translated text, so the order in which they are
 * filled has to match the functions that read them. The getters keep no copy and read the controls
 * at the moment of the call.
 */
#include "dialogs/BasicSearchTab.h"

#include "dialogs/RelationChoice.h"
#include "foundation/WindowHelpers.h"
#include "shell/ShelvaraDoc.h"

#include <cstdint>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
/// The bytes of one unit of the size field, by the unit list's index: Bytes, KBytes,
/// MBytes, GBytes.
std::int64_t UnitFactor(int index)
{
    // The default covers Bytes at index 0 and also a list without a selection, whose index is -1.
    switch (index)
    {
    case 1:
        return 1024;
    case 2:
        return 1048576;
    case 3:
        return 1073741824;
    default:
        return 1;
    }
}

/// The picker's day and time of day; the picker counts months from 0.
DateTime PickedDate(const wxDatePickerCtrl& picker)
{
    const wxDateTime value = picker.GetValue();
    DateTime date;
    // An invalid value gives a DateTime with its fields as default construction leaves them.
    if (!value.IsValid())
        return date;
    date.Year = value.GetYear();
    date.Month = static_cast<int>(value.GetMonth()) + 1;
    date.Day = value.GetDay();
    date.Hour = value.GetHour();
    date.Minute = value.GetMinute();
    date.Second = value.GetSecond();
    date.Millisecond = value.GetMillisecond();
    // wxDateTime counts the days of the week from Sunday as 0.
    date.DayOfWeek = static_cast<int>(value.GetWeekDay());
    return date;
}

wxDatePickerCtrl* CreateDatePicker(wxWindow* parent, int id)
{
    // Today() is the current day at midnight, so both ends of the range start on the same day. The
    // century style asks for a four-digit year.
    auto* picker = new wxDatePickerCtrl(parent, id, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    // The toolkit's own width cuts the last digits of the year off.
    picker->SetInitialSize(wxSize(picker->GetBestSize().x + picker->GetCharWidth() * 3, -1));
    return picker;
}
}

CBasicSearchTab::CBasicSearchTab(wxWindow* parent, CShelvaraDoc& document)
    : wxScrolled<wxPanel>(parent)
{
    // The controls have to exist first: the bindings and the handlers below use their pointers at
    // once.
    CreateControls(document);
    StorageCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnStorageClicked(); });
    SizeCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSizeClicked(); });
    DateCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDateClicked(); });
    // Binding runs nothing by itself. The boxes start off, so these calls disable the storage,
    // size and date controls until a box is clicked.
    OnStorageClicked();
    OnSizeClicked();
    OnDateClicked();
}

void CBasicSearchTab::CreateControls(CShelvaraDoc& document)
{
    auto* nameLabel = new wxStaticText(this, wxID_ANY, _("By name or part of name"));
    Name = new wxTextCtrl(this, NameId, wxString(), wxDefaultPosition, wxDefaultSize, wxHSCROLL);

    StorageCheck = new wxCheckBox(this, StorageCheckId, _("Only in storage:"));
    // In the document's order, not sorted: the item data is each storage's id.
    StorageList = new wxChoice(this, StorageListId);
    for (const UnitRow& storage : document.GetStorages())
        StorageList->Append(storage.Name, wxUIntToPtr(static_cast<unsigned>(storage.Id)));
    // With the first storage chosen, ticking the box is enough to name one. An empty list has no
    // item to select, and GetStorageId then gives -1 while the box is on.
    if (StorageList->GetCount() > 0)
        StorageList->SetSelection(0);

    SizeCheck = new wxCheckBox(this, SizeCheckId, _("File size:"));
    SizeRelation = CreateRelationChoice(this, SizeRelationId);
    // The range bounds the number that GetSize multiplies, which keeps its product within 64 bits.
    Size = new wxSpinCtrl(this, SizeId, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0,
                          MaxSizeNumber, 0);
    // The order has to match the cases of UnitFactor, which gets only the index.
    const wxString units[] = {_("Bytes"), _("KBytes"), _("MBytes"), _("GBytes")};
    SizeUnit = new wxChoice(this, SizeUnitId, wxDefaultPosition, wxDefaultSize, 4, units);
    SizeUnit->SetSelection(0);

    DateCheck = new wxCheckBox(this, DateCheckId, _("Date:"));
    // A read-only list in this order in every language, so the index names the column.
    const wxString fields[] = {_("Added"), _("Created"), _("Modified")};
    DateField = new wxChoice(this, DateFieldId, wxDefaultPosition, wxDefaultSize, 3, fields);
    DateField->SetSelection(0);
    Between = new wxStaticText(this, BetweenId, _("between"));
    DateFrom = CreateDatePicker(this, DateFromId);
    And = new wxStaticText(this, AndId, _("and"));
    DateTo = CreateDatePicker(this, DateToId);

    const wxSizerFlags centred = wxSizerFlags().CentreVertical();
    const wxSizerFlags spaced = wxSizerFlags().CentreVertical().Border(wxLEFT, 6);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    // The second column takes the spare width. Only the storage list expands into it; the size and
    // date rows keep their own width.
    grid->AddGrowableCol(1);
    grid->Add(StorageCheck, centred);
    grid->Add(StorageList, wxSizerFlags().Expand());

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(SizeRelation, centred);
    sizeRow->Add(Size, spaced);
    sizeRow->Add(SizeUnit, spaced);
    grid->Add(SizeCheck, centred);
    grid->Add(sizeRow);

    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateRow->Add(DateField, centred);
    dateRow->Add(Between, spaced);
    dateRow->Add(DateFrom, spaced);
    dateRow->Add(And, spaced);
    dateRow->Add(DateTo, spaced);
    grid->Add(DateCheck, centred);
    grid->Add(dateRow);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(nameLabel);
    content->Add(Name, wxSizerFlags().Expand().Border(wxTOP, 4));
    content->Add(grid, wxSizerFlags().Expand().Border(wxTOP, 12));
    // The outer sizer exists only to give the content a margin on all sides.
    auto* margins = new wxBoxSizer(wxVERTICAL);
    margins->Add(content, wxSizerFlags(1).Expand().Border(wxALL, 10));
    SetSizer(margins);
    // Scrolls when the dialog is made smaller than the page.
    SetScrollRate(10, 10);
}

void CBasicSearchTab::OnSizeClicked()
{
    const bool on = SizeCheck->IsChecked();
    SizeRelation->Enable(on);
    Size->Enable(on);
    SizeUnit->Enable(on);
}

void CBasicSearchTab::OnStorageClicked()
{
    StorageList->Enable(StorageCheck->IsChecked());
}

void CBasicSearchTab::OnDateClicked()
{
    const bool on = DateCheck->IsChecked();
    // The casts give the list one element type, since the pickers and the choice are otherwise of
    // other pointer types than the two labels.
    for (wxWindow* control : {static_cast<wxWindow*>(DateField), Between, static_cast<wxWindow*>(DateFrom), And,
                              static_cast<wxWindow*>(DateTo)})
        control->Enable(on);
}

wxString CBasicSearchTab::GetNamePattern() const
{
    return Name->GetValue();
}

bool CBasicSearchTab::IsSizeEnabled() const
{
    return SizeCheck->IsChecked();
}

char CBasicSearchTab::GetSizeRelation() const
{
    return GetRelationChar(SizeRelation->GetSelection());
}

// The number is widened before it is multiplied, because int would overflow: 3 GBytes are already
// 3221225472. The largest product, 1000000000 * 1073741824, is about 1.07e18 and fits in 64 bits.
std::int64_t CBasicSearchTab::GetSize() const
{
    // The spin control keeps its number within its range.
    return static_cast<std::int64_t>(Size->GetValue()) * UnitFactor(SizeUnit->GetSelection());
}

int CBasicSearchTab::GetStorageId() const
{
    if (!StorageCheck->IsChecked())
        return 0;
    const int selected = StorageList->GetSelection();
    // Undoes the conversion made when the list was filled: the id was stored as an unsigned number
    // in the item's data pointer.
    return selected == wxNOT_FOUND ? -1 : static_cast<int>(wxPtrToUInt(StorageList->GetClientData(selected)));
}

bool CBasicSearchTab::IsDateEnabled() const
{
    return DateCheck->IsChecked();
}

int CBasicSearchTab::GetDateColumn() const
{
    const int selected = DateField->GetSelection();
    // No selection, index -1, counts as the first column, so the result stays from 0 to 2.
    return selected == 1 || selected == 2 ? selected : 0;
}

DateTime CBasicSearchTab::GetDateFrom() const
{
    return PickedDate(*DateFrom);
}

DateTime CBasicSearchTab::GetDateTo() const
{
    return PickedDate(*DateTo);
}
