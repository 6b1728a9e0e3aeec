// SystemParametersInfoA: the classic desktop's settings, read from the same values that
// GetSystemMetrics and the stock fonts report; the double-click settings can be changed.
#include <windows.h>

#include <cstring>

namespace {

// The 8-point sans serif of captions, menus, status bars and message boxes.
LOGFONTA uiFont(LONG weight) {
  // Fields not set below stay zero: no italic, underline or strikeout, and a width that follows
  // from the height.
  LOGFONTA font{};
  // A negative height measures the characters themselves, without the leading above them. 8 points
  // at 96 dots per inch are 8 * 96 / 72 = 10.67, rounded to 11.
  font.lfHeight = -11;
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::strcpy(font.lfFaceName, "Tahoma");
  return font;
}

// Fills every field but cbSize, which the caller has set and sizedStructure has already compared.
// The sizes come from GetSystemMetrics, so both calls report the same values; only the border
// width is fixed here.
void fillNonClientMetrics(NONCLIENTMETRICSA &m) {
  m.iBorderWidth = 1;
  m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
  m.lfCaptionFont = uiFont(FW_BOLD);
  m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
  m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
  m.lfSmCaptionFont = uiFont(FW_BOLD);
  m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
  m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
  m.lfMenuFont = uiFont(FW_NORMAL);
  m.lfStatusFont = uiFont(FW_NORMAL);
  m.lfMessageFont = uiFont(FW_NORMAL);
}

// A structure whose cbSize the caller must set to its size.
template <class T>
bool sizedStructure(PVOID pvParam) {
  // The null test has to come first, as cbSize is read through the pointer. The size must match
  // exactly: a caller built with a shorter or longer layout of the structure is refused, so
  // nothing is written past its end.
  return pvParam && static_cast<T *>(pvParam)->cbSize == sizeof(T);
}

// Writes one 32-bit value, which serves the UINT, int and BOOL settings alike. A null buffer gives
// FALSE without touching the last error, unlike the failures that reach the end of
// SystemParametersInfoA.
BOOL answer(PVOID pvParam, UINT value) {
  if (!pvParam) return FALSE;
  *static_cast<UINT *>(pvParam) = value;
  return TRUE;
}

}  // namespace

extern "C" {

// Cases that return have settled their own result; those that break fall through to the common
// failure at the end. The unnamed last parameter is ignored, so no change is saved or announced
// from here.
BOOL WINAPI SystemParametersInfoA(UINT uiAction, UINT uiParam, PVOID pvParam, UINT) {
  switch (uiAction) {
    case SPI_GETWORKAREA: {
      // No task bar takes a part of this screen.
      if (!pvParam) return FALSE;
      *static_cast<RECT *>(pvParam) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS: {
      // A wrong cbSize ends in ERROR_INVALID_PARAMETER, as an unknown action does.
      if (!sizedStructure<NONCLIENTMETRICSA>(pvParam)) break;
      fillNonClientMetrics(*static_cast<NONCLIENTMETRICSA *>(pvParam));
      return TRUE;
    }
    case SPI_GETICONMETRICS: {
      if (!sizedStructure<ICONMETRICSA>(pvParam)) break;
      auto &m = *static_cast<ICONMETRICSA *>(pvParam);
      m.iHorzSpacing = GetSystemMetrics(SM_CXICONSPACING);
      m.iVertSpacing = GetSystemMetrics(SM_CYICONSPACING);
      m.iTitleWrap = 1;
      m.lfFont = uiFont(FW_NORMAL);
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
      if (!pvParam) return FALSE;
      *static_cast<LOGFONTA *>(pvParam) = uiFont(FW_NORMAL);
      return TRUE;
    case SPI_ICONHORIZONTALSPACING:
    case SPI_ICONVERTICALSPACING:
      // With a buffer the call reads the spacing; without one it would set it, which this screen does not.
      return answer(pvParam, UINT(GetSystemMetrics(uiAction == SPI_ICONHORIZONTALSPACING ? SM_CXICONSPACING
                                                                                          : SM_CYICONSPACING)));
    case SPI_GETWHEELSCROLLLINES:
    case SPI_GETWHEELSCROLLCHARS: return answer(pvParam, 3);
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT: return answer(pvParam, 4);
    case SPI_GETMOUSEHOVERTIME:
    // In milliseconds, for the hover time as well.
    case SPI_GETMENUSHOWDELAY: return answer(pvParam, 400);
    case SPI_GETKEYBOARDDELAY: return answer(pvParam, 1);
    // The fastest step of a scale from 0 to 31.
    case SPI_GETKEYBOARDSPEED: return answer(pvParam, 31);
    case SPI_GETBORDER: return answer(pvParam, 1);
    case SPI_GETMOUSESPEED: return answer(pvParam, 10);
    case SPI_GETCARETWIDTH: return answer(pvParam, 1);
    case SPI_GETFOREGROUNDLOCKTIMEOUT: return answer(pvParam, 0);
    case SPI_GETSCREENSAVETIMEOUT: return answer(pvParam, 0);
    // The buffer must hold three ints: the two movement thresholds, then the acceleration.
    case SPI_GETMOUSE: {
      if (!pvParam) return FALSE;
      int *values = static_cast<int *>(pvParam);
      values[0] = 6;
      values[1] = 10;
      values[2] = 1;
      return TRUE;
    }
    // The classic look: gradient captions, full-window drags, menus drawn at once.
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETGRADIENTCAPTIONS:
    case SPI_GETICONTITLEWRAP:
    case SPI_GETFASTTASKSWITCH:
    case SPI_GETBEEP:
    case SPI_GETKEYBOARDCUES:
    case SPI_GETUIEFFECTS:
    case SPI_GETFONTSMOOTHING:
    case SPI_GETSHOWIMEUI: return answer(pvParam, TRUE);
    case SPI_GETMENUDROPALIGNMENT:
    case SPI_GETSCREENSAVEACTIVE:
    case SPI_GETSCREENSAVERRUNNING:
    case SPI_GETSCREENREADER:
    case SPI_GETKEYBOARDPREF:
    case SPI_GETLOWPOWERACTIVE:
    case SPI_GETPOWEROFFACTIVE:
    case SPI_GETSNAPTODEFBUTTON:
    case SPI_GETMENUANIMATION:
    case SPI_GETCOMBOBOXANIMATION:
    case SPI_GETLISTBOXSMOOTHSCROLLING:
    case SPI_GETHOTTRACKING:
    case SPI_GETMENUFADE:
    case SPI_GETSELECTIONFADE:
    case SPI_GETTOOLTIPANIMATION:
    case SPI_GETCURSORSHADOW: return answer(pvParam, FALSE);
    case SPI_GETDESKWALLPAPER:
      // uiParam is the size of the buffer; with 0 there is no room even for the terminator of the
      // empty path written below.
      if (!pvParam || uiParam == 0) return FALSE;
      static_cast<char *>(pvParam)[0] = 0;
      return TRUE;
    // The one action here that changes a setting; the new time comes in uiParam, and pvParam is
    // not looked at.
    case SPI_SETDOUBLECLICKTIME: return SetDoubleClickTime(uiParam);
    default: break;
  }
  // Reached by actions without a case and by structures whose cbSize does not match.
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // extern "C"
