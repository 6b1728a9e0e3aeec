// user32: the multiple-document interface (the MDI client, frame and child procedures).
#pragma once
#include "window.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares the parts of a multiple-document window: a frame, a client window inside it and the
// child windows the client manages. This record goes to the client as its creation parameter.
// Frame and child procedures end in DefFrameProcA and DefMDIChildProcA instead of DefWindowProc.
typedef struct tagCLIENTCREATESTRUCT {
  HANDLE hWindowMenu;
  // Children are numbered upward from here: with 100, the third gets 102. Keep the range clear of
  // the frame's command ids.
  UINT idFirstChild;
} CLIENTCREATESTRUCT, *LPCLIENTCREATESTRUCT;

typedef struct tagMDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HANDLE hOwner;
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;
  LPARAM lParam;
} MDICREATESTRUCTA, *LPMDICREATESTRUCTA, MDICREATESTRUCT, *LPMDICREATESTRUCT;

// MDI client styles.
#define MDIS_ALLCHILDSTYLES 0x0001

// WM_MDITILE and WM_MDICASCADE flags.
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002
#define MDITILE_ZORDER 0x0004

LRESULT WINAPI DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Call it in the message loop before translating and dispatching; nonzero means the message is
// used up.
BOOL WINAPI TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
HWND WINAPI CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                             int nWidth, int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam);
UINT WINAPI ArrangeIconicWindows(HWND hWnd);
#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
#define CreateMDIWindow CreateMDIWindowA

#ifdef __cplusplus
}
#endif
