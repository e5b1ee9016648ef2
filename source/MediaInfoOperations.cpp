/*
 * Stores and reads the picture, music and film properties of files, one table for each kind. An
 * Add method inserts a row and returns its id but links it to no file; the Get methods find a row
 * only through Units.UnitInfoID, so that id has to be stored there as well. Properties that are
 * unknown travel as SQL NULL in both directions. The row callbacks read cells by position, which
 * ties each of them to the column list of its SELECT.
 */
#include "SqliteWrapper.h"

#include "RowCells.h"

namespace
{
// Leaves the value untouched for a NULL cell. RowCells would read such a cell as 0, and an unknown
// width could then not be told from a stored 0.
void ReadNullable(const RowCells& cells, int column, CNullable<std::int64_t>& value)
{
    if (!cells.IsNull(column))
        value = cells.Int64(column);
}

// The same for text: a NULL cell is skipped, while a stored empty text is assigned.
void ReadNullable(const RowCells& cells, int column, CNullable<wxString>& value)
{
    if (!cells.IsNull(column))
        value = cells.Text(column);
}

// The numbers are positions in the SELECT of GetPictureInfo, so a column added or moved there must
// be moved here too. A row of 7, 1920, NULL sets the id to 7 and Width to 1920 and does not touch
// Height.
int ReadPictureInfoRow(PictureInfo* info, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    info->PictureInfoID = cells.Int(0);
    ReadNullable(cells, 1, info->Width);
    ReadNullable(cells, 2, info->Height);
    ReadNullable(cells, 3, info->HorizontalResolution);
    ReadNullable(cells, 4, info->VerticalResolution);
    ReadNullable(cells, 5, info->ColorDepth);
    return 0;
}

// Follows the column order of GetMusicInfo, where the id comes first and the eleven properties
// after it.
int ReadMusicInfoRow(MusicInfo* info, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    info->MusicInfoID = cells.Int(0);
    ReadNullable(cells, 1, info->Duration);
    ReadNullable(cells, 2, info->Bitrate);
    ReadNullable(cells, 3, info->ChannelsNumber);
    ReadNullable(cells, 4, info->SamplingRate);
    ReadNullable(cells, 5, info->Artist);
    ReadNullable(cells, 6, info->Title);
    ReadNullable(cells, 7, info->Album);
    ReadNullable(cells, 8, info->Year);
    ReadNullable(cells, 9, info->TrackNumber);
    ReadNullable(cells, 10, info->Genre);
    ReadNullable(cells, 11, info->Comments);
    return 0;
}

// Follows the column order of GetFilmInfo. Duration comes before Width and Height here, unlike in
// a picture row, which starts with the size.
int ReadFilmInfoRow(FilmInfo* info, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    info->FilmInfoID = cells.Int(0);
    ReadNullable(cells, 1, info->Duration);
    ReadNullable(cells, 2, info->Width);
    ReadNullable(cells, 3, info->Height);
    ReadNullable(cells, 4, info->Bitrate);
    ReadNullable(cells, 5, info->Codec);
    return 0;
}
}

// The format puts no quotes around its values, so ToSqlString has to supply each one as a complete
// SQL literal.
int CSqliteWrapper::AddPictureInfo(const PictureInfo& info)
{
    Execute(wxString::Format("INSERT INTO PictureInfo(Width, Height, HorizontalResolution, VerticalResolution, "
                             "ColorDepth) VALUES(%s, %s, %s, %s, %s)",
                             info.Width.ToSqlString(), info.Height.ToSqlString(),
                             info.HorizontalResolution.ToSqlString(), info.VerticalResolution.ToSqlString(),
                             info.ColorDepth.ToSqlString()));
    // SQLite keeps the last row id per connection, so it is read before anything else is inserted.
    // A failed insert throws above and never gets here with an older id.
    return LastInsertedId();
}

// Column names, placeholders and arguments are three parallel lists of eleven. Two swapped
// arguments would still be valid SQL and would store values in the wrong columns.
int CSqliteWrapper::AddMusicInfo(const MusicInfo& info)
{
    Execute(wxString::Format("INSERT INTO MusicInfo(Duration, Bitrate, ChannelsNumber, SamplingRate, Artist, Title, "
                             "Album, Year, TrackNumber, Genre, Comments) "
                             "VALUES(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
                             info.Duration.ToSqlString(), info.Bitrate.ToSqlString(), info.ChannelsNumber.ToSqlString(),
                             info.SamplingRate.ToSqlString(), info.Artist.ToSqlString(), info.Title.ToSqlString(),
                             info.Album.ToSqlString(), info.Year.ToSqlString(), info.TrackNumber.ToSqlString(),
                             info.Genre.ToSqlString(), info.Comments.ToSqlString()));
    return LastInsertedId();
}

// The returned id counts within FilmInfo only; the same number may also be the id of a music or
// picture row.
int CSqliteWrapper::AddFilmInfo(const FilmInfo& info)
{
    Execute(wxString::Format("INSERT INTO FilmInfo(Duration, Width, Height, Bitrate, Codec) VALUES(%s, %s, %s, %s, %s)",
                             info.Duration.ToSqlString(), info.Width.ToSqlString(), info.Height.ToSqlString(),
                             info.Bitrate.ToSqlString(), info.Codec.ToSqlString()));
    return LastInsertedId();
}

// Does not check the unit's category. UnitInfoID 7 may mean row 7 of any of the three media
// tables, so call the method that fits the category, or the properties of another file may come
// back.
PictureInfo CSqliteWrapper::GetPictureInfo(int unitId)
{
    // Without a linked row the callback does not run and this default object is returned.
    PictureInfo info;
    Execute(wxString::Format("SELECT PictureInfoID, Width, Height, HorizontalResolution, VerticalResolution, "
                             "ColorDepth FROM PictureInfo INNER JOIN Units ON PictureInfoID = UnitInfoID "
                             "WHERE UnitID = %d",
                             unitId),
            &info, ReadPictureInfoRow);
    return info;
}

MusicInfo CSqliteWrapper::GetMusicInfo(int unitId)
{
    MusicInfo info;
    // The columns carry no table name, so none of them may also exist in Units: SQLite would
    // reject the statement as ambiguous.
    Execute(wxString::Format("SELECT MusicInfoID, Duration, Bitrate, ChannelsNumber, SamplingRate, Artist, Title, "
                             "Album, Year, TrackNumber, Genre, Comments FROM MusicInfo "
                             "INNER JOIN Units ON MusicInfoID = UnitInfoID WHERE UnitID = %d",
                             unitId),
            &info, ReadMusicInfoRow);
    return info;
}

// As with the other two, a unit without a linked row yields a default FilmInfo and not an error.
FilmInfo CSqliteWrapper::GetFilmInfo(int unitId)
{
    FilmInfo info;
    Execute(wxString::Format("SELECT FilmInfoID, Duration, Width, Height, Bitrate, Codec FROM FilmInfo "
                             "INNER JOIN Units ON FilmInfoID = UnitInfoID WHERE UnitID = %d",
                             unitId),
            &info, ReadFilmInfoRow);
    return info;
}
