// user32: windows, messages, input, drawing helpers, resources, menus, dialogs, controls.
#pragma once
#include "windef.h"
#include "winbase.h"
#include "wingdi.h"
#include "user/window.h"
#include "user/drawing.h"
#include "user/strings.h"
#include "user/resources.h"
#include "user/menus.h"
#include "user/dialogs.h"
#include "user/controls.h"
#include "user/mdi.h"
#include "user/help.h"
