#pragma once

#include "platform/LocalTime.h"

#include <cstdint>
#include <wx/panel.h>
#include <wx/scrolwin.h>

class CShelvaraDoc;
class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxSpinCtrl;
class wxTextCtrl;

/// The "Basic" page of the search dialog: a part of the name and, each behind its own
/// check box, a storage, a size with a relation and a unit, and a day range on one of
/// the three dates. A criterion's controls are usable only while its box is on; the
/// getters read the controls as they are, and give their values whether the box is on
/// or not (the Is...Enabled getters say whether they count). The page scrolls when the
/// dialog is made smaller than it.
class CBasicSearchTab final : public wxScrolled<wxPanel>
{
public:
    enum ControlId
    {
        NameId = 1012,
        StorageCheckId = 1022,
        StorageListId = 1003,
        SizeCheckId = 1014,
        SizeRelationId = 1015,
        SizeId = 1017,
        SizeUnitId = 1016,
        DateCheckId = 1055,
        DateFieldId = 1059,
        BetweenId = 1060,
        DateFromId = 1056,
        AndId = 1058,
        DateToId = 1057,
    };

    /// The largest number the size field takes; a larger one typed is taken as this.
    static constexpr int MaxSizeNumber = 1000000000;

    CBasicSearchTab(wxWindow* parent, CShelvaraDoc& document);

    wxString GetNamePattern() const;
    bool IsSizeEnabled() const;
    char GetSizeRelation() const;
    /// The number of the size field times its unit, in bytes.
    std::int64_t GetSize() const;
    /// The StorageID chosen when "Only in storage:" is on (-1 when none is chosen);
    /// 0 when it is off.
    int GetStorageId() const;
    bool IsDateEnabled() const;
    /// 0 DateAdded, 1 DateCreated, 2 DateModified.
    int GetDateColumn() const;
    DateTime GetDateFrom() const;
    DateTime GetDateTo() const;

private:
    void CreateControls(CShelvaraDoc& document);
    void OnSizeClicked();
    void OnStorageClicked();
    void OnDateClicked();

    wxTextCtrl* Name;
    wxCheckBox* StorageCheck;
    wxChoice* StorageList;
    wxCheckBox* SizeCheck;
    wxChoice* SizeRelation;
    wxSpinCtrl* Size;
    wxChoice* SizeUnit;
    wxCheckBox* DateCheck;
    wxChoice* DateField;
    wxWindow* Between;
    wxDatePickerCtrl* DateFrom;
    wxWindow* And;
    wxDatePickerCtrl* DateTo;
};
