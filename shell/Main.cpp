/*
 * Makes CShelvaraApp the program's application class and supplies its entry point.
 */
#include "shell/ShelvaraApp.h"

wxIMPLEMENT_APP(CShelvaraApp);
