/*
 * Shows the values of a storage and lets its name and description be edited. The setters fill
 * plain strings first, Create then makes the window and controls from them, and
 * TransferDataFromWindow copies the edits back for the getters. A setter called after Create does
 * not change what is on screen.
 */
#include "dialogs/StorageInfoTab.h"

#include "dialogs/PropertyPage.h"
#include "foundation/FormatSize.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

void CStorageInfoTab::SetDiscs(std::int64_t discs)
{
    Discs = CountText(discs);
}

void CStorageInfoTab::SetFolders(std::int64_t folders)
{
    Folders = CountText(folders);
}

void CStorageInfoTab::SetFiles(std::int64_t files)
{
    Files = CountText(files);
}

void CStorageInfoTab::SetStorageSize(std::int64_t bytes)
{
    Size = FormatSize(bytes);
}

bool CStorageInfoTab::Create(wxWindow* parent)
{
    // On failure both edit pointers stay null, so TransferDataFromWindow must not be called then.
    if (!wxPanel::Create(parent))
        return false;
    // Made before the other controls, which puts it first in the tab order.
    NameEdit = new wxTextCtrl(this, NameId, Name);
    wxSizer* boxes = CreateBoxRow({CreateValueBox(this, _("Contains:"),
                                               {{DiscsId, _("Discs:"), Discs}, {FoldersId, _("Folders:"), Folders},
                                                {FilesId, _("Files:"), Files}}),
                                   CreateValueBox(this, _("Size:"), {{SizeId, wxString(), Size}}),
                                   CreateValueBox(this, _("Added:"), {{DateAddedId, wxString(), DateAdded}})});

    auto* identity = new wxBoxSizer(wxVERTICAL);
    identity->Add(NameEdit, wxSizerFlags().Expand());
    LayOutUnitPage(this, identity, CreateNotesEdit(this, NotesId, Notes, NotesEdit), boxes);
    return true;
}

bool CStorageInfoTab::TransferDataFromWindow()
{
    Name = NameEdit->GetValue();
    Notes = NotesEdit->GetValue();
    return true;
}
