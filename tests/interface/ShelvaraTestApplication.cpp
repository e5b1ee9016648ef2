/*
 * Hands the interface tests a new CShelvaraApp to run.
 */
#include "InterfaceTestEnvironment.h"

#include "shell/ShelvaraApp.h"

wxApp* CreateTestApplication()
{
    return new CShelvaraApp;
}
