#pragma once

#include <string>

class wxApp;

/// Starts wxWidgets once for the whole test program and stops it at the end.
namespace InterfaceTestEnvironment
{
/// The file into which the fake default browser writes each address it is given.
std::string OpenedAddressesFile();
}

/// The application object that the environment starts; each test program defines it.
/// Its OnInit is not run.
wxApp* CreateTestApplication();
