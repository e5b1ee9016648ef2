#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

/// The properties page of a folder: its name, read-only with the whole name as tooltip,
/// its description, which the user may edit, its counts, size, date added and the icon of
/// its category.
class CFolderInfoTab final : public CItemPage
{
public:
    enum ControlId
    {
        FoldersId = 1034,
        FilesId = 1035,
        DateAddedId = 1037,
        NameId = 1039,
        IconId = 1046,
        SizeId = 1053,
    };

    CFolderInfoTab() = default;

    void SetFolders(std::int64_t folders);
    void SetFiles(std::int64_t files);
    void SetUnitSize(std::int64_t bytes);
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }
    /// The category's name, which chooses the icon.
    void SetCategory(const wxString& categoryName) { CategoryName = categoryName; }

private:
    void CreateControls() override;

    wxString Folders;
    wxString Files;
    wxString Size;
    wxString DateAdded;
    wxString CategoryName;
};
