#include "scanner/MediaCategory.h"

#include "UnitInfo.h"

namespace MediaCategory
{
int OfRecord(const UnitInfo& info)
{
    if (dynamic_cast<const FilmInfo*>(&info) != nullptr)
        return Film;
    if (dynamic_cast<const MusicInfo*>(&info) != nullptr)
        return Music;
    if (dynamic_cast<const PictureInfo*>(&info) != nullptr)
        return Picture;
    return 0;
}
}
