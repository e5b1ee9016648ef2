#pragma once

#include "SqliteWrapper.h"

#include <cstdint>
#include <cstdlib>

/// The cells of one result row as a row callback receives them. A cell that is NULL, or
/// beyond the row's last column, reads as 0 or as the empty text.
class RowCells
{
public:
    RowCells(int columnCount, char** values)
        : Count(columnCount),
          Values(values)
    {
    }

    bool IsNull(int column) const { return column >= Count || Values[column] == nullptr; }

    wxString Text(int column) const { return IsNull(column) ? wxString() : Utf8ToString(std::string(Values[column])); }

    /// The leading decimal number of the cell, as the C library's atoll reads it.
    int64_t Int64(int column) const { return IsNull(column) ? 0 : std::strtoll(Values[column], nullptr, 10); }

    int Int(int column) const { return static_cast<int>(Int64(column)); }

private:
    int Count;
    char** Values;
};

/// Row callback of the six unit columns UnitID, UnitName, SubfoldersNumber, UnitSize,
/// CategoryID, UnitType: one UnitRow appended.
int ReadUnitRow(UnitRowList* rows, int columnCount, char** values, char** columnNames);

/// The column list that ReadUnitRow reads.
inline const char* const UnitRowColumns = "UnitID, UnitName, SubfoldersNumber, UnitSize, CategoryID, UnitType";
