#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

/// The properties page of a disc: its name and description, which the user may edit, its
/// volume label and serial number, counts, size, date added and the icon of its category.
class CDiscInfoTab final : public CItemPage
{
public:
    enum ControlId
    {
        NameId = 1007,
        FoldersId = 1034,
        FilesId = 1035,
        DateAddedId = 1037,
        LabelId = 1041,
        SerialNumberId = 1042,
        IconId = 1046,
        SizeId = 1051,
    };

    CDiscInfoTab() = default;

    void SetDiscLabel(const wxString& label) { Label = label; }
    void SetSerialNumber(const wxString& serialNumber) { SerialNumber = serialNumber; }
    void SetFolders(std::int64_t folders);
    void SetFiles(std::int64_t files);
    void SetUnitSize(std::int64_t bytes);
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }
    /// The category's name, which chooses the icon.
    void SetCategory(const wxString& categoryName) { CategoryName = categoryName; }

private:
    void CreateControls() override;

    wxString Label;
    wxString SerialNumber;
    wxString Folders;
    wxString Files;
    wxString Size;
    wxString DateAdded;
    wxString CategoryName;
};
