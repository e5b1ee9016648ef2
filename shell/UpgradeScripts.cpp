/*
 * Collects the SQL upgrade scripts of a folder whose version lies above a given one. ReadNewerThan
 * lets ScriptNames filter the listing and sort the accepted names by version, then reads the files
 * in that order, so the caller can run the texts from first to last.
 */
#include "shell/UpgradeScripts.h"

#include "foundation/StdioFileEx.h"
#include "foundation/Version.h"
#include "platform/FolderListing.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace
{
constexpr std::string_view Extension = ".sql";

bool IsDigits(std::string_view text)
{
    // The lambda takes unsigned char because isdigit is undefined for negative values, which bytes
    // above 127 become where char is signed.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

/// "major.minor" in decimal digits and nothing else.
bool IsVersionText(std::string_view text)
{
    // The split is at the first point, so "1.2.3" fails on its second part "2.3", and "1." and
    // ".5" fail on an empty part.
    const size_t point = text.find('.');
    return point != std::string_view::npos && IsDigits(text.substr(0, point)) && IsDigits(text.substr(point + 1));
}

bool HasScriptExtension(std::string_view name)
{
    // Refuses a bare ".sql", and keeps the subtraction below from wrapping round for names shorter
    // than the extension.
    if (name.size() <= Extension.size())
        return false;
    const std::string_view tail = name.substr(name.size() - Extension.size());
    return std::equal(tail.begin(), tail.end(), Extension.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

/// The file names of the scripts above the version, by version; for a version that
/// several names give, the first name in byte order.
std::map<int, std::string> ScriptNames(const std::string& folder, int version)
{
    std::map<int, std::string> names;
    FolderListing listing(folder, true);
    FileEntry entry;
    int error = 0;
    // A name counts whether or not its status could be read.
    while (listing.Next(entry, error) != FolderListing::Step::End)
    {
        const std::string_view name = entry.NativeName;
        if (!HasScriptExtension(name))
            continue;
        const std::string_view versionText = name.substr(0, name.size() - Extension.size());
        if (!IsVersionText(versionText))
            continue;
        const int scriptVersion = ParseVersion(wxString::FromUTF8(versionText.data(), versionText.size()));
        if (scriptVersion <= version)
            continue;
        // emplace leaves an existing entry alone, so the smaller name must be put in by hand:
        // "1.2.SQL" replaces "1.2.sql", as 'S' sorts before 's'. The result therefore doesn't
        // depend on the listing's order.
        auto [found, inserted] = names.emplace(scriptVersion, name);
        if (!inserted && std::string_view(found->second) > name)
            found->second = name;
    }
    return names;
}
}

namespace UpgradeScripts
{
std::vector<wxString> ReadNewerThan(const std::string& folder, int version)
{
    // An empty folder gets no slash, which would turn the names into paths from the root; testing
    // it first also keeps back() off an empty string.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    std::vector<wxString> scripts;
    for (const auto& [scriptVersion, name] : ScriptNames(folder, version))
    {
        CStdioFileEx file;
        if (!file.Open(prefix + name, CStdioFileEx::ModeRead))
            continue;
        wxString script;
        wxString line;
        while (file.ReadString(line))
            script << line << "\r\n";
        scripts.push_back(script);
    }
    return scripts;
}
}
