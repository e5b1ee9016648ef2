#pragma once

#include <string>

/// Starts wxWidgets once for the whole test program and stops it at the end.
namespace InterfaceTestEnvironment
{
/// The file into which the fake default browser writes each address it is given.
std::string OpenedAddressesFile();
}
