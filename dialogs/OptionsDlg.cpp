/*
 * Puts four option pages in a notebook and, on OK, gathers three of them into one call to the
 * document. OK runs in a fixed order: check the backup path, apply, then close, so a refused path
 * leaves the dialog open with nothing handed over. The other ways out only end the dialog.
 */
#include "dialogs/OptionsDlg.h"

#include "dialogs/BackupOptionsTab.h"
#include "dialogs/CategoriesOptionsTab.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/DuplicatesOptionsTab.h"
#include "dialogs/GeneralOptionsTab.h"
#include "foundation/SettingsFile.h"
#include "platform/gui/MessageBox.h"
#include "shell/ShelvaraDoc.h"

#include <algorithm>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace
{
/// The room a tab takes beside its caption's text.
constexpr int TabPadding = 40;
}

COptionsDlg::COptionsDlg(CShelvaraDoc& document, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("Options")),
      Document(document)
{
    // The notebook is the parent of the pages and destroys them; the page pointers serve only for
    // reading the controls.
    Notebook = new wxNotebook(this, NotebookId);
    GeneralPage = new CGeneralOptionsTab(Notebook);
    CategoriesPage = new CCategoriesOptionsTab(Notebook, Document);
    DuplicatesPage = new CDuplicatesOptionsTab(Notebook);
    BackupPage = new CBackupOptionsTab(Notebook);
    Notebook->AddPage(GeneralPage, _("General"));
    Notebook->AddPage(CategoriesPage, _("Categories"));
    Notebook->AddPage(DuplicatesPage, _("Duplicates"));
    Notebook->AddPage(BackupPage, _("Backup"));

    // Must follow the AddPage calls, whose captions it measures, and precede the layout, which
    // uses the minimum size it sets.
    FitTabs();

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(Notebook, wxSizerFlags(1).Expand());
    LayOutOkCancelDialog(*this, content);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (!CheckBackupPath())
            return;
        ApplyOptions();
        EndModal(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
}

void COptionsDlg::FitTabs()
{
    // The toolkit scrolls the tabs of a notebook too narrow for them: make room for all.
    int width = 0;
    for (size_t page = 0; page < Notebook->GetPageCount(); ++page)
        width += Notebook->GetTextExtent(Notebook->GetPageText(page)).GetWidth() + TabPadding;
    // Four captions of 60 pixels each ask for 4 * (60 + 40) = 400. The notebook's own best width
    // wins when it is larger, and -1 leaves the height to the layout.
    Notebook->SetMinSize(wxSize(std::max(width, Notebook->GetBestSize().GetWidth()), -1));
}

bool COptionsDlg::CheckBackupPath()
{
    if (SettingsFile::CanHold(BackupPage->GetBackupPath()))
        return true;
    // Brings the Backup page forward, so the user sees the folder in question behind the message.
    Notebook->SetSelection(static_cast<size_t>(Notebook->FindPage(BackupPage)));
    ShowMessageBox(_("The backup folder's name begins or ends with a blank or holds a line break, so it cannot be "
                     "kept in the settings. Choose another folder."),
                   MessageButtons::Ok, MessageIcon::Exclamation, this);
    return false;
}

void COptionsDlg::ApplyOptions()
{
    // The minutes are passed even when autosave is off, with the flag before them saying whether
    // they count. The arguments go by position, and several neighbours are plain booleans that the
    // compiler would let you swap unnoticed.
    Document.ApplyOptions(GeneralPage->GetFileIconsStyle(), GeneralPage->GetUnitsOrder(),
                          GeneralPage->IsAutosaveEnabled(), GeneralPage->GetAutosaveMinutes(),
                          GeneralPage->IsAutosaveAfterUpdate(),
                          DuplicateChecks(DuplicatesPage->IsSerialNumberChecked(), DuplicatesPage->IsSizeChecked(),
                                          DuplicatesPage->IsLabelChecked()),
                          BackupOptions(BackupPage->IsBackupEnabled(), BackupPage->GetBackupFrequency(),
                                        BackupPage->GetBackupPath()));
}
