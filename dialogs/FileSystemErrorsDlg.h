#pragma once

#include <wx/dialog.h>

class wxListBox;

/// Reports the file-system errors of the last scan, one sorted line "path - message"
/// each. Making it takes the errors from the error log, so each is reported once.
class CFileSystemErrorsDlg final : public wxDialog
{
public:
    enum ControlId
    {
        ListId = 1137,
    };

    explicit CFileSystemErrorsDlg(wxWindow* parent);

private:
    /// Moves the error log's file-system errors into the list.
    void FillErrorList();

    wxListBox* List;
};
