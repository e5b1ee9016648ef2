#pragma once

#include <cstdint>
#include <wx/string.h>

/// The short text of a byte count in the interface's language: "%0.2f GB" above 1 GiB,
/// "%0.2f MB" above 1 MiB, "%0.2f KB" above 1 KiB, else "%d bytes" (counts of 1024 and
/// below, negative ones included). The number always has a decimal point.
wxString FormatSize(std::int64_t bytes);
