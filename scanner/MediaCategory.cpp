/*
 * Ties a media record's dynamic type to the one category whose table can hold it, and uses that
 * tie as the gate before an insert.
 */
#include "scanner/MediaCategory.h"

#include "CatalogueRecords.h"
#include "SqliteWrapper.h"
#include "UnitInfo.h"

namespace MediaCategory
{
int OfRecord(const UnitInfo& info)
{
    if (dynamic_cast<const FilmInfo*>(&info) != nullptr)
        return BuiltInCategory::Film;
    if (dynamic_cast<const MusicInfo*>(&info) != nullptr)
        return BuiltInCategory::Music;
    if (dynamic_cast<const PictureInfo*>(&info) != nullptr)
        return BuiltInCategory::Picture;
    return 0;
}

CNullable<int> StoreRecord(CSqliteWrapper& db, const UnitInfo* info, int unitCategoryId)
{
    if (info == nullptr || OfRecord(*info) != unitCategoryId)
        return {};
    switch (unitCategoryId)
    {
    case BuiltInCategory::Film:
        // The cast needs no check of its own: the guard above has proved that the record's dynamic
        // type belongs to this category.
        return db.AddFilmInfo(static_cast<const FilmInfo&>(*info));
    case BuiltInCategory::Music:
        return db.AddMusicInfo(static_cast<const MusicInfo&>(*info));
    case BuiltInCategory::Picture:
        return db.AddPictureInfo(static_cast<const PictureInfo&>(*info));
    // Reached, for instance, by category 0 with a record of another type: OfRecord gives 0 as
    // well, so the guard lets it through.
    default:
        return {};
    }
}
}
