#pragma once

#include "CatalogueRecords.h"

#include <wx/panel.h>

class CShelvaraDoc;
enum class AddAnswer;
class wxButton;
class wxListCtrl;
class wxListEvent;

/// The "Categories" page of the options dialog: the catalogue's categories and the file
/// extensions of the one selected. The user adds and removes custom categories and the
/// extensions of a category, naming a new one in a new empty row; the text of an existing
/// row cannot be edited. Every change goes to the catalogue at once, so the dialog's
/// Cancel does not undo it.
class CCategoriesOptionsTab final : public wxPanel
{
public:
    enum ControlId
    {
        CategoriesId = 1045,
        ExtensionsId = 1047,
        AddExtensionId = 1048,
        RemoveExtensionId = 1049,
        AddCategoryId = 1071,
        RemoveCategoryId = 1072,
    };

    CCategoriesOptionsTab(wxWindow* parent, CShelvaraDoc& document);

    /// The extension as the catalogue stores it: the blanks around it and a leading "*."
    /// or "." dropped, with the blanks beside the wildcard and the dot; ASCII letters in
    /// lower case. Empty when nothing is left or when what is left still holds a dot or a
    /// slash.
    static wxString NormalizeExtension(const wxString& typed);

private:
    void BindEvents();
    /// Deletes every row, a new one being named included.
    static void ClearList(wxListCtrl& list);
    void FillCategories();
    /// The extensions and buttons for the category selected, or none when no row is.
    void ShowSelectedCategory();
    /// The CategoryID of the selected row; 0 when none is selected.
    int SelectedCategoryId() const;
    /// Appends an empty row and starts editing it; false when the edit did not start.
    static bool StartNewRow(wxListCtrl& list);
    /// The row is there and still the empty new row that an edit named.
    static bool IsNewRow(const wxListCtrl& list, long index);
    /// Deletes the row named by a finished edit, when it is still the empty new row.
    static void DeleteNewRow(wxListCtrl& list, long index);
    /// Enter ends and Escape cancels the name being typed, rather than pressing the
    /// dialog's buttons.
    void OnCharHook(wxKeyEvent& event);

    void OnAddCategory();
    void OnRemoveCategory();
    void OnAddExtension();
    void OnRemoveExtension();
    void OnEndCategoryEdit(wxListEvent& event);
    void OnEndExtensionEdit(wxListEvent& event);
    /// After the list's edit has ended: the rows and the messages of a new category.
    void CategoryAdded(AddAnswer answer, long index, const wxString& name);
    void ExtensionAdded(AddAnswer answer, long index, const wxString& extension, int categoryId);

    CShelvaraDoc& Document;
    wxListCtrl* Categories;
    wxListCtrl* Extensions;
    wxButton* AddCategory;
    wxButton* RemoveCategory;
    wxButton* AddExtension;
    wxButton* RemoveExtension;
    /// A new row of that list is being named.
    bool AddingCategory = false;
    bool AddingExtension = false;
    /// The category whose extensions the list shows; 0 for none.
    int ShownCategoryId = 0;
    /// The categories as the list was last filled.
    CategoryMap CategoriesShown;
};
