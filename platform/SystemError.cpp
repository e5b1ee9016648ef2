#include "platform/SystemError.h"

#include <cstring>

namespace SystemError
{
std::string Text(int errorNumber)
{
    char buffer[256] = {};
    // The GNU form: gives its own text or one in the buffer; safe on any thread.
    const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : std::string();
}
}
