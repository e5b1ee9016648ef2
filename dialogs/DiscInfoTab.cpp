/*
 * Keeps every value as display text until Create copies it into controls, so a setter called later
 * does not change what the page shows. Numbers are formatted on the way in. TransferDataFromWindow
 * copies the two editable fields back, and the getters return the old texts until it has run.
 */
#include "dialogs/DiscInfoTab.h"

#include "dialogs/PropertyPage.h"
#include "foundation/FormatSize.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

void CDiscInfoTab::SetFolders(std::int64_t folders)
{
    Folders = CountText(folders);
}

void CDiscInfoTab::SetFiles(std::int64_t files)
{
    Files = CountText(files);
}

void CDiscInfoTab::SetUnitSize(std::int64_t bytes)
{
    Size = FormatSize(bytes);
}

bool CDiscInfoTab::Create(wxWindow* parent)
{
    if (!wxPanel::Create(parent))
        return false;
    NameEdit = new wxTextCtrl(this, NameId, Name);
    wxFlexGridSizer* identity =
        CreateValueRows(this, {{LabelId, _("Label:"), Label}, {SerialNumberId, _("Serial Number:"), SerialNumber}});
    // The caption and the edit go in as cells 0 and 1, which puts the name ahead of the label and
    // serial number.
    identity->Insert(0, new wxStaticText(this, wxID_ANY, _("Name:")), wxSizerFlags().CentreVertical());
    identity->Insert(1, NameEdit, wxSizerFlags().Expand());
    wxSizer* header = CreatePageHeader(this, IconId, CategoryName, identity);

    wxSizer* boxes = CreateBoxRow({CreateValueBox(this, _("Contains:"), {{FoldersId, _("Folders:"), Folders}, {FilesId, _("Files:"), Files}}),
                                   CreateValueBox(this, _("Size:"), {{SizeId, wxString(), Size}}),
                                   CreateValueBox(this, _("Added:"), {{DateAddedId, wxString(), DateAdded}})});

    LayOutUnitPage(this, header, CreateNotesEdit(this, NotesId, Notes, NotesEdit), boxes);
    return true;
}

bool CDiscInfoTab::TransferDataFromWindow()
{
    // Needs a successful Create, as the edit pointers are null before it.
    Name = NameEdit->GetValue();
    Notes = NotesEdit->GetValue();
    return true;
}
