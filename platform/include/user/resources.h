// user32 and kernel32: resources of a module (strings, bitmaps, icons, accelerators).
#pragma once
#include "../windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares how a module's resources are named, loaded, drawn and released: strings, bitmaps,
// icons, cursors and accelerator tables. A resource name is either a string or a 16-bit id carried
// in the pointer itself, and IS_INTRESOURCE tells which by checking that nothing is set above the
// low 16 bits. The loading calls take such a name and return a handle, which the drawing and
// translating calls then use.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// The cast to WORD drops higher bits, so 65537 becomes 1. The result is no address and must not be
// dereferenced.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

// Resource types.
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
// Strings are stored in blocks of 16, and the block's name is id / 16 + 1: string 100 is entry 4
// of block 7.
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONTDIR MAKEINTRESOURCEA(7)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEA(11)
// A group type is the type of its single images plus 11: cursor 1 gives 12, icon 3 gives 14. The
// group is the directory that lists the images.
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

// LoadImage.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_COLOR 0x00000002
#define LR_COPYRETURNORG 0x00000004
#define LR_COPYDELETEORG 0x00000008
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_VGACOLOR 0x00000080
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_COPYFROMRESOURCE 0x00004000
// The system keeps and reuses the handle, so the caller must not destroy it.
#define LR_SHARED 0x00008000

// DrawIconEx.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
// Both parts, DI_MASK | DI_IMAGE; one alone draws just the mask or the image.
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
#define DI_NOMIRROR 0x0010

// The system's icons.
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

typedef struct _ICONINFO {
  // TRUE describes an icon, FALSE a cursor. The hot spot counts for cursors; an icon's is its
  // centre.
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  // When hbmColor is null this bitmap is double height, with the AND mask in the upper half and
  // the XOR mask in the lower.
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;

// Accelerator tables.
#define FVIRTKEY TRUE
// The flags combine in fVirt: Ctrl with a virtual key is FVIRTKEY | FCONTROL = 9.
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL {
  BYTE fVirt;
  // A virtual-key code if fVirt has FVIRTKEY, otherwise a character code.
  WORD key;
  WORD cmd;
} ACCEL, *LPACCEL;

// Declared ahead of its use, as C would otherwise limit the tag to the parameter list of
// TranslateAcceleratorA and make it a different type.
struct tagMSG;

// cchBufferMax includes the NUL; longer text is cut to fit.
int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel);
// With a null destination it returns the number of entries, which gives the size to allocate.
int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
// Nonzero means the key was turned into a command, so the loop must not translate or dispatch the
// message too.
int WINAPI TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, struct tagMSG *lpMsg);

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName);
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad);
HICON WINAPI CreateIconIndirect(PICONINFO piconinfo);
HICON WINAPI CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired,
                                      int cyDesired, UINT Flags);
// Picks the best match from a group's data and returns its id; the image loaded under that id is
// what CreateIconFromResourceEx takes.
int WINAPI LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags);
// Creates new bitmaps for hbmMask and hbmColor, which the caller deletes with DeleteObject.
BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo);
HICON WINAPI CopyIcon(HICON hIcon);
BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                       HBRUSH hbrFlickerFreeDraw, UINT diFlags);
BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
BOOL WINAPI DestroyIcon(HICON hIcon);

#define LoadString LoadStringA
#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define TranslateAccelerator TranslateAcceleratorA
#define LoadBitmap LoadBitmapA
#define LoadIcon LoadIconA
#define LoadImage LoadImageA

#ifdef __cplusplus
}
#endif
