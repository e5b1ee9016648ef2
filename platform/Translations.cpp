/*
 * Installs the message catalogues and sets the locale for the interface texts.
 */
#include "platform/Translations.h"

#include "platform/DataFolders.h"

#include <clocale>
#include <wx/translation.h>
#include <wx/uilocale.h>

namespace Translations
{
void Load()
{
    // The folder must be known before the catalogues are added, since adding them searches it.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        wxString::FromUTF8(DataFolders::InstalledDataFolder() + "locale"));
    auto* translations = new wxTranslations;
    // Set takes ownership, so the object is not deleted here.
    wxTranslations::Set(translations);
    translations->SetLanguage(wxLANGUAGE_DEFAULT);
    // The toolkit's own messages; the program's catalogue, added last, is asked first.
    translations->AddStdCatalog();
    translations->AddCatalog("shelvara");
}

void UseUserLocale()
{
    wxUILocale::UseDefault();
    // Must follow UseDefault, which may bring in the user's decimal comma.
    std::setlocale(LC_NUMERIC, "C");
}
}
