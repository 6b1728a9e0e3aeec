// The Win32 API as this platform offers it.
#pragma once
#include <stdarg.h>
#include "sal.h"
#include "winnt.h"
#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "winnls.h"
#include "wingdi.h"
#include "winuser.h"
#include "winreg.h"
#ifndef WIN32_LEAN_AND_MEAN
#include "cderr.h"
#include "dlgs.h"
#include "ole2.h"
#include "commdlg.h"
#include "shellapi.h"
#include "winnetwk.h"
#include "winver.h"
#endif
#include "generic_names.h"
