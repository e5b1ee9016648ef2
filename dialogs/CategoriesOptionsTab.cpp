#include "dialogs/CategoriesOptionsTab.h"

#include "SqliteWrapper.h"
#include "dialogs/OptionsPage.h"
#include "dialogs/PropertyPage.h"
#include "foundation/WindowHelpers.h"
#include "platform/gui/MessageBox.h"
#include "shell/ShelvaraDoc.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace
{
constexpr int ColumnWidth = 250;

wxListCtrl* CreateList(wxWindow* parent, int id, const wxString& header, const wxSize& size)
{
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, size,
                                wxLC_REPORT | wxLC_EDIT_LABELS | wxLC_SINGLE_SEL | wxBORDER_THEME);
    // The same English header in every language.
    list->AppendColumn(header, wxLIST_FORMAT_LEFT, ColumnWidth);
    return list;
}

wxSizer* ButtonRow(wxButton* add, wxButton* remove)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(add);
    row->Add(remove, wxSizerFlags().Border(wxLEFT, OptionsPage::ItemGap));
    return row;
}

/// When text starts with the prefix: rest is what follows it, without its leading blanks.
bool DropPrefix(const wxString& text, const wxString& prefix, wxString& rest)
{
    wxString after;
    if (!text.StartsWith(prefix, &after))
        return false;
    rest = after.Trim(false);
    return true;
}
}

CCategoriesOptionsTab::CCategoriesOptionsTab(wxWindow* parent, CShelvaraDoc& document)
    : wxPanel(parent),
      Document(document)
{
    Categories = CreateList(this, CategoriesId, "Categories", ConvertDialogToPixels(wxSize(165, 62)));
    Extensions = CreateList(this, ExtensionsId, "File extensions", ConvertDialogToPixels(wxSize(165, 49)));
    AddCategory = new wxButton(this, AddCategoryId, _("Add"));
    RemoveCategory = new wxButton(this, RemoveCategoryId, _("Remove"));
    AddExtension = new wxButton(this, AddExtensionId, _("Add"));
    RemoveExtension = new wxButton(this, RemoveExtensionId, _("Remove"));
    // Nothing is selected at first, so only adding a category is possible. ShowSelectedCategory
    // and the selection handlers enable the rest.
    RemoveCategory->Disable();
    AddExtension->Disable();
    RemoveExtension->Disable();

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(Categories, wxSizerFlags(3).Expand());
    content->Add(ButtonRow(AddCategory, RemoveCategory), wxSizerFlags().Border(wxTOP | wxBOTTOM, OptionsPage::ItemGap));
    content->Add(Extensions, wxSizerFlags(2).Expand());
    content->Add(ButtonRow(AddExtension, RemoveExtension), wxSizerFlags().Border(wxTOP, OptionsPage::ItemGap));
    SetPageContent(this, content);

    BindEvents();
    FillCategories();
}

void CCategoriesOptionsTab::BindEvents()
{
    AddCategory->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddCategory(); });
    RemoveCategory->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveCategory(); });
    AddExtension->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddExtension(); });
    RemoveExtension->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveExtension(); });
    // While a new row is being named, a change of selection is ignored, because that row has no
    // category behind it yet.
    const auto categoryChanged = [this](wxListEvent&) {
        if (!AddingCategory)
            ShowSelectedCategory();
    };
    Categories->Bind(wxEVT_LIST_ITEM_SELECTED, categoryChanged);
    // Losing the selection is handled too, so that the extensions of a category no longer selected
    // do not stay on view.
    Categories->Bind(wxEVT_LIST_ITEM_DESELECTED, categoryChanged);
    Extensions->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) {
        if (!AddingExtension)
            RemoveExtension->Enable();
    });
    // Only a new row is named: the text of an existing row stays as it is.
    Categories->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& event) {
        if (!AddingCategory)
            event.Veto();
    });
    Extensions->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& event) {
        if (!AddingExtension)
            event.Veto();
    });
    Categories->Bind(wxEVT_LIST_END_LABEL_EDIT, &CCategoriesOptionsTab::OnEndCategoryEdit, this);
    Extensions->Bind(wxEVT_LIST_END_LABEL_EDIT, &CCategoriesOptionsTab::OnEndExtensionEdit, this);
    // The hook sees keys before the focused control does, which lets Enter and Escape end an edit
    // without reaching the dialog's buttons.
    Bind(wxEVT_CHAR_HOOK, &CCategoriesOptionsTab::OnCharHook, this);
}

wxString CCategoriesOptionsTab::NormalizeExtension(const wxString& typed)
{
    wxString extension = typed;
    extension.Trim(true).Trim(false);
    // The blanks after the wildcard and the dot go with them.
    if (wxString rest; DropPrefix(extension, "*", rest) && DropPrefix(rest, ".", rest))
        extension = rest;
    else
        DropPrefix(extension, ".", extension);
    if (extension.empty() || extension.find_first_of("./") != wxString::npos)
        return wxString();
    // Without a dot the whole text is the extension, lowered as the catalogue lowers it.
    return FileExtensionOf(extension);
}

void CCategoriesOptionsTab::ClearList(wxListCtrl& list)
{
    // The list keeps an edit going over rows that are gone: cancel a name being typed first.
    if (list.GetEditControl() != nullptr)
        list.EndEditLabel(true);
    list.DeleteAllItems();
}

// Replaces the rows and the copy in CategoriesShown together, so the two agree. The item data
// carries the id, through which a row leads back to its category. The extension list is not
// touched: callers follow with ShowSelectedCategory where the selection has changed.
void CCategoriesOptionsTab::FillCategories()
{
    ClearList(*Categories);
    CategoriesShown = Document.GetCategories();
    long row = 0;
    for (const auto& [id, category] : CategoriesShown)
    {
        Categories->InsertItem(row, category.Name);
        Categories->SetItemData(row, id);
        ++row;
    }
}

int CCategoriesOptionsTab::SelectedCategoryId() const
{
    const long row = GetLastSelectedItem(*Categories);
    // 0 stands for no category; the callers test for it before they use the id.
    return row == -1 ? 0 : static_cast<int>(Categories->GetItemData(row));
}

void CCategoriesOptionsTab::ShowSelectedCategory()
{
    ClearList(*Extensions);
    // Remembers whose extensions the list holds, so that a deferred ExtensionAdded can tell
    // whether its row is still there.
    ShownCategoryId = SelectedCategoryId();
    const bool isDefault = ShownCategoryId == Document.GetDefaultCategoryId();
    // The default category owns every extension that no other category claims: it lists none.
    if (ShownCategoryId != 0 && !isDefault)
    {
        for (const wxString& extension : Document.GetCategoryExtensions(ShownCategoryId))
            Extensions->InsertItem(Extensions->GetItemCount(), extension);
    }
    // Id 0 is not found, which keeps the button off when nothing is selected. Of the categories
    // found, only custom ones can be removed.
    const auto category = CategoriesShown.find(ShownCategoryId);
    AddExtension->Enable(ShownCategoryId != 0 && !isDefault);
    RemoveExtension->Disable();
    RemoveCategory->Enable(category != CategoriesShown.end() && category->second.IsCustom);
}

// The caller has to set its Adding flag first: EditLabel raises the begin-edit event during the
// call, and that handler vetoes the edit while the flag is off. If no edit control comes up, the
// empty row is taken away again and the caller clears its flag.
bool CCategoriesOptionsTab::StartNewRow(wxListCtrl& list)
{
    list.SetFocus();
    const long index = list.InsertItem(list.GetItemCount(), wxString());
    if (list.EditLabel(index) != nullptr)
        return true;
    DeleteNewRow(list, index);
    return false;
}

bool CCategoriesOptionsTab::IsNewRow(const wxListCtrl& list, long index)
{
    // The index may be out of date when a deferred call arrives. After a refill to 3 rows, index 3
    // fails the first test, and index 2 has a text and fails the second, so no stored row is taken
    // for a new one.
    return index < list.GetItemCount() && list.GetItemText(index).empty();
}

void CCategoriesOptionsTab::DeleteNewRow(wxListCtrl& list, long index)
{
    if (IsNewRow(list, index))
        list.DeleteItem(index);
}

void CCategoriesOptionsTab::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    for (wxListCtrl* list : {Categories, Extensions})
    {
        if (list->GetEditControl() != nullptr && (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER))
        {
            // Escape cancels and both Enter keys accept. Returning without Skip consumes the key;
            // otherwise it could also close the dialog.
            list->EndEditLabel(key == WXK_ESCAPE);
            return;
        }
    }
    event.Skip();
}

void CCategoriesOptionsTab::OnAddCategory()
{
    if (AddingCategory)
        return;
    // Set before the row is inserted, so that the events raised by the insertion and by the start
    // of the edit already see it.
    AddingCategory = true;
    if (!StartNewRow(*Categories))
        AddingCategory = false;
}

void CCategoriesOptionsTab::OnEndCategoryEdit(wxListEvent& event)
{
    // A vetoed edit that ended because the focus moved brings a second, cancelled event.
    if (!AddingCategory)
        return;
    // Cleared before anything else, so that a further end event for the same edit returns at the
    // test above.
    AddingCategory = false;
    event.Veto();  // the rows are rebuilt from the catalogue
    const long index = event.GetIndex();
    const wxString name = event.GetLabel();
    if (event.IsEditCancelled() || name.empty())
    {
        // Deleting is put off until the event is over, because the list is still finishing the
        // edit of this very row.
        CallAfter([this, index] { DeleteNewRow(*Categories, index); });
        return;
    }
    // The category is stored right away and only the list waits. The lambda captures copies, since
    // the event is gone by the time it runs.
    const AddAnswer answer = Document.AddCategory(name);
    CallAfter([this, answer, index, name] { CategoryAdded(answer, index, name); });
}

void CCategoriesOptionsTab::CategoryAdded(AddAnswer answer, long index, const wxString& name)
{
    if (answer == AddAnswer::Added)
    {
        FillCategories();
        // The new category has the highest id: the last row.
        Categories->SetItemState(Categories->GetItemCount() - 1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        ShowSelectedCategory();
        return;
    }
    // The row goes before the message appears, so no blank line stands behind the box. An answer
    // other than Added or Taken removes it without a message.
    DeleteNewRow(*Categories, index);
    if (answer == AddAnswer::Taken)
        ShowMessageBox(wxString::Format(_("Category %s already exists"), name), MessageButtons::Ok, MessageIcon::Error,
                       this);
}

void CCategoriesOptionsTab::OnRemoveCategory()
{
    const int categoryId = SelectedCategoryId();
    if (categoryId == 0)
        return;
    if (ShowMessageBox(_("Would you really like to delete this category?"), MessageButtons::YesNo,
                       MessageIcon::Question, this) != MessageAnswer::Yes)
        return;
    Document.DeleteCategory(categoryId);
    // The refill drops the selection, so the call after it empties the extension list and disables
    // the buttons that need a category.
    FillCategories();
    ShowSelectedCategory();
}

void CCategoriesOptionsTab::OnAddExtension()
{
    if (AddingExtension || SelectedCategoryId() == 0)
        return;
    AddingExtension = true;
    if (!StartNewRow(*Extensions))
        AddingExtension = false;
}

void CCategoriesOptionsTab::OnEndExtensionEdit(wxListEvent& event)
{
    if (!AddingExtension)
        return;
    AddingExtension = false;
    event.Veto();  // the row shows the extension as stored, once it is added
    const long index = event.GetIndex();
    // A cancelled edit and a text that is no extension both become empty and take the same way out
    // below.
    const wxString extension = event.IsEditCancelled() ? wxString() : NormalizeExtension(event.GetLabel());
    // The category is read when the edit ends and is then passed along, so the deferred call keeps
    // to it even if the selection changes in between.
    const int categoryId = SelectedCategoryId();
    if (extension.empty() || categoryId == 0)
    {
        CallAfter([this, index] { DeleteNewRow(*Extensions, index); });
        return;
    }
    const AddAnswer answer = Document.AddExtension(extension, categoryId);
    CallAfter([this, answer, index, extension, categoryId] { ExtensionAdded(answer, index, extension, categoryId); });
}

void CCategoriesOptionsTab::ExtensionAdded(AddAnswer answer, long index, const wxString& extension, int categoryId)
{
    // The list may show another category by now; the row is touched only when it does not.
    const bool rowShown = ShownCategoryId == categoryId;
    if (answer != AddAnswer::Added)
    {
        if (rowShown)
            DeleteNewRow(*Extensions, index);
        if (answer == AddAnswer::Taken)
            ShowMessageBox(wxString::Format(_("Extension %s is already associated with category %s"), extension,
                                            Document.GetExtensionCategoryName(extension)),
                           MessageButtons::Ok, MessageIcon::Error, this);
        return;
    }
    // The stored form replaces what was typed: "*.TXT" is shown as "txt". If the list was rebuilt
    // meanwhile, the row is left alone.
    if (rowShown && IsNewRow(*Extensions, index))
        Extensions->SetItemText(index, extension);
    // The extension is already stored here; the answer decides only about files in the catalogue.
    // No is the default, so a hasty Enter leaves their categories as they are.
    if (ShowMessageBox(_("Would you like to change category for all files with the same extension?"),
                       MessageButtons::YesNoDefaultNo, MessageIcon::Question, this) == MessageAnswer::Yes)
        Document.SetFilesCategoryByExtension(extension, categoryId);
}

void CCategoriesOptionsTab::OnRemoveExtension()
{
    // The category's row is needed as well: its name goes into the second question and its id into
    // the reset.
    const long row = GetLastSelectedItem(*Extensions);
    const long categoryRow = GetLastSelectedItem(*Categories);
    if (row == -1 || categoryRow == -1)
        return;
    if (ShowMessageBox(_("Would you really like to delete this extension?"), MessageButtons::YesNo,
                       MessageIcon::Question, this) != MessageAnswer::Yes)
        return;
    // Text and id are taken before the row is deleted, since both are needed after that.
    const wxString extension = Extensions->GetItemText(row);
    const int categoryId = static_cast<int>(Categories->GetItemData(categoryRow));
    Document.DeleteExtension(extension);
    Extensions->DeleteItem(row);
    // Asked after the extension is gone, so answering No keeps the removal and leaves only the
    // existing files in their category.
    if (ShowMessageBox(wxString::Format(_("Would you like to cancel association of existing *.%s files with %s "
                                          "category?"),
                                        extension, Categories->GetItemText(categoryRow)),
                       MessageButtons::YesNo, MessageIcon::Question, this) == MessageAnswer::Yes)
        Document.ResetFilesCategoryByExtension(extension, categoryId);
}
