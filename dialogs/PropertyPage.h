#pragma once

#include <cstdint>
#include <initializer_list>
#include <wx/string.h>

class wxFlexGridSizer;
class wxSizer;
class wxStaticBitmap;
class wxTextCtrl;
class wxWindow;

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
/// The "Description:" caption over the multi-line description edit: Enter breaks the
/// line, long lines scroll sideways.
wxSizer* CreateNotesEdit(wxWindow* page, int id, const wxString& notes, wxTextCtrl*& edit);
/// A read-only text without border or tab stop: it shows the text's start and carries the
/// whole text as its tooltip. Its text can still be selected and copied.
wxTextCtrl* CreateReadOnlyText(wxWindow* page, int id, const wxString& text);
/// The 48 by 48 icon of the category named exactly "Film", "Picture", "Music" or "Data";
/// an empty picture for any other name.
wxStaticBitmap* CreateCategoryIcon(wxWindow* page, int id, const wxString& categoryName);
/// The category's icon beside the rows that name the unit.
wxSizer* CreatePageHeader(wxWindow* page, int iconId, const wxString& categoryName, wxSizer* identity);
/// The "Name:" caption beside the read-only name of a folder or file.
wxSizer* CreateReadOnlyName(wxWindow* page, int id, const wxString& name);
/// Puts the page's content in its margins.
void SetPageContent(wxWindow* page, wxSizer* content);
/// The page of a storage, disc, folder or file: the rows that name the unit over its
/// description, which takes the room left, over the boxes of its values.
void LayOutUnitPage(wxWindow* page, wxSizer* identity, wxSizer* notes, wxSizer* values);

/// A count in full decimal.
wxString CountText(std::int64_t count);
/// "hh:mm:ss" of a number of seconds, each field at least two digits; hours unbounded.
wxString DurationText(int seconds);
