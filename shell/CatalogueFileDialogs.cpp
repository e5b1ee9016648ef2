/*
 * Shows the modal dialogs that ask for a catalogue file and gives back the chosen path, or an
 * empty string after a cancel.
 */
#include "shell/CatalogueFileDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace
{
// Kept English in every language, as the file type's name.
wxString Filter()
{
    return "Database Files (*.db3)|*.db3|All files (*.*)|*";
}
}

namespace CatalogueFileDialogs
{
wxString AskFileToOpen(wxWindow* parent)
{
    wxFileDialog dialog(parent, _("Open"), wxString(), wxString(), Filter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxString AskFileToSave(wxWindow* parent, const wxString& currentPath)
{
    // Splits the path for the dialog: "/data/films.db3" gives the start folder "/data" and the
    // proposed name "films.db3", while the untitled name gives no folder.
    const wxFileName current(currentPath.empty() ? _("Untitled") + ".db3" : currentPath);
    wxFileDialog dialog(parent, _("Save As"), current.GetPath(), current.GetFullName(), Filter(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
        return wxString();
    wxFileName file(dialog.GetPath());
    // Any extension is kept: "films.old" stays as it is, and only a bare "films" becomes
    // "films.db3".
    if (!file.HasExt())
        file.SetExt("db3");
    return file.GetFullPath();
}
}
