// What resource scripts made with a dialog editor include: the API's constants and the
// identifier of controls that are never addressed.
#pragma once
#include <windows.h>

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
