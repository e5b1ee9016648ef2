#include "dialogs/FileInfoTab.h"

#include "foundation/FormatSize.h"

#include <wx/intl.h>
#include <wx/sizer.h>

void CFileInfoTab::SetUnitSize(std::int64_t bytes)
{
    Size = FormatSize(bytes);
}

void CFileInfoTab::CreateControls()
{
    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    boxes->Add(CreateValueBox(this, _("Size:"), {{SizeId, wxString(), Size}}), wxSizerFlags(1).Expand());
    boxes->Add(CreateValueBox(this, _("Dates:"),
                              {{DateCreatedId, _("Created:"), DateCreated},
                               {DateModifiedId, _("Modified:"), DateModified},
                               {DateAddedId, _("Added:"), DateAdded}}),
               wxSizerFlags(2).Expand().Border(wxLEFT, 6));
    LayOut(CreatePageHeader(this, IconId, CategoryName, CreateReadOnlyName(NameId)), boxes);
}
