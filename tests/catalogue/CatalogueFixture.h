#pragma once

#include "SqliteWrapper.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

/// A disc, folder or file to add to a catalogue, with everything below it.
struct TreeNode
{
    int Type = UnitType::File;
    wxString Name;
    int64_t Size = 0;  ///< a file's size; a disc's medium length
    std::vector<TreeNode> Children;
};

TreeNode DiscNode(const wxString& name, std::vector<TreeNode> children = {});
TreeNode FolderNode(const wxString& name, std::vector<TreeNode> children = {});
TreeNode FileNode(const wxString& name, int64_t size);

/// The path of the template catalogue in the build's data folder.
std::string TemplatePath();

/// The names of the rows, in their order.
std::vector<wxString> NamesOf(const UnitRowList& rows);

/// Every row of a query, each cell as its text or "NULL".
using ResultRows = std::vector<std::vector<std::string>>;
ResultRows QueryRows(CSqliteWrapper& db, const wxString& sql);

/// Fills a catalogue as an add does: units inserted top-down, folder totals written at
/// the end, the storage's totals grown with the root's.
class TreeWriter
{
public:
    explicit TreeWriter(CSqliteWrapper& db)
        : Db(db)
    {
    }

    /// Adds the node at the top level of the storage; returns the new units by name.
    std::map<wxString, int> Add(int storageId, const TreeNode& root);

private:
    struct Totals
    {
        int Files = 0;
        int Folders = 0;
        int64_t Size = 0;
    };

    Totals AddChildren(int storageId, int parentId, const std::vector<TreeNode>& children,
                       std::map<wxString, int>& ids);

    CSqliteWrapper& Db;
};

/// A fresh catalogue made from the built template in a temporary folder, open in Db.
class CatalogueTest : public ::testing::Test
{
protected:
    CatalogueTest();

    ResultRows Rows(const wxString& sql) { return QueryRows(Db, sql); }
    /// The first cell of the first row ("" when there is none).
    std::string Value(const wxString& sql);
    /// Every row of every table, to compare a catalogue before and after a failure.
    std::string Snapshot();
    /// Every disc, folder and storage total compared with counts made from the rows.
    void ExpectTotalsMatchUnits();

    std::map<wxString, int> AddTree(int storageId, const TreeNode& root) { return TreeWriter(Db).Add(storageId, root); }
    /// A trigger that makes the statement fail: event is e.g. "DELETE ON Units".
    void FailOn(const wxString& event, const wxString& condition = "1");

    TestFolder Temp;
    std::string Path;
    CSqliteWrapper Db;
};

/// Runs the call, expecting a catalogue error; returns it.
template <typename Call>
CSqliteWrapperError CatalogueErrorOf(Call call)
{
    try
    {
        call();
    }
    catch (const CSqliteWrapperError& error)
    {
        return error;
    }
    ADD_FAILURE() << "no catalogue error was thrown";
    return CSqliteWrapperError(-1, "", "", 0, false);
}
