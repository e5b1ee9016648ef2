#include "scanner/MediaCategory.h"

#include "CatalogueRecords.h"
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
}
