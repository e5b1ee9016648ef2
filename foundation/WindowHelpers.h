#pragma once

class CHyperLink;
class wxListCtrl;
class wxTextCtrl;
class wxWindow;

/// Does what the Delete key does in an edit: deletes the selection, or else the character
/// after the caret, which stays where it was.
void DeleteInEdit(wxTextCtrl& edit);

/// The window's text (an edit's value, any other window's label) read as a decimal
/// integer: leading white space, an optional sign and the digits up to the first other
/// character; 0 when there are no digits; kept within the range of int.
int GetWindowInt(const wxWindow& window);

/// The relation of a relation combo box's selected index: 0 '<', 1 '=', 2 '>', and '<'
/// for any other index, none selected (-1) included.
char GetRelationChar(int index);

/// The index of the last selected row of the list; -1 when no row is selected.
long GetLastSelectedItem(const wxListCtrl& list);

/// Attaches the link to the dialog's link control of that id, with the address kept for
/// the id (empty when it has none).
void AttachHyperLink(wxWindow* dialog, CHyperLink& link, int id);
