#pragma once

#include "dialogs/PropertyPage.h"

#include <cstdint>

/// The properties page of a storage: its name and description, which the user may edit,
/// and its counts, size and date added.
class CStorageInfoTab final : public CItemPage
{
public:
    enum ControlId
    {
        NameId = 1007,
        FoldersId = 1034,
        FilesId = 1035,
        DateAddedId = 1037,
        DiscsId = 1038,
        SizeId = 1054,
    };

    CStorageInfoTab() = default;

    void SetDiscs(std::int64_t discs);
    void SetFolders(std::int64_t folders);
    void SetFiles(std::int64_t files);
    void SetStorageSize(std::int64_t bytes);
    void SetDateAdded(const wxString& dateAdded) { DateAdded = dateAdded; }

private:
    void CreateControls() override;

    wxString Discs;
    wxString Folders;
    wxString Files;
    wxString Size;
    wxString DateAdded;
};
