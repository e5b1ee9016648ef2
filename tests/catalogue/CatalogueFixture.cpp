/*
 * Builds small catalogues for the tests and reads them back as text. Nodes describe a tree, and
 * TreeWriter inserts it top-down, then writes each folder's totals once its recursion returns.
 * CatalogueTest copies the template into its own folder and opens it; its checks go through
 * QueryRows, which collects the cells a SQLite callback receives. The totals check recounts
 * everything from the unit rows, so it does not rely on the numbers that were stored.
 */
#include "CatalogueFixture.h"

#include "platform/DataFolders.h"

#include <filesystem>

TreeNode DiscNode(const wxString& name, std::vector<TreeNode> children)
{
    return {UnitType::Disc, name, 700 * 1024 * 1024, std::move(children)};
}

TreeNode FolderNode(const wxString& name, std::vector<TreeNode> children)
{
    return {UnitType::Folder, name, 0, std::move(children)};
}

TreeNode FileNode(const wxString& name, int64_t size)
{
    return {UnitType::File, name, size, {}};
}

std::string TemplatePath()
{
    return DataFolders::InstalledDataFolder() + "empty.db3";
}

std::vector<wxString> NamesOf(const UnitRowList& rows)
{
    std::vector<wxString> names;
    for (const UnitRow& row : rows)
        names.push_back(row.Name);
    return names;
}

namespace
{
// Called once per row; returning 0 lets the query go on. SQL NULL arrives as a null pointer and
// becomes "NULL", the same as a cell holding that text.
int ReadCellsRow(ResultRows* rows, int columnCount, char** values, char**)
{
    std::vector<std::string>& row = rows->emplace_back();
    for (int i = 0; i < columnCount; ++i)
        row.push_back(values[i] != nullptr ? values[i] : "NULL");
    return 0;
}

const DateTime SomeTime{2011, 4, 1, 9, 5, 3};
}

ResultRows QueryRows(CSqliteWrapper& db, const wxString& sql)
{
    ResultRows rows;
    db.Execute(sql, &rows, ReadCellsRow);
    return rows;
}

std::map<wxString, int> TreeWriter::Add(int storageId, const TreeNode& root)
{
    std::map<wxString, int> ids;
    int discInfoId = 0;
    if (root.Type == UnitType::Disc)
        discInfoId = Db.AddDiscInfo({root.Name, 1234, root.Size});
    // A disc's Size is the length of its medium and goes to DiscInfo; the unit starts at 0 and
    // gets the sum of its files below.
    const int64_t size = root.Type == UnitType::File ? root.Size : 0;
    const int rootId = Db.AddUnit(root.Type, root.Name, "", DefaultCategoryId(), storageId, 0, {}, size, SomeTime,
                                  SomeTime, discInfoId, true);
    ids[root.Name] = rootId;
    if (root.Type == UnitType::File)
    {
        Db.AddFileToStorageTotals(storageId, root.Size);
        return ids;
    }
    const Totals totals = AddChildren(storageId, rootId, root.Children, ids);
    Db.SetUnitTotals(rootId, totals.Files, totals.Folders, totals.Size, true);
    return ids;
}

// Returns what lies below parentId, not counting it. For a folder A with a 10-byte file and a
// folder B holding a 20-byte file, B gives 1 file, 0 folders and 20 bytes, and A gives 2, 1 and
// 30.
TreeWriter::Totals TreeWriter::AddChildren(int storageId, int parentId, const std::vector<TreeNode>& children,
                                           std::map<wxString, int>& ids)
{
    Totals totals;
    for (const TreeNode& child : children)
    {
        const int category = child.Type == UnitType::File ? Db.GetFileCategory(child.Name) : DefaultCategoryId();
        const int id = Db.AddUnit(child.Type, child.Name, "", category, storageId, parentId, {}, child.Size, SomeTime,
                                  SomeTime, 0, false);
        ids[child.Name] = id;
        if (child.Type == UnitType::File)
        {
            ++totals.Files;
            totals.Size += child.Size;
            continue;
        }
        const Totals below = AddChildren(storageId, id, child.Children, ids);
        Db.SetUnitTotals(id, below.Files, below.Folders, below.Size, false);
        totals.Files += below.Files;
        // below counts only what is inside the child, so 1 is added for the child itself.
        totals.Folders += below.Folders + 1;
        totals.Size += below.Size;
    }
    return totals;
}

// Path is built from Temp, and the copy must exist before Db opens it. Temp is declared first and
// Db last, so Db is destroyed while the folder is still there.
CatalogueTest::CatalogueTest()
    : Path(Temp / "catalogue.db3")
{
    std::filesystem::copy_file(TemplatePath(), Path);
    Db.Open(Path, false);
}

std::string CatalogueTest::Value(const wxString& sql)
{
    const ResultRows rows = Rows(sql);
    return rows.empty() || rows.front().empty() ? "" : rows.front().front();
}

std::string CatalogueTest::Snapshot()
{
    std::string snapshot;
    for (const char* table : {"Storages", "Units", "DiscInfo", "MusicInfo", "FilmInfo", "PictureInfo", "Categories",
                              "FileExtensions", "DatabaseVersion"})
    {
        snapshot += std::string(table) + ":\n";
        // Sorting by the first column keeps the text independent of the order in which SQLite
        // returns rows.
        for (const auto& row : Rows(wxString("SELECT * FROM ") + table + " ORDER BY 1"))
        {
            for (const std::string& cell : row)
                snapshot += cell + "|";
            snapshot += "\n";
        }
    }
    return snapshot;
}

// The recursive query pairs each disc and folder with itself and everything below it, so the
// folder count must leave out the top unit. The storages are recounted by the units' StorageID
// instead.
void CatalogueTest::ExpectTotalsMatchUnits()
{
    // Each disc and folder with every unit below it, counted from the parent links.
    const ResultRows units = Rows(
        "WITH RECURSIVE Below(TopID, UnitID) AS ("
        " SELECT UnitID, UnitID FROM Units WHERE UnitType IN ('C', 'D')"
        " UNION ALL SELECT Below.TopID, Units.UnitID FROM Units INNER JOIN Below ON Units.ParentUnitID = Below.UnitID)"
        " SELECT Top.UnitID, Top.SubfilesNumber, Top.SubfoldersNumber, IFNULL(Top.UnitSize, 0),"
        " COUNT(CASE WHEN Inside.UnitType = 'F' THEN 1 END),"
        " COUNT(CASE WHEN Inside.UnitType = 'D' AND Inside.UnitID <> Top.UnitID THEN 1 END),"
        " IFNULL(SUM(CASE WHEN Inside.UnitType = 'F' THEN Inside.UnitSize END), 0)"
        " FROM Below INNER JOIN Units AS Top ON Top.UnitID = Below.TopID"
        " INNER JOIN Units AS Inside ON Inside.UnitID = Below.UnitID GROUP BY Top.UnitID");
    for (const auto& row : units)
    {
        EXPECT_EQ(row[1], row[4]) << "files below unit " << row[0];
        EXPECT_EQ(row[2], row[5]) << "folders below unit " << row[0];
        EXPECT_EQ(row[3], row[6]) << "size of unit " << row[0];
    }
    const ResultRows storages =
        Rows("SELECT StorageID, FilesNumber, FoldersNumber, DiscsNumber, StorageSize,"
             " (SELECT COUNT(*) FROM Units WHERE StorageID = S.StorageID AND UnitType = 'F'),"
             " (SELECT COUNT(*) FROM Units WHERE StorageID = S.StorageID AND UnitType = 'D'),"
             " (SELECT COUNT(*) FROM Units WHERE StorageID = S.StorageID AND UnitType = 'C'),"
             " (SELECT IFNULL(SUM(UnitSize), 0) FROM Units WHERE StorageID = S.StorageID AND UnitType = 'F')"
             " FROM Storages AS S");
    for (const auto& row : storages)
    {
        EXPECT_EQ(row[1], row[5]) << "files of storage " << row[0];
        EXPECT_EQ(row[2], row[6]) << "folders of storage " << row[0];
        EXPECT_EQ(row[3], row[7]) << "discs of storage " << row[0];
        EXPECT_EQ(row[4], row[8]) << "size of storage " << row[0];
    }
}

void CatalogueTest::FailOn(const wxString& event, const wxString& condition)
{
    // The trigger stays in the catalogue under a fixed name, so one test can call this once. It
    // fires per affected row, so a statement that touches no rows still succeeds.
    Db.Execute("CREATE TRIGGER InjectedFailure BEFORE " + event + " WHEN " + condition +
               " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
}
