/*
 * Supplies a plain wxApp that shows the program's title as its display name.
 */
#include "InterfaceTestEnvironment.h"

#include "resources/ProductInfo.h"

#include <wx/app.h>

wxApp* CreateTestApplication()
{
    auto* application = new wxApp;
    application->SetAppDisplayName(ProductInfo::ProgramTitle);
    return application;
}
