#pragma once

#include <string>
#include <vector>
#include <wx/string.h>

/// The upgrade scripts installed with the program: files named by the catalogue version
/// they bring, "major.minor.sql" (the extension in any case), each a text of SQL
/// statements that ends by setting the catalogue's version to its own.
namespace UpgradeScripts
{
/// The texts of the scripts in folder whose version is above version, in ascending
/// version order; of two files with the same version the first by name is taken. Other
/// names, and files that cannot be read, are passed over. Each line of a script ends
/// with CR LF in its text.
std::vector<wxString> ReadNewerThan(const std::string& folder, int version);
}
