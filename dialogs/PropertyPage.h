#pragma once

#include <cstdint>
#include <initializer_list>
#include <wx/panel.h>
#include <wx/string.h>

class wxFlexGridSizer;
class wxSizer;
class wxStaticBitmap;
class wxTextCtrl;
class wxWindow;

/// A page of the properties dialog. Its texts are set before its window exists; Create
/// makes the window in the dialog's notebook and builds the controls from them.
class CPropertyPage : public wxPanel
{
public:
    bool Create(wxWindow* parent);

protected:
    CPropertyPage() = default;

private:
    /// Builds the page's controls from its texts.
    virtual void CreateControls() = 0;
};

/// The first page, that of a storage or a unit: its name and its description, which the
/// user may edit, over the values of its kind. The name can be edited where the page
/// makes it with CreateNameEdit.
class CItemPage : public CPropertyPage
{
public:
    enum ControlId
    {
        NotesId = 1033,
    };

    void SetItemName(const wxString& name) { Name = name; }
    void SetNotes(const wxString& notes) { Notes = notes; }

    /// Reads the edited description back, and the name where it can be edited.
    bool TransferDataFromWindow() override;
    wxString GetItemName() const { return Name; }
    wxString GetNotes() const { return Notes; }

protected:
    /// The name in an edit the user may change.
    wxTextCtrl* CreateNameEdit(int id);
    /// The "Name:" caption beside the read-only name.
    wxSizer* CreateReadOnlyName(int id);
    /// Lays the page out: the rows that name the item over its description, which takes
    /// the room left, over the boxes of its values.
    void LayOut(wxSizer* identity, wxSizer* values);

private:
    wxString Name;
    wxString Notes;
    wxTextCtrl* NameEdit = nullptr;
    wxTextCtrl* NotesEdit = nullptr;
};

// The pieces that the pages of the properties dialog share. Every value is shown exactly
// as it was given (an "&" included), and every page lays its pieces out with these.

/// A stored value shown in a static text: its window id and text.
struct PageValue
{
    int Id;
    wxString Caption;  ///< the caption before the value, e.g. "Folders:"
    const wxString& Text;
};

/// How a value is shown.
enum class ValueStyle
{
    Text,      ///< a static text
    Copyable,  ///< a read-only text without border or tab stop, whose text can be copied
};

/// A grid of caption and value rows, the values windows of the ids.
wxFlexGridSizer* CreateValueRows(wxWindow* page, std::initializer_list<PageValue> rows,
                                 ValueStyle style = ValueStyle::Text);
/// A titled box around the rows.
wxSizer* CreateValueBox(wxWindow* page, const wxString& title, std::initializer_list<PageValue> rows,
                        ValueStyle style = ValueStyle::Text);
/// The boxes side by side, all as wide as the widest.
wxSizer* CreateBoxRow(std::initializer_list<wxSizer*> boxes);
/// The boxes of a storage's, disc's or folder's values side by side: "Contains:" with the
/// counts, "Size:" and "Added:".
wxSizer* CreateContentBoxes(wxWindow* page, std::initializer_list<PageValue> counts, const PageValue& size,
                            const PageValue& dateAdded);
/// A read-only text without border or tab stop: it shows the text's start and carries the
/// whole text as its tooltip. Its text can still be selected and copied.
wxTextCtrl* CreateReadOnlyText(wxWindow* page, int id, const wxString& text);
/// The 48 by 48 icon of the category named exactly "Film", "Picture", "Music" or "Data";
/// an empty picture for any other name.
wxStaticBitmap* CreateCategoryIcon(wxWindow* page, int id, const wxString& categoryName);
/// The category's icon beside the rows that name the unit.
wxSizer* CreatePageHeader(wxWindow* page, int iconId, const wxString& categoryName, wxSizer* identity);
/// Puts the page's content in its margins.
void SetPageContent(wxWindow* page, wxSizer* content);

/// A count in full decimal.
wxString CountText(std::int64_t count);
/// "hh:mm:ss" of a number of seconds, each field at least two digits; hours unbounded.
wxString DurationText(std::int64_t seconds);
