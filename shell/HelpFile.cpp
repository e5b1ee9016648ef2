/*
 * Picks the installed HTML guide that matches the interface language, or the page without a
 * language code when there is no match, and hands it to the default browser as a file URL.
 */
#include "shell/HelpFile.h"

#include "platform/DataFolders.h"

#include <filesystem>
#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/utils.h>

namespace HelpFile
{
std::string PathFor(const wxString& language)
{
    const std::string folder = DataFolders::InstalledDataFolder() + "help/";
    // The region is cut off and the case lowered: "ru_RU" gives "ru". An empty language gives an
    // empty code.
    const std::string code = language.BeforeFirst('_').Lower().utf8_string();
    if (!code.empty())
    {
        const std::string translated = folder + "ShelvaraHelp." + code + ".html";
        if (std::filesystem::is_regular_file(translated))
            return translated;
    }
    return folder + "ShelvaraHelp.html";
}

void Open()
{
    wxTranslations* translations = wxTranslations::Get();
    const wxString language = translations != nullptr ? translations->GetBestTranslation("shelvara") : wxString();
    wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxString::FromUTF8(PathFor(language))));
}
}
