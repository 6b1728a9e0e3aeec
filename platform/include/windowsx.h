// Message crackers and control helpers: macros over SendMessage and the GDI calls that let a
// window procedure name its handlers instead of unpacking wParam and lParam by hand.
#pragma once
#include <windows.h>

// ---- Windows and GDI objects ---------------------------------------------------------------
#define GetWindowInstance(hwnd) ((HMODULE)GetWindowLongPtrA(hwnd, GWLP_HINSTANCE))
#define GetWindowStyle(hwnd) ((DWORD)GetWindowLongA(hwnd, GWL_STYLE))
#define GetWindowExStyle(hwnd) ((DWORD)GetWindowLongA(hwnd, GWL_EXSTYLE))
#define GetWindowOwner(hwnd) GetWindow(hwnd, GW_OWNER)
#define GetFirstChild(hwnd) GetTopWindow(hwnd)
#define GetFirstSibling(hwnd) GetWindow(hwnd, GW_HWNDFIRST)
#define GetLastSibling(hwnd) GetWindow(hwnd, GW_HWNDLAST)
#define GetNextSibling(hwnd) GetWindow(hwnd, GW_HWNDNEXT)
#define GetPrevSibling(hwnd) GetWindow(hwnd, GW_HWNDPREV)
#define GetWindowID(hwnd) GetDlgCtrlID(hwnd)
// Turning redraw back on does not repaint what changed meanwhile, so follow it with an
// invalidation of the window.
#define SetWindowRedraw(hwnd, redraw) ((void)SendMessageA(hwnd, WM_SETREDRAW, (WPARAM)(BOOL)(redraw), 0L))
// Gives back the former procedure. Keep it: the new one passes unhandled messages to it through
// CallWindowProc, and it is needed to undo the subclassing.
#define SubclassWindow(hwnd, proc) ((WNDPROC)SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)(WNDPROC)(proc)))
#define IsMinimized(hwnd) IsIconic(hwnd)
#define IsMaximized(hwnd) IsZoomed(hwnd)
// Both style bits must be clear. Visibility is not looked at, so a hidden window can count as
// restored.
#define IsRestored(hwnd) ((GetWindowStyle(hwnd) & (WS_MINIMIZE | WS_MAXIMIZE)) == 0L)
// The window uses the font without owning it, so the caller keeps it alive as long as the window
// needs it and deletes it afterwards.
#define SetWindowFont(hwnd, font, redraw) \
  ((void)SendMessageA(hwnd, WM_SETFONT, (WPARAM)(HFONT)(font), (LPARAM)(BOOL)(redraw)))
#define GetWindowFont(hwnd) ((HFONT)SendMessageA(hwnd, WM_GETFONT, 0L, 0L))

// The pen must not be selected in a device context at this point; put the former pen back first.
#define DeletePen(pen) DeleteObject((HGDIOBJ)(HPEN)(pen))
// The result is the pen that was selected before. Keep it and select it again before deleting the
// new one or releasing the context.
#define SelectPen(dc, pen) ((HPEN)SelectObject(dc, (HGDIOBJ)(HPEN)(pen)))
#define GetStockPen(i) ((HPEN)GetStockObject(i))
#define DeleteBrush(brush) DeleteObject((HGDIOBJ)(HBRUSH)(brush))
#define SelectBrush(dc, brush) ((HBRUSH)SelectObject(dc, (HGDIOBJ)(HBRUSH)(brush)))
#define GetStockBrush(i) ((HBRUSH)GetStockObject(i))
#define DeleteRgn(region) DeleteObject((HGDIOBJ)(HRGN)(region))
#define DeleteFont(font) DeleteObject((HGDIOBJ)(HFONT)(font))
#define SelectFont(dc, font) ((HFONT)SelectObject(dc, (HGDIOBJ)(HFONT)(font)))
#define GetStockFont(i) ((HFONT)GetStockObject(i))
#define DeleteBitmap(bitmap) DeleteObject((HGDIOBJ)(HBITMAP)(bitmap))
// A bitmap can be selected only into a memory device context, and into one at a time.
#define SelectBitmap(dc, bitmap) ((HBITMAP)SelectObject(dc, (HGDIOBJ)(HBITMAP)(bitmap)))
// The signs are turned so that positive amounts shrink: 2 and 3 on (0, 0, 100, 50) give (2, 3, 98,
// 47). The parentheses let an amount such as a + b be negated as a whole.
#define InsetRect(rect, dx, dy) InflateRect((rect), -(dx), -(dy))

// ---- Message crackers: HANDLE_MSG(hwnd, WM_X, OnX) inside a window procedure's switch -----
#define HANDLE_MSG(hwnd, message, fn) \
  case (message): return HANDLE_##message((hwnd), (wParam), (lParam), (fn))

// HANDLE_MSG pastes the message name onto HANDLE_, so it needs the literal WM_ name, and it uses
// the enclosing procedure's variables, which must be called wParam and lParam. Here the handler's
// TRUE becomes 0, which lets creation go on, and FALSE becomes -1, which makes it fail.
#define HANDLE_WM_CREATE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPCREATESTRUCTA)(lParam)) ? 0L : (LRESULT)-1L)
// The handler's BOOL is returned as it is, because this message uses the opposite sign to
// WM_CREATE: zero stops the creation.
#define HANDLE_WM_NCCREATE(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (LPCREATESTRUCTA)(lParam))
// The handler runs for its effect, and the comma expression then supplies 0 as the message's
// result. This lets it be a void function; the other macros ending in 0L work alike.
#define HANDLE_WM_DESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_NCDESTROY(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_CLOSE(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
#define HANDLE_WM_QUIT(hwnd, wParam, lParam, fn) ((fn)((hwnd), (int)(wParam)), 0L)
#define HANDLE_WM_PAINT(hwnd, wParam, lParam, fn) ((fn)(hwnd), 0L)
// The result matters here: non-zero says that the background has been erased, while zero leaves
// that to the painting code.
#define HANDLE_WM_ERASEBKGND(hwnd, wParam, lParam, fn) (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (HDC)(wParam))
#define HANDLE_WM_SIZE(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (UINT)(wParam), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
// The step through short restores the sign: a low word of 0xFFF6 is -10 and not 65526. Windows
// left of or above the origin depend on it.
#define HANDLE_WM_MOVE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
// The last argument is zero when the message comes from a call to ShowWindow.
#define HANDLE_WM_SHOWWINDOW(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam), (UINT)(lParam)), 0L)
// The two halves of wParam are split around the window handle: the handler gets the state, the
// other window, then whether this one is minimised.
#define HANDLE_WM_ACTIVATE(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (UINT)LOWORD(wParam), (HWND)(lParam), (BOOL)HIWORD(wParam)), 0L)
#define HANDLE_WM_SETFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define HANDLE_WM_KILLFOCUS(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HWND)(wParam)), 0L)
#define HANDLE_WM_ENABLE(hwnd, wParam, lParam, fn) ((fn)((hwnd), (BOOL)(wParam)), 0L)
// The handler changes the structure in place; the zero result carries nothing.
#define HANDLE_WM_GETMINMAXINFO(hwnd, wParam, lParam, fn) ((fn)((hwnd), (LPMINMAXINFO)(lParam)), 0L)
#define HANDLE_WM_TIMER(hwnd, wParam, lParam, fn) ((fn)((hwnd), (UINT)(wParam)), 0L)
// A wParam of 0x03000064 gives id 100 and code 768. For a menu item or an accelerator the control
// handle is null, and the code is 0 or 1.
#define HANDLE_WM_COMMAND(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (int)LOWORD(wParam), (HWND)(lParam), (UINT)HIWORD(wParam)), 0L)
// The system uses the low four bits of the command itself, so a handler should compare (cmd &
// 0xFFF0) with the SC_ values.
#define HANDLE_WM_SYSCOMMAND(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (UINT)(wParam), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam)), 0L)
// The handler's result is returned untouched, since its meaning depends on the notification code.
#define HANDLE_WM_NOTIFY(hwnd, wParam, lParam, fn) (fn)((hwnd), (int)(wParam), (NMHDR *)(lParam))
// TRUE asks the system to set the focus to the control passed as the second argument; a handler
// that sets the focus itself returns FALSE. lParam arrives unconverted, as the value given when
// the dialog was created.
#define HANDLE_WM_INITDIALOG(hwnd, wParam, lParam, fn) \
  (LRESULT)(DWORD)(UINT)(BOOL)(fn)((hwnd), (HWND)(wParam), lParam)
#define HANDLE_WM_INITMENU(hwnd, wParam, lParam, fn) ((fn)((hwnd), (HMENU)(wParam)), 0L)
// The low word is the position of the item that opens the menu, and the high word tells whether it
// is the window menu.
#define HANDLE_WM_INITMENUPOPUP(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (HMENU)(wParam), (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam)), 0L)
// From the keyboard both coordinates are -1. The cast through short widens 0xFFFF to 0xFFFFFFFF,
// so a handler that takes int still sees -1.
#define HANDLE_WM_CONTEXTMENU(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (HWND)(wParam), (UINT)(short)LOWORD(lParam), (UINT)(short)HIWORD(lParam)), 0L)
// TRUE stops further processing. A handler that sets no cursor should return what DefWindowProc
// gives, so that the usual cursor appears.
#define HANDLE_WM_SETCURSOR(hwnd, wParam, lParam, fn) \
  (LRESULT)(DWORD)(BOOL)(fn)((hwnd), (HWND)(wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam))
#define HANDLE_WM_DRAWITEM(hwnd, wParam, lParam, fn) ((fn)((hwnd), (const DRAWITEMSTRUCT *)(lParam)), 0L)
// The handler answers by writing the item's size into the structure, which is why the pointer is
// not const here, unlike in WM_DRAWITEM.
#define HANDLE_WM_MEASUREITEM(hwnd, wParam, lParam, fn) ((fn)((hwnd), (MEASUREITEMSTRUCT *)(lParam)), 0L)
// Shares its argument list with WM_KEYUP, which passes FALSE as the third argument, so one
// function can serve both. In the flags, 0x4000 means the key was already down, which marks an
// automatic repeat.
#define HANDLE_WM_KEYDOWN(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_KEYUP(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
// The zero result ends the message here. A handler that does not pass unused keys to DefWindowProc
// disables system keys such as Alt+F4.
#define HANDLE_WM_SYSKEYDOWN(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (UINT)(wParam), TRUE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_SYSKEYUP(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (UINT)(wParam), FALSE, (int)(short)LOWORD(lParam), (UINT)HIWORD(lParam)), 0L)
#define HANDLE_WM_CHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
#define HANDLE_WM_SYSCHAR(hwnd, wParam, lParam, fn) ((fn)((hwnd), (TCHAR)(wParam), (int)(short)LOWORD(lParam)), 0L)
// Positions are relative to the client area and signed: with the mouse captured they can be
// negative. The key flags come last, though they are in wParam.
#define HANDLE_WM_MOUSEMOVE(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
// The FALSE tells a single press from the double click below, so one handler can take both
// messages.
#define HANDLE_WM_LBUTTONDOWN(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
// Comes in place of the second press, and only for window classes with CS_DBLCLKS. The first press
// has already been delivered by then.
#define HANDLE_WM_LBUTTONDBLCLK(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), TRUE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_LBUTTONUP(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_RBUTTONDOWN(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_RBUTTONDBLCLK(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), TRUE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_RBUTTONUP(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_MBUTTONDOWN(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), FALSE, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
#define HANDLE_WM_MBUTTONUP(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (UINT)(wParam)), 0L)
// The delta is signed: a high word of 0xFF88 is -120, one notch towards the user. Unlike in the
// other mouse messages, the position is in screen coordinates.
#define HANDLE_WM_MOUSEWHEEL(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (int)(short)HIWORD(wParam), \
        (UINT)(short)LOWORD(wParam)), 0L)
// The control handle is null when the message comes from the window's own scroll bar. The position
// has 16 bits, so longer ranges have to read it with GetScrollInfo.
#define HANDLE_WM_HSCROLL(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (HWND)(lParam), (UINT)LOWORD(wParam), (int)(short)HIWORD(wParam)), 0L)
#define HANDLE_WM_VSCROLL(hwnd, wParam, lParam, fn) \
  ((fn)((hwnd), (HWND)(lParam), (UINT)LOWORD(wParam), (int)(short)HIWORD(wParam)), 0L)
// The brush returned is used after the handler ends and is not deleted by the system, so it must
// be kept and not created anew at each call. The last argument names the kind of control, which
// lets one handler serve all six of these messages.
#define HANDLE_WM_CTLCOLOREDIT(hwnd, wParam, lParam, fn) \
  (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_EDIT)
#define HANDLE_WM_CTLCOLORLISTBOX(hwnd, wParam, lParam, fn) \
  (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_LISTBOX)
#define HANDLE_WM_CTLCOLORBTN(hwnd, wParam, lParam, fn) \
  (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_BTN)
#define HANDLE_WM_CTLCOLORDLG(hwnd, wParam, lParam, fn) \
  (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_DLG)
// Edit controls that are disabled or read-only send this message and not WM_CTLCOLOREDIT.
#define HANDLE_WM_CTLCOLORSTATIC(hwnd, wParam, lParam, fn) \
  (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_STATIC)
#define HANDLE_WM_CTLCOLORSCROLLBAR(hwnd, wParam, lParam, fn) \
  (LRESULT)(UINT_PTR)(HBRUSH)(fn)((hwnd), (HDC)(wParam), (HWND)(lParam), CTLCOLOR_SCROLLBAR)

// The same messages handed on to another procedure: FORWARD_WM_X(hwnd, ..., DefWindowProc).
#define FORWARD_WM_DESTROY(hwnd, fn) (void)(fn)((hwnd), WM_DESTROY, 0L, 0L)
// The default procedure answers by destroying the window, so a handler keeps it open by not
// forwarding. As in the other forwarding macros, the result of fn is dropped.
#define FORWARD_WM_CLOSE(hwnd, fn) (void)(fn)((hwnd), WM_CLOSE, 0L, 0L)
// For handlers that do no painting of their own. After BeginPaint and EndPaint the area is already
// valid and nothing is left to forward.
#define FORWARD_WM_PAINT(hwnd, fn) (void)(fn)((hwnd), WM_PAINT, 0L, 0L)
// Packs the arguments back the way HANDLE_WM_SIZE unpacked them, each size cut to 16 bits.
#define FORWARD_WM_SIZE(hwnd, state, cx, cy, fn) \
  (void)(fn)((hwnd), WM_SIZE, (WPARAM)(UINT)(state), MAKELPARAM((cx), (cy)))
// The arguments stand in the order in which the handler received them; id and code go back into
// the two halves of wParam.
#define FORWARD_WM_COMMAND(hwnd, id, hwndCtl, codeNotify, fn) \
  (void)(fn)((hwnd), WM_COMMAND, MAKEWPARAM((UINT)(id), (UINT)(codeNotify)), (LPARAM)(HWND)(hwndCtl))
#define FORWARD_WM_SYSCOMMAND(hwnd, cmd, x, y, fn) \
  (void)(fn)((hwnd), WM_SYSCOMMAND, (WPARAM)(UINT)(cmd), MAKELPARAM((x), (y)))
#define FORWARD_WM_KEYDOWN(hwnd, vk, cRepeat, flags, fn) \
  (void)(fn)((hwnd), WM_KEYDOWN, (WPARAM)(UINT)(vk), MAKELPARAM((cRepeat), (flags)))
// The handler was given only the repeat count, so the high word goes out as zero and the scan code
// and key flags are not passed on.
#define FORWARD_WM_CHAR(hwnd, ch, cRepeat, fn) \
  (void)(fn)((hwnd), WM_CHAR, (WPARAM)(TCHAR)(ch), MAKELPARAM((cRepeat), 0))
// The flag from the handler chooses the message again, so a double click is forwarded as one.
#define FORWARD_WM_LBUTTONDOWN(hwnd, fDoubleClick, x, y, keyFlags, fn) \
  (void)(fn)((hwnd), (fDoubleClick) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, (WPARAM)(UINT)(keyFlags), MAKELPARAM((x), (y)))
#define FORWARD_WM_MOUSEMOVE(hwnd, x, y, keyFlags, fn) \
  (void)(fn)((hwnd), WM_MOUSEMOVE, (WPARAM)(UINT)(keyFlags), MAKELPARAM((x), (y)))

// ---- Controls --------------------------------------------------------------------------------
#define Button_Enable(hwnd, enable) EnableWindow((hwnd), (enable))
// The size counts the terminator, and longer text is cut. Allow the result of Button_GetTextLength
// plus one.
#define Button_GetText(hwnd, text, size) GetWindowTextA((hwnd), (text), (size))
#define Button_GetTextLength(hwnd) GetWindowTextLengthA(hwnd)
#define Button_SetText(hwnd, text) SetWindowTextA((hwnd), (text))
// Can be 2 for the undetermined state of a three-state button, so compare with BST_CHECKED and do
// not test for non-zero.
#define Button_GetCheck(hwnd) ((int)(DWORD)SendMessageA((hwnd), BM_GETCHECK, 0L, 0L))
// Sends no BN_CLICKED to the parent, so code that depends on the click must be called separately.
#define Button_SetCheck(hwnd, check) ((void)SendMessageA((hwnd), BM_SETCHECK, (WPARAM)(int)(check), 0L))
#define Button_GetState(hwnd) ((int)(DWORD)SendMessageA((hwnd), BM_GETSTATE, 0L, 0L))
// Changes the pressed look of the button, not its check mark.
#define Button_SetState(hwnd, state) ((UINT)(DWORD)SendMessageA((hwnd), BM_SETSTATE, (WPARAM)(int)(state), 0L))
// Redraw is reduced to 1 or 0 before packing, because the low word would lose a true value such as
// 0x10000.
#define Button_SetStyle(hwnd, style, redraw) \
  ((void)SendMessageA((hwnd), BM_SETSTYLE, (WPARAM)LOWORD(style), MAKELPARAM(((redraw) ? TRUE : FALSE), 0)))

#define Static_Enable(hwnd, enable) EnableWindow((hwnd), (enable))
#define Static_GetText(hwnd, text, size) GetWindowTextA((hwnd), (text), (size))
#define Static_GetTextLength(hwnd) GetWindowTextLengthA(hwnd)
#define Static_SetText(hwnd, text) SetWindowTextA((hwnd), (text))
// Returns the former icon, which the caller has to destroy if it owns it.
#define Static_SetIcon(hwnd, icon) ((HICON)(UINT_PTR)SendMessageA((hwnd), STM_SETICON, (WPARAM)(HICON)(icon), 0L))
#define Static_GetIcon(hwnd, icon) ((HICON)(UINT_PTR)SendMessageA((hwnd), STM_GETICON, 0L, 0L))

#define Edit_Enable(hwnd, enable) EnableWindow((hwnd), (enable))
#define Edit_GetText(hwnd, text, size) GetWindowTextA((hwnd), (text), (size))
#define Edit_GetTextLength(hwnd) GetWindowTextLengthA(hwnd)
#define Edit_SetText(hwnd, text) SetWindowTextA((hwnd), (text))
// Restricts what the user types; text already there or set by the program is not cut.
#define Edit_LimitText(hwnd, limit) ((void)SendMessageA((hwnd), EM_LIMITTEXT, (WPARAM)(limit), 0L))
#define Edit_GetLineCount(hwnd) ((int)(DWORD)SendMessageA((hwnd), EM_GETLINECOUNT, 0L, 0L))
// The start is in the low word and the end, one past the last selected character, in the high
// word: 3 to 7 gives 0x00070003. Positions above 65535 do not fit.
#define Edit_GetSel(hwnd) ((DWORD)SendMessageA((hwnd), EM_GETSEL, 0L, 0L))
// From 0 to -1 selects all the text; a start of -1 removes the selection.
#define Edit_SetSel(hwnd, start, end) ((void)SendMessageA((hwnd), EM_SETSEL, (WPARAM)(start), (LPARAM)(end)))
// The zero wParam means that the user cannot undo the replacement. With nothing selected, the text
// is inserted at the caret.
#define Edit_ReplaceSel(hwnd, text) ((void)SendMessageA((hwnd), EM_REPLACESEL, 0L, (LPARAM)(LPCSTR)(text)))
#define Edit_GetModify(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), EM_GETMODIFY, 0L, 0L))
#define Edit_SetModify(hwnd, modified) ((void)SendMessageA((hwnd), EM_SETMODIFY, (WPARAM)(UINT)(modified), 0L))
#define Edit_CanUndo(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), EM_CANUNDO, 0L, 0L))
#define Edit_Undo(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), EM_UNDO, 0L, 0L))
#define Edit_EmptyUndoBuffer(hwnd) ((void)SendMessageA((hwnd), EM_EMPTYUNDOBUFFER, 0L, 0L))
#define Edit_SetReadOnly(hwnd, readOnly) ((BOOL)(DWORD)SendMessageA((hwnd), EM_SETREADONLY, (WPARAM)(BOOL)(readOnly), 0L))
// A character of zero shows the typed text again.
#define Edit_SetPasswordChar(hwnd, ch) ((void)SendMessageA((hwnd), EM_SETPASSWORDCHAR, (WPARAM)(UINT)(ch), 0L))
#define Edit_ScrollCaret(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), EM_SCROLLCARET, 0, 0L))

#define ListBox_Enable(hwnd, enable) EnableWindow((hwnd), (enable))
#define ListBox_GetCount(hwnd) ((int)(DWORD)SendMessageA((hwnd), LB_GETCOUNT, 0L, 0L))
#define ListBox_ResetContent(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), LB_RESETCONTENT, 0L, 0L))
// Returns the new index, or a negative value on failure. In a sorted list that index need not be
// the last, so use it when attaching item data.
#define ListBox_AddString(hwnd, text) ((int)(DWORD)SendMessageA((hwnd), LB_ADDSTRING, 0L, (LPARAM)(LPCSTR)(text)))
// Does not sort, even in a sorted list; an index of -1 appends.
#define ListBox_InsertString(hwnd, index, text) \
  ((int)(DWORD)SendMessageA((hwnd), LB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(LPCSTR)(text)))
// The same message as ListBox_AddString, but for owner-drawn lists without stored strings, where
// the value itself becomes the item's data.
#define ListBox_AddItemData(hwnd, data) ((int)(DWORD)SendMessageA((hwnd), LB_ADDSTRING, 0L, (LPARAM)(data)))
#define ListBox_InsertItemData(hwnd, index, data) \
  ((int)(DWORD)SendMessageA((hwnd), LB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(data)))
// Later items move down by one, so a loop that deletes several should run from the highest index
// to the lowest.
#define ListBox_DeleteString(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), LB_DELETESTRING, (WPARAM)(int)(index), 0L))
#define ListBox_GetTextLen(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), LB_GETTEXTLEN, (WPARAM)(int)(index), 0L))
// No size is passed, so the buffer must hold ListBox_GetTextLen plus one for the terminator.
#define ListBox_GetText(hwnd, index, buffer) \
  ((int)(DWORD)SendMessageA((hwnd), LB_GETTEXT, (WPARAM)(int)(index), (LPARAM)(LPCSTR)(buffer)))
// Keeps the full pointer width, where the neighbouring macros narrow to int, because item data
// often holds an address. A stored -1 looks the same as an error.
#define ListBox_GetItemData(hwnd, index) ((LRESULT)(ULONG_PTR)SendMessageA((hwnd), LB_GETITEMDATA, (WPARAM)(int)(index), 0L))
#define ListBox_SetItemData(hwnd, index, data) \
  ((int)(DWORD)SendMessageA((hwnd), LB_SETITEMDATA, (WPARAM)(int)(index), (LPARAM)(data)))
// Matches the beginning of an item without regard to case. The search starts after the given index
// and wraps round, so -1 covers the list from the top.
#define ListBox_FindString(hwnd, start, text) \
  ((int)(DWORD)SendMessageA((hwnd), LB_FINDSTRING, (WPARAM)(int)(start), (LPARAM)(LPCSTR)(text)))
#define ListBox_FindItemData(hwnd, start, data) \
  ((int)(DWORD)SendMessageA((hwnd), LB_FINDSTRING, (WPARAM)(int)(start), (LPARAM)(data)))
#define ListBox_SelectString(hwnd, start, text) \
  ((int)(DWORD)SendMessageA((hwnd), LB_SELECTSTRING, (WPARAM)(int)(start), (LPARAM)(LPCSTR)(text)))
// Gives -1 when nothing is selected; the casts through DWORD to int keep that sign.
#define ListBox_GetCurSel(hwnd) ((int)(DWORD)SendMessageA((hwnd), LB_GETCURSEL, 0L, 0L))
// An index of -1 clears the selection and returns LB_ERR although nothing failed. The parent
// receives no LBN_SELCHANGE.
#define ListBox_SetCurSel(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), LB_SETCURSEL, (WPARAM)(int)(index), 0L))
#define ListBox_GetTopIndex(hwnd) ((int)(DWORD)SendMessageA((hwnd), LB_GETTOPINDEX, 0L, 0L))
#define ListBox_SetTopIndex(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), LB_SETTOPINDEX, (WPARAM)(int)(index), 0L))
#define ListBox_GetItemHeight(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), LB_GETITEMHEIGHT, (WPARAM)(int)(index), 0L))
#define ListBox_SetItemHeight(hwnd, index, height) \
  ((int)(DWORD)SendMessageA((hwnd), LB_SETITEMHEIGHT, (WPARAM)(int)(index), MAKELPARAM((height), 0)))
#define ListBox_GetItemRect(hwnd, index, rect) \
  ((int)(DWORD)SendMessageA((hwnd), LB_GETITEMRECT, (WPARAM)(int)(index), (LPARAM)(RECT *)(rect)))
// The list does not measure its strings, so the program has to supply the widest width in pixels
// for the horizontal bar to work.
#define ListBox_SetHorizontalExtent(hwnd, extent) \
  ((void)SendMessageA((hwnd), LB_SETHORIZONTALEXTENT, (WPARAM)(int)(extent), 0L))

#define ComboBox_Enable(hwnd, enable) EnableWindow((hwnd), (enable))
#define ComboBox_GetText(hwnd, text, size) GetWindowTextA((hwnd), (text), (size))
#define ComboBox_GetTextLength(hwnd) GetWindowTextLengthA(hwnd)
#define ComboBox_SetText(hwnd, text) SetWindowTextA((hwnd), (text))
#define ComboBox_LimitText(hwnd, limit) ((int)(DWORD)SendMessageA((hwnd), CB_LIMITTEXT, (WPARAM)(int)(limit), 0L))
#define ComboBox_GetCount(hwnd) ((int)(DWORD)SendMessageA((hwnd), CB_GETCOUNT, 0L, 0L))
#define ComboBox_ResetContent(hwnd) ((int)(DWORD)SendMessageA((hwnd), CB_RESETCONTENT, 0L, 0L))
#define ComboBox_AddString(hwnd, text) ((int)(DWORD)SendMessageA((hwnd), CB_ADDSTRING, 0L, (LPARAM)(LPCSTR)(text)))
#define ComboBox_InsertString(hwnd, index, text) \
  ((int)(DWORD)SendMessageA((hwnd), CB_INSERTSTRING, (WPARAM)(int)(index), (LPARAM)(LPCSTR)(text)))
#define ComboBox_AddItemData(hwnd, data) ((int)(DWORD)SendMessageA((hwnd), CB_ADDSTRING, 0L, (LPARAM)(data)))
#define ComboBox_DeleteString(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), CB_DELETESTRING, (WPARAM)(int)(index), 0L))
#define ComboBox_GetLBTextLen(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), CB_GETLBTEXTLEN, (WPARAM)(int)(index), 0L))
// As with list boxes, the buffer needs ComboBox_GetLBTextLen plus one; no size is checked.
#define ComboBox_GetLBText(hwnd, index, buffer) \
  ((int)(DWORD)SendMessageA((hwnd), CB_GETLBTEXT, (WPARAM)(int)(index), (LPARAM)(LPCSTR)(buffer)))
#define ComboBox_GetItemData(hwnd, index) ((LRESULT)(ULONG_PTR)SendMessageA((hwnd), CB_GETITEMDATA, (WPARAM)(int)(index), 0L))
#define ComboBox_SetItemData(hwnd, index, data) \
  ((int)(DWORD)SendMessageA((hwnd), CB_SETITEMDATA, (WPARAM)(int)(index), (LPARAM)(data)))
#define ComboBox_FindString(hwnd, start, text) \
  ((int)(DWORD)SendMessageA((hwnd), CB_FINDSTRING, (WPARAM)(int)(start), (LPARAM)(LPCSTR)(text)))
#define ComboBox_SelectString(hwnd, start, text) \
  ((int)(DWORD)SendMessageA((hwnd), CB_SELECTSTRING, (WPARAM)(int)(start), (LPARAM)(LPCSTR)(text)))
#define ComboBox_GetCurSel(hwnd) ((int)(DWORD)SendMessageA((hwnd), CB_GETCURSEL, 0L, 0L))
// The parent receives no CBN_SELCHANGE, so the caller updates whatever depends on the choice. An
// index of -1 clears it.
#define ComboBox_SetCurSel(hwnd, index) ((int)(DWORD)SendMessageA((hwnd), CB_SETCURSEL, (WPARAM)(int)(index), 0L))
#define ComboBox_ShowDropdown(hwnd, show) ((BOOL)(DWORD)SendMessageA((hwnd), CB_SHOWDROPDOWN, (WPARAM)(BOOL)(show), 0L))
#define ComboBox_GetDroppedState(hwnd) ((BOOL)(DWORD)SendMessageA((hwnd), CB_GETDROPPEDSTATE, 0L, 0L))

// Unlike the other Enable macros this takes ESB_ flags: zero enables both arrows and
// ESB_DISABLE_BOTH disables them, so passing TRUE does not enable the bar.
#define ScrollBar_Enable(hwnd, flags) EnableScrollBar((hwnd), SB_CTL, (flags))
#define ScrollBar_Show(hwnd, show) ShowWindow((hwnd), (show) ? SW_SHOWNORMAL : SW_HIDE)
// SB_CTL says that the handle is the scroll bar control itself, not a window with bars of its own.
// The former position is returned.
#define ScrollBar_SetPos(hwnd, pos, redraw) SetScrollPos((hwnd), SB_CTL, (pos), (redraw))
#define ScrollBar_GetPos(hwnd) GetScrollPos((hwnd), SB_CTL)
#define ScrollBar_SetRange(hwnd, posMin, posMax, redraw) SetScrollRange((hwnd), SB_CTL, (posMin), (posMax), (redraw))
// The two limits are written through the pointers.
#define ScrollBar_GetRange(hwnd, lpposMin, lpposMax) GetScrollRange((hwnd), SB_CTL, (lpposMin), (lpposMax))
