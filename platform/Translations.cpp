#include "platform/Translations.h"

#include "platform/DataFolders.h"

#include <wx/translation.h>

namespace Translations
{
void Load()
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        wxString::FromUTF8(DataFolders::InstalledDataFolder() + "locale"));
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxLANGUAGE_DEFAULT);
    translations->AddCatalog("shelvara");
}
}
