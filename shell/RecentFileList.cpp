/*
 * Wraps a wxFileHistory and mirrors it into a menu as items with consecutive ids from
 * ID_FILE_MRU_FILE1. Load, Add and Remove change the list and then rebuild those items through
 * UpdateMenu, while the settings file is written only by Save. The disabled placeholder has the
 * first entry's id, so the place in the menu is found the same way whether the list is empty or
 * not.
 */
#include "shell/RecentFileList.h"

#include "platform/DataFolders.h"
#include "shell/CommandIds.h"

#include <memory>
#include <wx/fileconf.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace
{
constexpr char Group[] = "/Recent File List";

std::unique_ptr<wxFileConfig> OpenSettings()
{
    auto settings =
        std::make_unique<wxFileConfig>("Shelvara", "Quillon", wxString::FromUTF8(RecentFileList::SettingsFilePath()),
                                       wxString(), wxCONFIG_USE_LOCAL_FILE);
    // Paths are kept as they are: a '$' in a folder name is no variable.
    settings->SetExpandEnvVars(false);
    settings->SetPath(Group);
    return settings;
}

void InsertPlaceholder(wxMenu& menu, size_t position)
{
    menu.Insert(position, ID_FILE_MRU_FILE1, _("Recent File"))->Enable(false);
}

// A longer path is shortened in its middle, so the File menu stays narrow.
constexpr size_t LongestEntryPath = 60;

// "/home/user/…/name.db3": as many leading folders as fit beside the whole file name.
wxString ShortenedPath(const wxString& path)
{
    const size_t nameStart = path.rfind('/');
    if (path.length() <= LongestEntryPath || nameStart == wxString::npos || nameStart == 0)
        return path;
    // With a 20-character file name the tail takes 23 characters, so the kept folders may end at a
    // slash no further than index 37. If not even the first folder fits, kept stays 0 and the
    // result is the tail alone, which a long name can still push past the limit.
    const wxString tail = wxString::FromUTF8("/…") + path.substr(nameStart);
    size_t kept = 0;
    for (size_t slash = path.find('/', 1); slash < nameStart && slash + tail.length() <= LongestEntryPath;
         slash = path.find('/', slash + 1))
        kept = slash;
    return path.substr(0, kept) + tail;
}

// "&1 /path/name.db3": the entry's number as its mnemonic, then the path.
wxString EntryLabel(size_t index, const wxString& fullPath)
{
    wxString path = ShortenedPath(fullPath);
    path.Replace("&", "&&");
    return wxString::Format("&%zu %s", index + 1, path);
}
}

RecentFileList::RecentFileList()
    : History(RecentFileCount, ID_FILE_MRU_FILE1)
{
}

std::string RecentFileList::SettingsFilePath()
{
    return DataFolders::UserConfigFolder() + "Shelvara.conf";
}

void RecentFileList::Load()
{
    // wxFileHistory::Load appends to what it holds, so the old entries go first.
    while (History.GetCount() > 0)
        History.RemoveFileFromHistory(0);
    History.Load(*OpenSettings());
    UpdateMenu();
}

void RecentFileList::Save()
{
    const std::unique_ptr<wxFileConfig> settings = OpenSettings();
    History.Save(*settings);
    settings->Flush();
}

wxString RecentFileList::Get(size_t index) const
{
    return index < History.GetCount() ? History.GetHistoryFile(index) : wxString();
}

void RecentFileList::Add(const wxString& path)
{
    History.AddFileToHistory(path);
    UpdateMenu();
}

void RecentFileList::Remove(const wxString& path)
{
    for (size_t index = 0; index < History.GetCount(); ++index)
    {
        if (History.GetHistoryFile(index) == path)
        {
            History.RemoveFileFromHistory(index);
            break;
        }
    }
    UpdateMenu();
}

void RecentFileList::AppendPlaceholder(wxMenu& menu)
{
    InsertPlaceholder(menu, menu.GetMenuItemCount());
}

void RecentFileList::ShowIn(wxMenu* shownIn)
{
    // The menu is not owned, and later changes to the list use this pointer: pass null before the
    // menu is destroyed.
    Menu = shownIn;
    UpdateMenu();
}

void RecentFileList::UpdateMenu()
{
    if (Menu == nullptr)
        return;
    size_t position = 0;
    if (Menu->FindChildItem(ID_FILE_MRU_FILE1, &position) == nullptr)
        return;
    // Goes through every possible id, not the current count, since the list may have shrunk since
    // the items were made.
    for (int id = ID_FILE_MRU_FILE1; id < ID_FILE_MRU_FILE1 + RecentFileCount; ++id)
    {
        if (Menu->FindChildItem(id) != nullptr)
            Menu->Destroy(id);
    }
    if (History.GetCount() == 0)
    {
        InsertPlaceholder(*Menu, position);
        return;
    }
    // Id minus ID_FILE_MRU_FILE1 is the index that Get expects: with position 5, the third entry
    // goes to 7 with offset 2.
    for (size_t index = 0; index < History.GetCount(); ++index)
        Menu->Insert(position + index, ID_FILE_MRU_FILE1 + static_cast<int>(index),
                     EntryLabel(index, History.GetHistoryFile(index)));
}
