#pragma once

#include <wx/string.h>

class wxWindow;

/// The file dialogs of catalogue files. Both offer the filter "Database Files (*.db3)"
/// first and "All files (*.*)" second.
namespace CatalogueFileDialogs
{
/// Asks for an existing file to open; empty when the user cancels.
wxString AskFileToOpen(wxWindow* parent);

/// Asks for the file to save the catalogue into, starting from its current file (empty:
/// from the name "Untitled.db3") and confirming the replacement of an existing file; a
/// name without an extension gets ".db3". Empty when the user cancels.
wxString AskFileToSave(wxWindow* parent, const wxString& currentPath);
}
