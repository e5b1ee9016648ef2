/*
 * Collects display texts first and builds the controls from them in Create, so later setter calls
 * do not reach the screen. Only the notes travel back from the window.
 */
#include "dialogs/FileInfoTab.h"

#include "dialogs/PropertyPage.h"
#include "foundation/FormatSize.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

void CFileInfoTab::SetUnitSize(std::int64_t bytes)
{
    Size = FormatSize(bytes);
}

bool CFileInfoTab::Create(wxWindow* parent)
{
    if (!wxPanel::Create(parent))
        return false;
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(CreateValueBox(this, _("Size:"), {{SizeId, wxString(), Size}}), wxSizerFlags(1).Expand());
    // The dates get two shares of the width to the size's one, about 200 of 300 pixels.
    boxes->Add(CreateValueBox(this, _("Dates:"),
                              {{DateCreatedId, _("Created:"), DateCreated},
                               {DateModifiedId, _("Modified:"), DateModified},
                               {DateAddedId, _("Added:"), DateAdded}}),
               wxSizerFlags(2).Expand().Border(wxLEFT, 6));

    LayOutUnitPage(this, CreatePageHeader(this, IconId, CategoryName, CreateReadOnlyName(this, NameId, Name)),
                   CreateNotesEdit(this, NotesId, Notes, NotesEdit), boxes);
    return true;
}

bool CFileInfoTab::TransferDataFromWindow()
{
    // NotesEdit is null until Create has built the page.
    Notes = NotesEdit->GetValue();
    return true;
}
