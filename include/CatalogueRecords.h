#pragma once

#include "Nullable.h"
#include "platform/LocalTime.h"

#include <cstdint>
#include <map>
#include <vector>
#include <wx/string.h>

/// The kind of a catalogue item; the Units table stores the three unit kinds as the
/// characters 'C', 'D' and 'F' (CSqliteWrapper::UnitTypeChar).
enum UnitType : int
{
    Storage = 0,  ///< storages are not units; used only in items of the storage list
    Disc = 1,
    Folder = 2,
    File = 3,
};

/// The ids of the categories that every catalogue holds and the code relies on.
namespace BuiltInCategory
{
constexpr int Data = 1;  ///< the default category
constexpr int Film = 2;
constexpr int Music = 3;
constexpr int Picture = 4;

/// The media table whose rows the files of the category link ("FilmInfo", "MusicInfo" or
/// "PictureInfo", keyed by the table's name followed by "ID"), or null for a category
/// without one.
constexpr const char* MediaTable(int categoryId)
{
    return categoryId == Film ? "FilmInfo" : categoryId == Music ? "MusicInfo" : categoryId == Picture ? "PictureInfo"
                                                                                                          : nullptr;
}

/// Film, Music or Picture: a category whose files may link a row of its media table.
constexpr bool HoldsMedia(int categoryId)
{
    return MediaTable(categoryId) != nullptr;
}
}

/// The Data category: files of an unregistered extension and units of a deleted category.
constexpr int DefaultCategoryId()
{
    return BuiltInCategory::Data;
}

/// One category as the program holds it; its id is the key of the CategoryMap.
struct CategoryInfo
{
    CategoryInfo() = default;
    CategoryInfo(const wxString& name, bool isCustom)
        : Name(name),
          IsCustom(isCustom)
    {
    }

    wxString Name;
    bool IsCustom = false;  ///< added by the user, not built in

    bool operator==(const CategoryInfo&) const = default;
};

/// The categories by CategoryID, ascending.
using CategoryMap = std::map<int, CategoryInfo>;
/// The CategoryID by file extension (without the dot); extensions of the Data category
/// have no entry.
using ExtensionMap = std::map<wxString, int>;

/// One item of a storage list or a unit list.
struct UnitRow
{
    wxString Name;
    bool HasSubfolders = false;    ///< the tree can expand the item
    int Id = 0;                    ///< StorageID of a storage item, else UnitID; 0 for no row
    int Type = UnitType::Storage;  ///< a UnitType
    int CategoryId = 0;            ///< 0 for a storage item
    int64_t Size = 0;              ///< bytes; 0 for a storage item

    bool operator==(const UnitRow&) const = default;
};

using UnitRowList = std::vector<UnitRow>;
using UnitIdList = std::vector<int>;

/// The volume data of a disc being added. A property that could not be read is "" or 0,
/// as it is stored, and its flag false: it then equals nothing in the duplicate-disc test.
struct DiscInformation
{
    wxString Label;
    uint32_t SerialNumber = 0;
    int64_t Size = 0;  ///< the length of the medium in bytes
    bool LabelRead = true;
    bool SerialNumberRead = true;
    bool SizeRead = true;

    bool operator==(const DiscInformation&) const = default;
};

/// A storage as the properties dialog shows it; UpdateStorage uses the name and notes.
struct StorageProperties
{
    wxString StorageName;
    wxString StorageNotes;
    int64_t StorageSize = 0;
    int64_t FilesNumber = 0;
    int64_t FoldersNumber = 0;
    int64_t DiscsNumber = 0;
    wxString DateAdded;

    bool operator==(const StorageProperties&) const = default;
};

/// A disc unit as the properties and duplicate-disc dialogs show it.
struct DiscProperties
{
    wxString UnitName;
    wxString UnitNotes;
    int CategoryId = 0;
    int64_t Size = 0;  ///< the medium's length from DiscInfo, not the sum of its files
    wxString Label;
    wxString SerialNumber;  ///< the stored decimal digits
    wxString DateAdded;
    int64_t SubfilesNumber = 0;
    int64_t SubfoldersNumber = 0;

    bool operator==(const DiscProperties&) const = default;
};

/// A folder unit as the properties dialog shows it.
struct FolderProperties
{
    wxString UnitName;
    wxString UnitNotes;
    int CategoryId = 0;
    int64_t UnitSize = 0;
    wxString DateAdded;
    int64_t SubfilesNumber = 0;
    int64_t SubfoldersNumber = 0;

    bool operator==(const FolderProperties&) const = default;
};

/// A file unit as the properties dialog shows it.
struct FileProperties
{
    wxString UnitName;
    wxString UnitNotes;
    int CategoryId = 0;
    int64_t UnitSize = 0;
    wxString DateAdded;
    wxString DateCreated;
    wxString DateModified;

    bool operator==(const FileProperties&) const = default;
};

/// The input of a search. Relations are '<', '=' or '>'.
struct SearchCriteria
{
    wxString Name;  ///< a part of the unit name; empty matches every name
    bool SizeOn = false;
    char SizeRelation = '=';
    int64_t Size = 0;   ///< bytes
    int StorageId = 0;  ///< 0: every storage
    bool DateOn = false;
    int DateField = 0;           ///< 0 DateAdded, 1 DateCreated, 2 DateModified
    DateTime DateFrom;           ///< first moment of the range, included
    DateTime DateTo;             ///< last moment of the range, included
    int CategoryId = 0;          ///< -1: every category; Film, Music and Picture bring in their media table
    CNullable<wxString> Artist;  ///< null: no criterion, else a part of the artist
    CNullable<wxString> Title;
    CNullable<wxString> Album;
    CNullable<int> Year;  ///< the exact year
    CNullable<wxString> Genre;
    bool WidthOn = false;
    char WidthRelation = '=';
    int Width = 0;  ///< pixels
    bool HeightOn = false;
    char HeightRelation = '=';
    int Height = 0;  ///< pixels
    bool DurationOn = false;
    char DurationRelation = '=';
    int Duration = 0;  ///< seconds
};
