// GetSystemMetrics: the classic Windows 2000 metrics at 96 DPI; the screen size follows
// the screen backend. MessageBeep.
#include <cstdio>

#include "screen/screen.h"

extern "C" {

// Answers programs that ask how large the screen and the standard window parts are. Screen sizes
// are read from the screen backend at each call, so they follow a resize, while the other metrics
// are constants from one switch. The display mode query takes its width and height from that same
// switch, so the two answers agree.
int WINAPI GetSystemMetrics(int index) {
  screen::Screen &s = screen::Screen::get();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    // A maximized window is 8 wider than the screen: its 4 pixel sizing frame (SM_CXFRAME) hangs
    // over both sides. A screen 1024 wide gives 1032.
    case SM_CXMAXIMIZED: return index == SM_CXMAXIMIZED ? s.width() + 8 : s.width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED: return index == SM_CYMAXIMIZED ? s.height() + 8 : s.height();
    // The height left for a client area under a 19 pixel caption: a screen 768 high gives 749.
    case SM_CYFULLSCREEN: return s.height() - 19;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXMAXTRACK: return s.width() + 12;
    case SM_CYMAXTRACK: return s.height() + 12;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 16;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 15;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 27;
    case SM_CXMINSPACING: return 160;
    case SM_CYMINSPACING: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON:
    case SM_DEBUG:
    case SM_NETWORK:
    case SM_MENUDROPALIGNMENT:
    case SM_CYKANJIWINDOW:
    case SM_ARRANGE:
    case SM_PENWINDOWS:
    case SM_DBCSENABLED:
    case SM_SECURE:
    case SM_CLEANBOOT:
    case SM_SHOWSOUNDS:
    case SM_SLOWMACHINE:
    case SM_MIDEASTENABLED: return 0;
    case SM_SAMEDISPLAYFORMAT: return 1;
  }
  // An index without a case gives 0, which a caller can't tell from a metric that really is 0.
  return 0;
}

BOOL WINAPI MessageBeep(UINT) {
  // The screen has no sound device: the beep is silent.
  return TRUE;
}

}  // extern "C"

extern "C" {

// One mode: the screen as it is, in 32-bit colour at 60 Hz.
BOOL WINAPI EnumDisplaySettingsA(LPCSTR device, DWORD mode, DEVMODEA *out) {
  // Mode 0 is the whole list, so a program counting modes up from 0 gets FALSE at 1 and stops. The
  // two ENUM_ constants name the same mode. A null device means the current display, and `out` is
  // untouched on failure.
  if (!out || (device && lstrcmpiA(device, "\\\\.\\DISPLAY1") != 0 && lstrcmpiA(device, "DISPLAY") != 0) ||
      (mode != ENUM_CURRENT_SETTINGS && mode != ENUM_REGISTRY_SETTINGS && mode != 0))
    return FALSE;
  // The driver extra size is the caller's own input: it is read before the structure is cleared
  // and put back afterwards.
  WORD extra = out->dmDriverExtra;
  *out = DEVMODEA{};
  lstrcpynA(reinterpret_cast<LPSTR>(out->dmDeviceName), "DISPLAY", CCHDEVICENAME);
  out->dmSpecVersion = 0x0401;
  out->dmSize = sizeof(DEVMODEA);
  out->dmDriverExtra = extra;
  // The flags and position are announced here though no line sets them: the zeros left by clearing
  // the structure are their values.
  out->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY | DM_POSITION;
  out->dmBitsPerPel = 32;
  out->dmPelsWidth = DWORD(GetSystemMetrics(SM_CXSCREEN));
  out->dmPelsHeight = DWORD(GetSystemMetrics(SM_CYSCREEN));
  out->dmDisplayFrequency = 60;
  out->dmLogPixels = 96;
  return TRUE;
}

}  // extern "C"
