#pragma once

#include <string>

/// The system's error numbers and their texts.
namespace SystemError
{
/// The text of an errno value, as strerror gives it in the process's locale.
std::string Text(int errorNumber);
}
