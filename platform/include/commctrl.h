// comctl32: the common controls (image lists, tool bar, status bar, header, progress bar,
// up-down control).
#pragma once
#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- Initialisation -------------------------------------------------------------------------
typedef struct tagINITCOMMONCONTROLSEX {
  // The caller sets this to sizeof(INITCOMMONCONTROLSEX) before the call; it tells the library
  // which layout of the structure it was given.
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
// The union of the eight single-bit classes above, 0x01 through 0x80. The classes that follow
// start at 0x100 and have to be asked for by their own bits.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400
#define ICC_INTERNET_CLASSES 0x00000800
#define ICC_PAGESCROLLER_CLASS 0x00001000
#define ICC_NATIVEFNTCTL_CLASS 0x00002000
#define ICC_STANDARD_CLASSES 0x00004000
#define ICC_LINK_CLASS 0x00008000

void WINAPI InitCommonControls(void);
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX *picce);

// Window subclassing.
typedef LRESULT(CALLBACK *SUBCLASSPROC)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR uIdSubclass,
                                        DWORD_PTR dwRefData);
// A subclass is identified by the procedure and the id together, so one procedure can be installed
// twice on a window under different ids. Setting an existing pair again just replaces its
// reference data.
BOOL WINAPI SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR dwRefData);
BOOL WINAPI GetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass, DWORD_PTR *pdwRefData);
BOOL WINAPI RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass);
// A SUBCLASSPROC ends here for messages it does not consume: the call goes on to the next
// procedure in the window's chain and finally to the original window procedure.
LRESULT WINAPI DefSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---- Shared styles, messages and notifications ----------------------------------------------
#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
// This is CCS_TOP and CCS_NOMOVEY together (1 | 2 = 3), so the low two bits are one field: mask
// with 3 and compare, since a plain test for CCS_TOP also succeeds for a bottom-aligned bar.
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_ADJUSTABLE 0x00000020L
#define CCS_NODIVIDER 0x00000040L
#define CCS_VERT 0x00000080L

#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)

// Notification codes count down from zero in unsigned arithmetic, which wraps: NM_CLICK is 0U - 2
// = 0xFFFFFFFE. The U suffixes keep the type equal to the unsigned code member of NMHDR, so
// comparisons and case labels need no cast.
#define NM_FIRST (0U - 0U)
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_HOVER (NM_FIRST - 13)

// Each control gets its own block below zero, so a code alone tells the kinds apart. HDN_FIRST,
// for example, is 0xFFFFFED4.
#define HDN_FIRST (0U - 300U)
#define TBN_FIRST (0U - 700U)
#define SBN_FIRST (0U - 880U)
#define UDN_FIRST (0U - 721U)

// A real RGB colour has a zero top byte, so these values with 0xFF there cannot be mistaken for
// one.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L
#define CLR_HILIGHT CLR_DEFAULT

// ---- Image lists ----------------------------------------------------------------------------
struct _IMAGELIST;
// The structure is left incomplete here, so callers can only pass the pointer around; the distinct
// type also stops other handles from being passed by mistake.
typedef struct _IMAGELIST *HIMAGELIST;

// ILC_MASK is a separate bit to be combined with one colour format. The numbered formats equal
// their bit depth, so a masked 24-bit list is 0x18 | 0x01 = 0x19.
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x00000004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
// A four-bit field, not a flag: it carries an overlay number shifted left by eight, so overlay 2
// is 0x0200.
#define ILD_OVERLAYMASK 0x00000F00

// The sizes are those of a single image, not of the bitmap that holds them. The list belongs to
// the caller until ImageList_Destroy.
HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL WINAPI ImageList_Destroy(HIMAGELIST himl);
int WINAPI ImageList_GetImageCount(HIMAGELIST himl);
BOOL WINAPI ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount);
// The bitmap may be a strip: its width divided by the image width gives the number of images
// added. The result is the index of the first new one, or -1 on failure, so 0 is a success.
int WINAPI ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
int WINAPI ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// An index of -1 appends instead of replacing, which is what ImageList_AddIcon relies on.
int WINAPI ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
BOOL WINAPI ImageList_Remove(HIMAGELIST himl, int i);
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST himl);
BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
BOOL WINAPI ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy,
                             COLORREF rgbBk, COLORREF rgbFg, UINT fStyle);
BOOL WINAPI ImageList_GetIconSize(HIMAGELIST himl, int *cx, int *cy);
BOOL WINAPI ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
// Only the width of one image is passed; the height is taken from the bitmap, and the number of
// images from its total width divided by cx.
HIMAGELIST WINAPI ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask,
                                       UINT uType, UINT uFlags);
#define ImageList_LoadImage ImageList_LoadImageA
#define ImageList_LoadBitmap(hi, lpbmp, cx, cGrow, crMask) \
  ImageList_LoadImageA(hi, lpbmp, cx, cGrow, crMask, IMAGE_BITMAP, 0)

// ---- Header ---------------------------------------------------------------------------------
#define WC_HEADERA "SysHeader32"
#define WC_HEADER WC_HEADERA

#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080

#define HDI_WIDTH 0x0001
// Width and height share one bit because HDITEM has a single cxy member, whose meaning follows the
// header's orientation.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_DI_SETITEM 0x0040
#define HDI_ORDER 0x0080

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
// Alignment is a two-bit field in which left is zero, so it must be masked before comparing: (fmt
// & HDF_JUSTIFYMASK) == HDF_LEFT. Testing fmt & HDF_LEFT is never true.
#define HDF_JUSTIFYMASK 0x0003
#define HDF_RTLREADING 0x0004
#define HDF_IMAGE 0x0800
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

typedef struct _HD_ITEMA {
  // HDI_ bits that say which of the members below are valid when setting, or wanted when getting.
  // Members whose bit is clear are not to be relied on.
  UINT mask;
  int cxy;
  LPSTR pszText;
  HBITMAP hbm;
  // The capacity of the pszText buffer when text is being fetched; the caller has to supply that
  // buffer.
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
} HDITEMA, *LPHDITEMA, HD_ITEMA, HDITEM, *LPHDITEM, HD_ITEM;

// Used with HDM_LAYOUT: prc points to the rectangle available to the header and its companion
// content, and pwpos receives the position the header should be given. Both must point to the
// caller's storage.
typedef struct _HD_LAYOUT {
  RECT *prc;
  WINDOWPOS *pwpos;
} HDLAYOUT, *LPHDLAYOUT, HD_LAYOUT;

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

// The caller fills in pt, in client coordinates of the header; flags and iItem are the answer.
typedef struct _HD_HITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
} HDHITTESTINFO, *LPHDHITTESTINFO, HD_HITTESTINFO;

// Message numbers are part of the binary interface, so new names may be added but existing offsets
// must not move. HDM_LAYOUT, for instance, is 0x1205.
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_INSERTITEMA (HDM_FIRST + 1)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEMA (HDM_FIRST + 3)
#define HDM_SETITEMA (HDM_FIRST + 4)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_INSERTITEM HDM_INSERTITEMA
#define HDM_GETITEM HDM_GETITEMA
#define HDM_SETITEM HDM_SETITEMA

// These wrappers send the message straight to the window and cast the result back to its natural
// type. Going through int before WPARAM sign-extends a negative index: -1 becomes all one bits
// even where WPARAM has 64 bits.
#define Header_GetItemCount(hwnd) (int)SendMessageA((hwnd), HDM_GETITEMCOUNT, 0, 0)
#define Header_InsertItem(hwnd, i, phdi) \
  (int)SendMessageA((hwnd), HDM_INSERTITEMA, (WPARAM)(int)(i), (LPARAM)(const HDITEMA *)(phdi))
#define Header_DeleteItem(hwnd, i) (BOOL)SendMessageA((hwnd), HDM_DELETEITEM, (WPARAM)(int)(i), 0)
#define Header_GetItem(hwnd, i, phdi) \
  (BOOL)SendMessageA((hwnd), HDM_GETITEMA, (WPARAM)(int)(i), (LPARAM)(HDITEMA *)(phdi))
#define Header_SetItem(hwnd, i, phdi) \
  (BOOL)SendMessageA((hwnd), HDM_SETITEMA, (WPARAM)(int)(i), (LPARAM)(const HDITEMA *)(phdi))
#define Header_Layout(hwnd, playout) (BOOL)SendMessageA((hwnd), HDM_LAYOUT, 0, (LPARAM)(HDLAYOUT *)(playout))
#define Header_GetItemRect(hwnd, i, prc) \
  (BOOL)SendMessageA((hwnd), HDM_GETITEMRECT, (WPARAM)(int)(i), (LPARAM)(RECT *)(prc))

#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA (HDN_FIRST - 3)
// The offsets are not consecutive: 4 is skipped, and the numbers must stay as they are because
// programs are compiled with them.
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGA
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDA
#define HDN_ITEMCLICK HDN_ITEMCLICKA
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKA
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKA
#define HDN_BEGINTRACK HDN_BEGINTRACKA
#define HDN_ENDTRACK HDN_ENDTRACKA
#define HDN_TRACK HDN_TRACKA

typedef struct tagNMHEADERA {
  // Must stay the first member: a WM_NOTIFY handler receives a pointer to NMHDR, looks at its code
  // and then casts the same pointer to this structure. NMUPDOWN depends on the same rule.
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMA *pitem;
} NMHEADERA, *LPNMHEADERA, HD_NOTIFYA, NMHEADER, *LPNMHEADER, HD_NOTIFY;

// ---- Tool bar -------------------------------------------------------------------------------
#define TOOLBARCLASSNAMEA "ToolbarWindow32"
#define TOOLBARCLASSNAME TOOLBARCLASSNAMEA

typedef struct _TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
#if defined(_WIN64) || defined(__LP64__)
  // Fills the gap before the pointer-sized dwData. The members above take 4 + 4 + 1 + 1 = 10
  // bytes, so 6 more place dwData at offset 16; with 4-byte pointers 2 are enough for offset 12.
  BYTE bReserved[6];
#else
  BYTE bReserved[2];
#endif
  DWORD_PTR dwData;
  // Holds either an index into the tool bar's strings or a string pointer, hence the pointer-sized
  // integer.
  INT_PTR iString;
} TBBUTTON, *PTBBUTTON, *LPTBBUTTON;
typedef const TBBUTTON *LPCTBBUTTON;

typedef struct tagTBADDBITMAP {
  // When this is null, nID is a bitmap handle rather than a resource identifier, which is why nID
  // is pointer-sized.
  HINSTANCE hInst;
  UINT_PTR nID;
} TBADDBITMAP, *LPTBADDBITMAP;

#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_WRAP 0x20
#define TBSTATE_ELLIPSES 0x40
#define TBSTATE_MARKED 0x80

// Styles up to 0x80 fit the one-byte fsStyle member of TBBUTTON and describe a button; those from
// 0x0100 up do not fit and are window styles of the bar. TBSTYLE_BUTTON is zero, so it means that
// no other kind is set.
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#define TBSTYLE_NOPREFIX 0x0020
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_ALTDRAG 0x0400
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_CUSTOMERASE 0x2000
#define TBSTYLE_TRANSPARENT 0x8000
#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK
#define BTNS_GROUP TBSTYLE_GROUP
#define BTNS_CHECKGROUP TBSTYLE_CHECKGROUP
#define BTNS_AUTOSIZE TBSTYLE_AUTOSIZE
#define BTNS_NOPREFIX TBSTYLE_NOPREFIX

// Numbers from WM_USER up are private to a window class. TB_ENABLEBUTTON, SB_SETTEXTA and
// PBM_SETRANGE are all WM_USER + 1, so sending one to the wrong kind of control is understood as
// something else.
#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_ADDBUTTONSA (WM_USER + 20)
#define TB_INSERTBUTTONA (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_ADDSTRINGA (WM_USER + 28)
#define TB_GETITEMRECT (WM_USER + 29)
// Tells the bar the caller's sizeof(TBBUTTON) and has to be sent before buttons are added to a bar
// made with CreateWindowEx. CreateToolbarEx takes the same value as uStructSize.
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETBUTTONTEXTA (WM_USER + 45)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_ADDBUTTONS TB_ADDBUTTONSA
#define TB_INSERTBUTTON TB_INSERTBUTTONA
#define TB_ADDSTRING TB_ADDSTRINGA
#define TB_GETBUTTONTEXT TB_GETBUTTONTEXTA

HWND WINAPI CreateToolbarEx(HWND hwnd, DWORD ws, UINT wID, int nBitmaps, HINSTANCE hBMInst, UINT_PTR wBMID,
                            LPCTBBUTTON lpButtons, int iNumButtons, int dxButton, int dyButton,
                            int dxBitmap, int dyBitmap, UINT uStructSize);

// ---- Status bar -----------------------------------------------------------------------------
#define STATUSCLASSNAMEA "msctls_statusbar32"
#define STATUSCLASSNAME STATUSCLASSNAMEA

#define SBARS_SIZEGRIP 0x0100
#define SBARS_TOOLTIPS 0x0800

// The wParam combines a part index in the low byte with SBT_ drawing bits, which begin at 0x0100:
// part 2 drawn with SBT_POPOUT is 0x0202.
#define SB_SETTEXTA (WM_USER + 1)
#define SB_GETTEXTA (WM_USER + 2)
#define SB_GETTEXTLENGTHA (WM_USER + 3)
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_ISSIMPLE (WM_USER + 14)
#define SB_SETTEXT SB_SETTEXTA
#define SB_GETTEXT SB_GETTEXTA
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHA

// Given in place of a part index to address the text of simple mode. It is the largest value of
// the low byte, so ordinary parts have to stay below 255.
#define SB_SIMPLEID 0x00FF

#define SBT_OWNERDRAW 0x1000
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_RTLREADING 0x0400
#define SBT_NOTABPARSING 0x0800

HWND WINAPI CreateStatusWindowA(LONG style, LPCSTR lpszText, HWND hwndParent, UINT wID);
#define CreateStatusWindow CreateStatusWindowA

// ---- Progress bar ---------------------------------------------------------------------------
#define PROGRESS_CLASSA "msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSA

#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04

// Packs both limits into lParam, minimum in the low word and maximum in the high word, so each has
// 16 bits. PBM_SETRANGE32 passes them separately in wParam and lParam for larger ranges.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)

typedef struct {
  int iLow;
  int iHigh;
} PBRANGE, *PPBRANGE;

// ---- Up-down control ------------------------------------------------------------------------
#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

// The limits for the messages that carry 16-bit positions. The range is symmetric, -32767 to
// 32767, so -32768 is outside it.
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

// The low word of lParam is the upper limit and the high word the lower one, the reverse of
// PBM_SETRANGE. The 32-bit form takes the lower limit in wParam and the upper in lParam.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

#define UDN_DELTAPOS (UDN_FIRST - 1)

typedef struct _UDACCEL {
  // Seconds the arrow has been held before nInc becomes the step; an array of these is given in
  // ascending order of nSec.
  UINT nSec;
  UINT nInc;
} UDACCEL, *LPUDACCEL;

typedef struct _NM_UPDOWN {
  NMHDR hdr;
  // The position before the change. iDelta is the proposed step, which the handler may alter, and
  // a nonzero return from the handler refuses the change.
  int iPos;
  int iDelta;
} NMUPDOWN, *LPNMUPDOWN;
#define NM_UPDOWN NMUPDOWN
#define LPNM_UPDOWN LPNMUPDOWN

// The upper limit comes before the lower one, and both before the initial position; all are plain
// int, so swapped arguments compile silently.
HWND WINAPI CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                                HWND hBuddy, int nUpper, int nLower, int nPos);

#ifdef __cplusplus
}
#endif
