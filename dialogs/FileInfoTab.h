#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

/// The properties page of a file: its name, read-only with the whole name as tooltip,
/// its description, which the user may edit, its size, dates and the icon of its
/// category.
class CFileInfoTab final : public CItemPage
{
public:
    enum ControlId
    {
        DateAddedId = 1037,
        NameId = 1039,
        DateCreatedId = 1043,
        DateModifiedId = 1044,
        IconId = 1046,
        SizeId = 1052,
    };

    CFileInfoTab() = default;

    void SetUnitSize(std::int64_t bytes);
    void SetDateCreated(const wxString& dateCreated) { DateCreated = dateCreated; }
    void SetDateModified(const wxString& dateModified) { DateModified = dateModified; }
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }
    /// The category's name, which chooses the icon.
    void SetCategory(const wxString& categoryName) { CategoryName = categoryName; }

private:
    void CreateControls() override;

    wxString Size;
    wxString DateCreated;
    wxString DateModified;
    wxString DateAdded;
    wxString CategoryName;
};
