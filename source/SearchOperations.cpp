/*
 * Turns search criteria into one SELECT over Units, and finds the discs that share chosen
 * properties with a given disc. Search starts from a name condition that is always present and
 * appends a further condition for each criterion in use, so all the others can begin with AND. The
 * category decides which media table is joined and therefore which media criteria count; the rest
 * are ignored. FindSameDiscs has no such fixed condition and treats an empty list as no match.
 */
#include "SqlLiterals.h"
#include "SqliteWrapper.h"

#include "RowCells.h"

#include <cinttypes>

namespace
{
/// The relation of a criterion; any other character is taken as '<'.
char Relation(char relation)
{
    // The character goes into the SQL as it is, so nothing but a comparison operator may pass: '>'
    // stays, '!' becomes '<'.
    return relation == '<' || relation == '=' || relation == '>' ? relation : '<';
}

/// The date column a search compares, or null for a field without one.
const char* DateColumn(int field)
{
    // The position is the field number: 1 gives DateCreated, while 3 or -1 gives null and Search
    // leaves the date condition out.
    static const char* const columns[] = {"DateAdded", "DateCreated", "DateModified"};
    return field >= 0 && field < 3 ? columns[field] : nullptr;
}

// Begins with AND, so it can only follow another condition. The wildcards are added after the
// escaping and keep their meaning.
wxString Contains(const char* column, const wxString& part)
{
    return wxString(" AND ") + column + SqlLike("%" + EscapeLikeText(part) + "%");
}

/// The media table a category brings into the search, and which of its columns exist.
struct MediaTable
{
    // Null for a category without a media table. The join texts end in a space because WHERE is
    // appended directly after them.
    const char* Join = nullptr;
    bool HasSize = false;  ///< Width and Height
    bool HasDuration = false;
    bool HasTags = false;  ///< Title, Album, Artist, Year, Genre
};

// An inner join drops files without a media row: a film whose UnitInfoID is NULL is not found once
// the search is limited to films, even with no media criterion set.
MediaTable MediaTableOf(int categoryId)
{
    switch (categoryId)
    {
    case BuiltInCategory::Film:
        return {"INNER JOIN FilmInfo ON UnitInfoID = FilmInfoID ", true, true, false};
    case BuiltInCategory::Music:
        return {"INNER JOIN MusicInfo ON UnitInfoID = MusicInfoID ", false, true, true};
    case BuiltInCategory::Picture:
        return {"INNER JOIN PictureInfo ON UnitInfoID = PictureInfoID ", true, false, false};
    default:
        return {};
    }
}
}

// A size above 1000 in storage 3 gives the name condition followed by " AND UnitSize > 1000 AND
// StorageID = 3". There is no ORDER BY, so callers cannot rely on the order of the rows.
UnitRowList CSqliteWrapper::Search(const SearchCriteria& criteria)
{
    const MediaTable media = MediaTableOf(criteria.CategoryId);
    wxString sql = wxString("SELECT ") + UnitRowColumns + " FROM Units ";
    if (media.Join != nullptr)
        sql += media.Join;
    // An empty name leaves only wildcards and so restricts nothing.
    sql += "WHERE UnitName" + SqlLike("%" + EscapeLikeText(criteria.Name) + "%");

    // Sizes are 64-bit; a plain %d would not fit the argument.
    if (criteria.SizeOn)
        sql += wxString::Format(" AND UnitSize %c %" PRId64, Relation(criteria.SizeRelation), criteria.Size);
    // Storage 0 stands for all storages.
    if (criteria.StorageId != 0)
        sql += wxString::Format(" AND StorageID = %d", criteria.StorageId);
    // BETWEEN includes both ends, and a start after the end matches nothing.
    if (criteria.DateOn && DateColumn(criteria.DateField) != nullptr)
    {
        sql += wxString::Format(" AND %s BETWEEN %s AND %s", DateColumn(criteria.DateField),
                                SqlDateLiteral(criteria.DateFrom), SqlDateLiteral(criteria.DateTo));
    }
    // -1 stands for all categories. Otherwise this condition is needed beside the join, which
    // compares ids alone and would let in a file of another category with the same UnitInfoID.
    if (criteria.CategoryId != -1)
        sql += wxString::Format(" AND CategoryID = %d", criteria.CategoryId);

    // Media conditions name the columns of the joined table, so each needs its join.
    if (media.HasSize && criteria.WidthOn)
        sql += wxString::Format(" AND Width %c %d", Relation(criteria.WidthRelation), criteria.Width);
    if (media.HasSize && criteria.HeightOn)
        sql += wxString::Format(" AND Height %c %d", Relation(criteria.HeightRelation), criteria.Height);
    if (media.HasDuration && criteria.DurationOn)
        sql += wxString::Format(" AND Duration %c %d", Relation(criteria.DurationRelation), criteria.Duration);
    // A null tag is not asked for. The texts match any part of the column, the year only exactly.
    if (media.HasTags)
    {
        if (!criteria.Title.IsNull())
            sql += Contains("Title", criteria.Title.GetValue());
        if (!criteria.Album.IsNull())
            sql += Contains("Album", criteria.Album.GetValue());
        if (!criteria.Artist.IsNull())
            sql += Contains("Artist", criteria.Artist.GetValue());
        if (!criteria.Year.IsNull())
            sql += wxString::Format(" AND Year = %d", criteria.Year.GetValue());
        if (!criteria.Genre.IsNull())
            sql += Contains("Genre", criteria.Genre.GetValue());
    }

    UnitRowList rows;
    Execute(sql, &rows, ReadUnitRow);
    return rows;
}

UnitIdList CSqliteWrapper::FindSameDiscs(bool serialNumber, bool size, bool label, const DiscInformation& disc)
{
    UnitIdList ids;
    // A property that could not be read equals nothing, the 0 or "" stored for it neither.
    if ((serialNumber && !disc.SerialNumberRead) || (size && !disc.SizeRead) || (label && !disc.LabelRead))
        return ids;
    wxString conditions;
    // The first condition gets a space because the statement below ends in a bare WHERE; later
    // ones are joined by AND, so a disc must match every chosen property.
    const auto add = [&conditions](const wxString& condition) {
        conditions += conditions.empty() ? " " : " AND ";
        conditions += condition;
    };
    // The serial number is unsigned: 3000000000 would turn negative with %d and match no such
    // stored value.
    if (serialNumber)
        add(wxString::Format("DiscInfo.SerialNumber = %" PRIu32, disc.SerialNumber));
    if (size)
        add(wxString::Format("DiscInfo.Size = %" PRId64, disc.Size));
    if (label)
        add("DiscInfo.Label = " + QuoteSqlText(disc.Label));
    // With no property chosen the statement would end after WHERE and fail as a syntax error.
    if (conditions.empty())
        return ids;
    Execute("SELECT UnitID FROM Units INNER JOIN DiscInfo ON Units.DiscInfoID = DiscInfo.DiscInfoID WHERE" + conditions,
            &ids, ReadIdRow);
    return ids;
}
