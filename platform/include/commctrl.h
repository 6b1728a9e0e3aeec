// comctl32: the common controls.
#pragma once
#include "windows.h"

struct _IMAGELIST;
typedef struct _IMAGELIST *HIMAGELIST;
