// user32: dialog templates, the dialog manager and message boxes.
#pragma once
#include "window.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares the dialog manager: the templates that describe a dialog, the calls that create and run
// it, helpers that reach its controls by id, and message boxes. A modal dialog runs its own
// message loop inside the DialogBox call until EndDialog supplies the result. A modeless one
// returns a window at once and relies on the caller's loop to offer it messages through
// IsDialogMessageA. In both cases a DLGPROC sees each message first and returns nonzero if it
// handled it; otherwise the default dialog handling follows. Message results other than that go
// through DWLP_MSGRESULT.
typedef INT_PTR(CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- Templates ------------------------------------------------------------------------------
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x400L
#define DS_CENTER 0x800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
// Two bits together (0x40 | 0x08 = 0x48): test for both, because DS_SETFONT alone is an ordinary
// font request.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#pragma pack(push, 2)
// The fixed head of a template in memory, followed by variable-length data. Packing to 2 makes it
// 18 bytes (4 + 4 + 2 + four shorts); natural alignment would round it to 20 and misplace what
// follows.
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  // The number of item records after the header; a reader walks exactly this many.
  WORD cdit;
  // Position and size are in dialog units, not pixels; MapDialogRect does the conversion.
  short x;
  short y;
  short cx;
  short cy;
} DLGTEMPLATE, *LPDLGTEMPLATEA, *LPDLGTEMPLATE;
typedef const DLGTEMPLATE *LPCDLGTEMPLATEA, *LPCDLGTEMPLATE;

// Also 18 bytes when packed. In a template each item record starts on a 4-byte boundary, so a
// reader must align before it reads one.
typedef struct {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
} DLGITEMTEMPLATE, *PDLGITEMTEMPLATEA, *LPDLGITEMTEMPLATE;
#pragma pack(pop)

// ---- The dialog manager ---------------------------------------------------------------------
#define WC_DIALOG ((LPCSTR)(ULONG_PTR)0x8002)
// Extra window bytes that a private dialog class must reserve. The three slots below need 24 of
// them with 8-byte pointers and 12 with 4-byte ones.
#define DLGWINDOWEXTRA 30

// Window data of a dialog (GetWindowLongPtrA / SetWindowLongPtrA).
#define DWLP_MSGRESULT 0
// Offsets follow the pointer size: DWLP_DLGPROC and DWLP_USER are 8 and 16 in a 64-bit build, 4
// and 8 in a 32-bit one.
#define DWLP_DLGPROC (DWLP_MSGRESULT + sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + sizeof(DLGPROC))
#if !defined(_WIN64) && !defined(__LP64__)
// Hidden in 64-bit builds, where the fixed offsets 4 and 8 would land inside or on the wrong
// 8-byte slot.
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8
#endif

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// Found in the high word of the DM_GETDEFID result when the low word holds a valid default id; it
// tells an id of 0 from no default button.
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE results
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// The same bit as DLGC_WANTALLKEYS, so the two can't be told apart in a result.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Command ids of the standard buttons
#define IDOK 1
// The Escape key and the close box of a dialog also arrive as this command, even when no button
// has the id.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// Returns the value given to EndDialog. -1 reports failure, so a dialog should not use -1 as a
// result of its own.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
// Returns without waiting. End such a dialog with DestroyWindow, since EndDialog is meant for the
// modal kind.
HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBoxA(inst, name, parent, proc) DialogBoxParamA(inst, name, parent, proc, 0L)
#define DialogBoxIndirectA(inst, tmpl, parent, proc) \
  DialogBoxIndirectParamA(inst, tmpl, parent, proc, 0L)
#define CreateDialogA(inst, name, parent, proc) CreateDialogParamA(inst, name, parent, proc, 0L)
#define CreateDialogIndirectA(inst, tmpl, parent, proc) \
  CreateDialogIndirectParamA(inst, tmpl, parent, proc, 0L)
// Expands in two steps: DialogBox(i, n, p, f) becomes DialogBoxA(i, n, p, f) and then
// DialogBoxParamA(i, n, p, f, 0L).
#define DialogBox DialogBoxA
#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirect DialogBoxIndirectA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define CreateDialog CreateDialogA
#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirect CreateDialogIndirectA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
// Marks the dialog as finished but doesn't leave the dialog procedure; code after the call still
// runs, and the modal loop ends afterwards.
BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult);
// Nonzero means the message has been processed, so it must not go to TranslateMessage or
// DispatchMessage as well.
BOOL WINAPI IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
#define IsDialogMessage IsDialogMessageA
// Meant for window procedures of private dialog classes. Calling it from a DLGPROC recurses,
// because it calls that procedure itself.
LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcA

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
// cchMax counts the terminating NUL, while the returned length doesn't.
UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// Returns 0 both for the number 0 and for text that is no number; lpTranslated tells them apart.
// With bSigned set, cast the result to int.
UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL *lpTranslated, BOOL bSigned);
LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Clears the buttons whose ids lie from first to last and checks one, so the ids of a group must
// be consecutive.
BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
// Scales x by the base width / 4 and y by the base height / 8. With a base of 8 by 16, the point
// (40, 14) becomes (80, 28).
BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect);
HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
LONG WINAPI GetDialogBaseUnits(void);
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA

// ---- Directory lists (LB_DIR, CB_DIR, DlgDirList) -------------------------------------------
#define DDL_READWRITE 0x0000
#define DDL_READONLY 0x0001
#define DDL_HIDDEN 0x0002
#define DDL_SYSTEM 0x0004
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE 0x0020
#define DDL_POSTMSGS 0x2000
#define DDL_DRIVES 0x4000
// Without it, ordinary files are listed beside the requested kinds. DDL_DIRECTORY | DDL_EXCLUSIVE
// lists directories alone.
#define DDL_EXCLUSIVE 0x8000

// lpPathSpec is changed by the call, so pass a writable buffer and not a string literal.
int WINAPI DlgDirListA(HWND hDlg, LPSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType);
BOOL WINAPI DlgDirSelectExA(HWND hwndDlg, LPSTR lpString, int chCount, int idListBox);
int WINAPI DlgDirListComboBoxA(HWND hDlg, LPSTR lpPathSpec, int nIDComboBox, int nIDStaticPath, UINT uFiletype);
BOOL WINAPI DlgDirSelectComboBoxExA(HWND hwndDlg, LPSTR lpString, int cchOut, int idComboBox);
#define DlgDirList DlgDirListA
#define DlgDirSelectEx DlgDirSelectExA
#define DlgDirListComboBox DlgDirListComboBoxA
#define DlgDirSelectComboBoxEx DlgDirSelectComboBoxExA

// ---- Message boxes --------------------------------------------------------------------------
// MB_OK and the four icon values are declared with MessageBeep.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
// The button sets are numbers, not bits: 3 here is not MB_OKCANCEL | MB_ABORTRETRYIGNORE. Mask
// with MB_TYPEMASK, then compare.
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
// Shifted right by 8, the masked value is the zero-based index of the default button:
// MB_DEFBUTTON3 gives 2.
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
// Covers MB_HELP and MB_NOFOCUS (0x4000 | 0x8000).
#define MB_MISCMASK 0x0000C000L

// Returns the id of the chosen button, such as IDOK, or 0 on failure.
int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
int WINAPI MessageBoxExA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId);
#define MessageBox MessageBoxA
#define MessageBoxEx MessageBoxExA

#ifdef __cplusplus
}
#endif
