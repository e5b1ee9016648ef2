#pragma once

#include <initializer_list>

class wxButton;
class wxDialog;
class wxSizer;

/// Lays out a dialog the way the desktop expects: the content over a row of buttons in
/// the desktop's own order, with the usual margins; sizes the dialog to fit and centres it
/// on its parent.
void LayOutDialog(wxDialog& dialog, wxSizer* content, std::initializer_list<wxButton*> buttons);

/// LayOutDialog with the usual OK (the default button) and Cancel; gives the OK button.
wxButton* LayOutOkCancelDialog(wxDialog& dialog, wxSizer* content);
