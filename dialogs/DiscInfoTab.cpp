#include "dialogs/DiscInfoTab.h"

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

void CDiscInfoTab::CreateControls()
{
    wxFlexGridSizer* identity =
        CreateValueRows(this, {{LabelId, _("Label:"), Label}, {SerialNumberId, _("Serial Number:"), SerialNumber}});
    identity->Insert(0, new wxStaticText(this, wxID_ANY, _("Name:")), wxSizerFlags().CentreVertical());
    identity->Insert(1, CreateNameEdit(NameId), wxSizerFlags().Expand());
    LayOut(CreatePageHeader(this, IconId, CategoryName, identity),
           CreateContentBoxes(this, {{FoldersId, _("Folders:"), Folders}, {FilesId, _("Files:"), Files}},
                              {SizeId, wxString(), Size}, {DateAddedId, wxString(), DateAdded}));
}
