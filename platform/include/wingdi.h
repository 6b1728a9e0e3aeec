// gdi32: device contexts, drawing objects, drawing, text, regions.
#pragma once
#include "windef.h"
