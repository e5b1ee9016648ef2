#include "InterfaceTestEnvironment.h"

#include <wx/app.h>

wxApp* CreateTestApplication()
{
    return new wxApp;
}
