/*
 * Turns the counts and size of a storage into display text in the setters; CreateControls passes
 * those texts on when it builds the page, so they must be set before it runs.
 */
#include "dialogs/StorageInfoTab.h"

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
    // In English, 1536 bytes is kept as "1.50 KB".
    Size = FormatSize(bytes);
}

void CStorageInfoTab::CreateControls()
{
    auto* identity = new wxBoxSizer(wxVERTICAL);
    identity->Add(CreateNameEdit(NameId), wxSizerFlags().Expand());
    LayOut(identity,
           CreateContentBoxes(
               this,
               {{DiscsId, _("Discs:"), Discs}, {FoldersId, _("Folders:"), Folders}, {FilesId, _("Files:"), Files}},
               {SizeId, wxString(), Size}, {DateAddedId, wxString(), DateAdded}));
}
