/*
 * Holds a folder's properties as ready texts, with counts and size formatted on the way in, and
 * builds the page from them. The setters come first, then Create; GetNotes gives an edited
 * description only after TransferDataFromWindow.
 */
#include "dialogs/FolderInfoTab.h"

#include "dialogs/PropertyPage.h"
#include "foundation/FormatSize.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

void CFolderInfoTab::SetFolders(std::int64_t folders)
{
    Folders = CountText(folders);
}

void CFolderInfoTab::SetFiles(std::int64_t files)
{
    Files = CountText(files);
}

void CFolderInfoTab::SetUnitSize(std::int64_t bytes)
{
    Size = FormatSize(bytes);
}

bool CFolderInfoTab::Create(wxWindow* parent)
{
    if (!wxPanel::Create(parent))
        return false;
    wxSizer* boxes = CreateBoxRow({CreateValueBox(this, _("Contains:"), {{FoldersId, _("Folders:"), Folders}, {FilesId, _("Files:"), Files}}),
                                   CreateValueBox(this, _("Size:"), {{SizeId, wxString(), Size}}),
                                   CreateValueBox(this, _("Added:"), {{DateAddedId, wxString(), DateAdded}})});

    // CreateNotesEdit also fills in NotesEdit, which is null until then, so TransferDataFromWindow
    // may be called only after Create has succeeded.
    LayOutUnitPage(this, CreatePageHeader(this, IconId, CategoryName, CreateReadOnlyName(this, NameId, Name)),
                   CreateNotesEdit(this, NotesId, Notes, NotesEdit), boxes);
    return true;
}

bool CFolderInfoTab::TransferDataFromWindow()
{
    Notes = NotesEdit->GetValue();
    return true;
}
