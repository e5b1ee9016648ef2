#include "dialogs/FolderInfoTab.h"

#include "foundation/FormatSize.h"

#include <wx/intl.h>
#include <wx/sizer.h>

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

void CFolderInfoTab::CreateControls()
{
    LayOut(CreatePageHeader(this, IconId, CategoryName, CreateReadOnlyName(NameId)),
           CreateContentBoxes(this, {{FoldersId, _("Folders:"), Folders}, {FilesId, _("Files:"), Files}},
                              {SizeId, wxString(), Size}, {DateAddedId, wxString(), DateAdded}));
}
