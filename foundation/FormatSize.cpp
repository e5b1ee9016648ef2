/*
 * Turns a byte count into a translated text with a unit, holding the calling thread in the C
 * locale while it formats so that a comma locale cannot change the decimal point.
 */
#include "foundation/FormatSize.h"

#include <locale.h>
#include <wx/intl.h>

namespace
{
/// Formats numbers in the C locale on this thread while it exists, whatever the
/// process's LC_NUMERIC is.
class CNumericLocale
{
public:
    CNumericLocale()
        : Previous(uselocale(CLocale()))
    {
    }
    ~CNumericLocale() { uselocale(Previous); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    static locale_t CLocale()
    {
        // Created on first use and kept for the life of the process, because any thread may have
        // it installed.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        return c;
    }

    locale_t Previous;
};

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;
constexpr std::int64_t GiB = 1024 * MiB;
}

wxString FormatSize(std::int64_t bytes)
{
    const CNumericLocale numbers;
    const double count = static_cast<double>(bytes);
    // The comparisons are strict: exactly 1024 bytes gives "1024 bytes", while 1536 gives "1.50
    // KB".
    if (bytes > GiB)
        return wxString::Format(_("%0.2f GB"), count / 1024.0 / 1024.0 / 1024.0);
    if (bytes > MiB)
        return wxString::Format(_("%0.2f MB"), count / 1024.0 / 1024.0);
    if (bytes > KiB)
        return wxString::Format(_("%0.2f KB"), count / 1024.0);
    return wxString::Format(_("%lld bytes"), static_cast<long long>(bytes));
}
