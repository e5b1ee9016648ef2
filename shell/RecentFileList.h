#pragma once

#include <string>
#include <wx/filehistory.h>
#include <wx/string.h>

class wxMenu;

/// The most recently used catalogue files, most recent first: kept between runs in the
/// interface's settings file and shown as the File menu's recent-file entries.
class RecentFileList
{
public:
    RecentFileList();
    RecentFileList(const RecentFileList&) = delete;
    RecentFileList& operator=(const RecentFileList&) = delete;

    /// The settings file: "Shelvara.conf" in the per-user settings folder.
    static std::string SettingsFilePath();

    /// Replaces the entries with those of the settings file; none when it is missing.
    void Load();
    /// Writes the entries into the settings file.
    void Save();

    size_t Count() const { return History.GetCount(); }
    /// Entry index, 0 being the most recent; empty when there is no such entry.
    wxString Get(size_t index) const;

    /// Makes the path the most recent entry; an entry of the same path moves up and the
    /// oldest entry drops out of a full list.
    void Add(const wxString& path);
    /// Removes the entry of that path, if any.
    void Remove(const wxString& path);

    /// Appends the place of the recent-file entries to a menu: the disabled item "Recent
    /// File", which the entries replace while the list has any.
    static void AppendPlaceholder(wxMenu& menu);
    /// Keeps the entries of the menu's placeholder up to date from now on; null to stop.
    void ShowIn(wxMenu* menu);

private:
    void UpdateMenu();

    wxFileHistory History;
    wxMenu* Menu = nullptr;
};
