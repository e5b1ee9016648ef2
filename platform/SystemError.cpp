#include "platform/SystemError.h"

#include <cstring>
#include <locale.h>

namespace SystemError
{
std::string Text(int errorNumber)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const char* text = strerror_l(errorNumber, cLocale);
    return text != nullptr ? std::string(text) : std::string();
}
}
