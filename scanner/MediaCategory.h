#pragma once

#include "Nullable.h"

#include <functional>
#include <string_view>

class CSqliteWrapper;
class UnitInfo;

/// The category id of a file by its name's bytes: the catalogue's extension cache
/// (CSqliteWrapper::GetFileCategoryOfBytes), given to the scan by whoever owns the catalogue.
using FileCategoryLookup = std::function<int(std::string_view fileName)>;

/// Which of the built-in categories (BuiltInCategory) holds a media record.
namespace MediaCategory
{
/// The category whose table holds the record: Film for a FilmInfo, Music for a
/// MusicInfo, Picture for a PictureInfo, 0 for anything else. A record is linked to a
/// unit only when this is the unit's category: the unit row does not say which table
/// its UnitInfoID points into, and its readers pick the table by its category.
int OfRecord(const UnitInfo& info);

/// Stores the media record of a unit of the category in its table when the category is
/// the one that holds it (OfRecord); gives the new row's id, or null when nothing was
/// stored (no record, or a unit of another category). Catalogue errors are thrown.
CNullable<int> StoreRecord(CSqliteWrapper& db, const UnitInfo* info, int unitCategoryId);
}
