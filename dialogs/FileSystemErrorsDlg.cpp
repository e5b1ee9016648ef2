/*
 * Lists the file system errors held by the shared error log, one line for each, in a modal dialog
 * with a single OK button. The rows are read once during construction, so errors logged while the
 * dialog is open do not appear.
 */
#include "dialogs/FileSystemErrorsDlg.h"

#include "dialogs/DialogLayout.h"
#include "foundation/ErrorLog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const wxSize ListSize(480, 200);
}

CFileSystemErrorsDlg::CFileSystemErrorsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Errors Report"))
{
    // With wxLB_SORT the lines stand in alphabetical order, by path first, not in the order the
    // errors came.
    List = new wxListBox(this, ListId, wxDefaultPosition, ListSize, 0, nullptr, wxLB_SORT | wxLB_HSCROLL);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY,
                                  _("Some errors have occured during selected path processing. Here is the list of "
                                    "problems:")),
                 wxSizerFlags().Border(wxBOTTOM, 6));
    content->Add(List, wxSizerFlags(1).Expand());
    LayOutDialog(*this, content, {ok});
    FillErrorList();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
    // The close box ends with wxID_CANCEL, unlike the OK button.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
}

void CFileSystemErrorsDlg::FillErrorList()
{
    for (const FileSystemError& error : ErrorLog::Instance().TakeFileSystemErrors())
        List->Append(error.Path + " - " + error.Message);
}
