#pragma once

#include <functional>
#include <wx/string.h>

class UnitInfo;

/// The category id of a file by its name: the catalogue's extension cache
/// (CSqliteWrapper::GetFileCategory), given to the scan by whoever owns the catalogue.
using FileCategoryLookup = std::function<int(const wxString& fileName)>;

/// Which of the built-in categories (BuiltInCategory) holds a media record.
namespace MediaCategory
{
/// The category whose table holds the record: Film for a FilmInfo, Music for a
/// MusicInfo, Picture for a PictureInfo, 0 for anything else. A record is linked to a
/// unit only when this is the unit's category: the unit row does not say which table
/// its UnitInfoID points into, and its readers pick the table by its category.
int OfRecord(const UnitInfo& info);
}
