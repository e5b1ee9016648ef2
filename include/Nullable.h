#pragma once

#include "SqlLiterals.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <wx/string.h>

/// The value of a nullable column: a number or a text that may be SQL NULL.
template <typename T>
class CNullable
{
public:
    CNullable()
        : Null(true),
          Value()
    {
    }
    CNullable(const T& value)
        : Null(false),
          Value(value)
    {
    }

    bool IsNull() const { return Null; }

    T GetValue() const
    {
        if (Null)
            throw std::logic_error("Attempt to get null value.");
        return Value;
    }

    /// The value as an SQL literal, or the keyword NULL.
    wxString ToSqlString() const;

    bool operator==(const CNullable& other) const { return Null == other.Null && (Null || Value == other.Value); }

private:
    bool Null;
    T Value;
};

template <>
inline wxString CNullable<int>::ToSqlString() const
{
    return Null ? wxString("NULL") : wxString::Format("%d", Value);
}

template <>
inline wxString CNullable<std::int64_t>::ToSqlString() const
{
    return Null ? wxString("NULL") : wxString(std::to_string(Value));
}

template <>
inline wxString CNullable<wxString>::ToSqlString() const
{
    return Null ? wxString("NULL") : QuoteSqlText(Value);
}
