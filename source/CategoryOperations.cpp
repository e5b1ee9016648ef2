/*
 * Keeps the file categories and the extension-to-category mapping, both as tables of the catalogue
 * and as the maps Categories and Extensions in memory. Lookups read the maps alone, so each change
 * of a table must be followed by a reload or the same change of its map. The database is changed
 * first: a statement that throws leaves the map as it was. Changes that also move stored files to
 * another category take their SET list from CategoryAssignment, which keeps a file's media link in
 * step with its category.
 */
#include "SqlLiterals.h"
#include "SqliteWrapper.h"

#include "RowCells.h"
#include "platform/TextConversion.h"

namespace
{
// Cells are taken by position from a SELECT *, so the order of the table's columns matters: id,
// name, custom flag. Returning 0 lets sqlite3_exec go on; any other value would abort the query.
int ReadCategoryRow(CategoryMap* categories, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    categories->emplace(cells.Int(0), CategoryInfo(cells.Text(1), cells.Int(2) != 0));
    return 0;
}

int ReadFileExtensionRow(ExtensionMap* extensions, int columnCount, char** values, char**)
{
    const RowCells cells(columnCount, values);
    extensions->emplace(cells.Text(0), cells.Int(1));
    return 0;
}
}

// Takes the text after the last dot, or the whole name where there is none: "Photo.JPG" gives
// "jpg", "README" gives "readme" and "notes." gives the empty text.
wxString FileExtensionOf(const wxString& name)
{
    const size_t dot = name.find_last_of('.');
    wxString extension = dot == wxString::npos ? name : name.substr(dot + 1);
    for (auto it = extension.begin(); it != extension.end(); ++it)
    {
        const wxUniChar c = *it;
        // Only A to Z are folded, whatever the locale: 'J' is 74, and 74 - 65 + 97 is 106, 'j'.
        if (c >= 'A' && c <= 'Z')
            *it = wxUniChar(c.GetValue() - 'A' + 'a');
    }
    return extension;
}

// Builds the SET list of an UPDATE of Units. SQLite evaluates the right-hand sides before it
// assigns, so CategoryID inside the CASE is still the row's old category. A film that becomes
// music loses its link; a file of a custom category with UnitInfoID 7 keeps it only if the music
// table has a row 7 that no music file links. A row without a link stays without one.
wxString CSqliteWrapper::CategoryAssignment(int categoryId)
{
    const wxString assignment = wxString::Format("CategoryID = %d", categoryId);
    // A category without a media table changes CategoryID alone and leaves UnitInfoID in place,
    // which is how such leftover links arise.
    const char* const table = BuiltInCategory::MediaTable(categoryId);
    if (table == nullptr)
        return assignment;
    // A file that comes from Data or a custom category may link a row of the table of the
    // media category it once had. Media rows are never deleted and each belongs to one
    // file, so the link is dropped where it cannot be this file's row of the new table:
    // there is no such row, or a file of the new category links it.
    return assignment +
           wxString::Format(", UnitInfoID = CASE WHEN CategoryID = %d THEN UnitInfoID "
                            "WHEN CategoryID IN (%d, %d, %d) THEN NULL "
                            "WHEN UnitInfoID NOT IN (SELECT %sID FROM %s) "
                            "OR UnitInfoID IN (SELECT UnitInfoID FROM Units WHERE CategoryID = %d) THEN NULL "
                            "ELSE UnitInfoID END",
                            categoryId, BuiltInCategory::Film, BuiltInCategory::Music, BuiltInCategory::Picture,
                            table, table, categoryId);
}

void CSqliteWrapper::LoadCategories()
{
    // The callback only adds rows, so without this deleted categories would survive a reload.
    Categories.clear();
    Execute("SELECT * FROM Categories", &Categories, ReadCategoryRow);
}

void CSqliteWrapper::LoadFileExtensions()
{
    Extensions.clear();
    Execute("SELECT * FROM FileExtensions", &Extensions, ReadFileExtensionRow);
}

CategoryMap CSqliteWrapper::GetCategories() const
{
    return Categories;
}

// An unknown id gives a default CategoryInfo rather than an error.
CategoryInfo CSqliteWrapper::GetCategory(int categoryId) const
{
    const auto found = Categories.find(categoryId);
    return found == Categories.end() ? CategoryInfo() : found->second;
}

int CSqliteWrapper::GetFileCategory(const wxString& fileName) const
{
    const auto found = Extensions.find(FileExtensionOf(fileName));
    // The default category is stored as the absence of a row, so an unlisted extension ends here.
    return found == Extensions.end() ? DefaultCategoryId() : found->second;
}

int CSqliteWrapper::GetFileCategoryOfBytes(std::string_view fileName) const
{
    // Only the extension becomes text: '.' is never part of a longer UTF-8 sequence.
    const size_t dot = fileName.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? fileName : fileName.substr(dot + 1);
    // The view need not end in a zero byte, hence the explicit size. The text passed on has no dot
    // left, so FileExtensionOf takes it whole and only lowers its case.
    return GetFileCategory(TextConversion::FromUtf8(extension.data(), extension.size()));
}

std::vector<wxString> CSqliteWrapper::GetExtensions(int categoryId) const
{
    std::vector<wxString> extensions;
    for (const auto& [extension, category] : Extensions)
    {
        if (category == categoryId)
            extensions.push_back(extension);
    }
    return extensions;
}

// The extension is stored and cached as given, without FileExtensionOf. Pass it without its dot,
// since the keys that GetFileCategory looks up never contain one.
void CSqliteWrapper::AddExtension(const wxString& extension, int categoryId)
{
    Execute(wxString::Format("INSERT INTO FileExtensions(Name, CategoryID) VALUES(%s, %d)", QuoteSqlText(extension),
                             categoryId));
    Extensions.emplace(extension, categoryId);
}

// Only the mapping goes; files already stored keep their category.
void CSqliteWrapper::DeleteExtension(const wxString& extension)
{
    Execute("DELETE FROM FileExtensions WHERE Name = " + QuoteSqlText(extension));
    Extensions.erase(extension);
}

void CSqliteWrapper::SetExtensionCategory(const wxString& fileName, int categoryId)
{
    const wxString name = QuoteSqlText(FileExtensionOf(fileName));
    // The mapping and the stored files change together: a failing statement rolls both back, and
    // the reload below is not reached, so the cache still matches the table.
    InTransaction([&] {
        if (categoryId == DefaultCategoryId())
        {
            Execute("DELETE FROM FileExtensions WHERE Name = " + name);
        }
        else
        {
            // Update the row where there is one, else add it: a row the cache does not
            // show (stored for Data, or differing in case) never makes this fail.
            Execute(wxString::Format("UPDATE FileExtensions SET CategoryID = %d WHERE Name = %s; "
                                     "INSERT INTO FileExtensions(Name, CategoryID) SELECT %s, %d "
                                     "WHERE NOT EXISTS (SELECT 1 FROM FileExtensions WHERE Name = %s)",
                                     categoryId, name, name, categoryId, name));
        }
        SetCategoryByExtension(FileExtensionOf(fileName), categoryId);
    });
    LoadFileExtensions();
}

// The dot in the pattern keeps "jpg" from matching a file called "myjpg", and the unit type keeps
// out a folder named "x.jpg". Only the extension is escaped, so the leading '%' remains a
// wildcard.
wxString CSqliteWrapper::FilesWithExtension(const wxString& extension)
{
    return wxString::Format("UnitType = '%c' AND UnitName%s", UnitTypeChar(UnitType::File),
                            SqlLike("%." + EscapeLikeText(extension)));
}

// Moves the files with the extension whatever category they had, unlike ResetCategoryByExtension.
void CSqliteWrapper::SetCategoryByExtension(const wxString& extension, int categoryId)
{
    Execute(wxString::Format("UPDATE Units SET %s WHERE %s", CategoryAssignment(categoryId),
                             FilesWithExtension(extension)));
}

void CSqliteWrapper::ResetCategoryByExtension(const wxString& extension, int categoryId)
{
    // The condition on the old category spares files with this extension that belong to another
    // one.
    Execute(wxString::Format("UPDATE Units SET %s WHERE CategoryID = %d AND %s",
                             CategoryAssignment(DefaultCategoryId()), categoryId, FilesWithExtension(extension)));
}

void CSqliteWrapper::AddCategory(const wxString& name)
{
    Execute("INSERT INTO Categories(Name, IsCustom) VALUES(" + QuoteSqlText(name) + ", 1)");
    // The database assigns the new id, so the map is read again rather than patched.
    LoadCategories();
}

// Files of the category fall back to the default one, and its extensions do so by losing their
// rows. One transaction keeps files from being left with an id that no longer exists.
void CSqliteWrapper::DeleteCategory(int categoryId)
{
    InTransaction([&] {
        Execute(wxString::Format("DELETE FROM Categories WHERE CategoryID = %d", categoryId));
        Execute(wxString::Format("DELETE FROM FileExtensions WHERE CategoryID = %d", categoryId));
        Execute(wxString::Format("UPDATE Units SET %s WHERE CategoryID = %d", CategoryAssignment(DefaultCategoryId()),
                                 categoryId));
    });
    LoadCategories();
    LoadFileExtensions();
}
