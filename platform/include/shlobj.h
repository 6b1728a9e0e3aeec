// shell32: the namespace root, item-id helpers and item data.
#pragma once
#include "ole2.h"
#include "commctrl.h"
#include "shobjidl.h"
#include "winbase.h"
#include "shellapi.h"

// Declares the shell32 functions that reach the desktop folder, bind to an item's parent, and
// copy, join, measure and free item-id lists. SHGetDesktopFolder gives the root from which other
// folders are bound.
#define SHGDFIL_FINDDATA 1
#define SHGDFIL_NETRESOURCE 2
#define SHGDFIL_DESCRIPTIONID 3

// Clipboard format names that shell data objects offer.
#define CFSTR_FILENAMEA "FileName"
// A char16_t literal: its units are two bytes wide even where wchar_t is four.
#define CFSTR_FILENAMEW u"FileNameW"
#define CFSTR_FILENAME CFSTR_FILENAMEA

// SHFormatDrive
#define SHFMT_ID_DEFAULT 0xFFFF
#define SHFMT_OPT_FULL 0x0001
#define SHFMT_OPT_SYSONLY 0x0002
// The failure codes sit at the top of the DWORD range (-1, -2 and -3 when read as signed), so
// compare for equality, not for being negative.
#define SHFMT_ERROR 0xFFFFFFFFL
#define SHFMT_CANCEL 0xFFFFFFFEL
#define SHFMT_NOFORMAT 0xFFFFFFFDL

#ifdef __cplusplus
extern "C" {
#endif
DWORD WINAPI SHFormatDrive(HWND hwnd, UINT drive, UINT fmtID, UINT options);
HRESULT WINAPI SHGetDesktopFolder(IShellFolder **ppshf);
HRESULT WINAPI SHGetMalloc(IMalloc **ppMalloc);
// The id returned through ppidlLast points into pidl, so it must not be freed and dies with that
// list.
HRESULT WINAPI SHBindToParent(LPCITEMIDLIST pidl, REFIID riid, void **ppv, LPCITEMIDLIST *ppidlLast);
HRESULT WINAPI SHGetDataFromIDListA(IShellFolder *psf, LPCITEMIDLIST pidl, int nFormat, void *pv, int cb);
LPITEMIDLIST WINAPI ILClone(LPCITEMIDLIST pidl);
// Allocates a new list and leaves both inputs alone; release the result with ILFree.
LPITEMIDLIST WINAPI ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
LPITEMIDLIST WINAPI ILFindLastID(LPCITEMIDLIST pidl);
UINT WINAPI ILGetSize(LPCITEMIDLIST pidl);
BOOL WINAPI ILIsEqual(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
void WINAPI ILFree(LPITEMIDLIST pidl);
BOOL WINAPI SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath);
#ifdef __cplusplus
}
#endif

#define SHGetDataFromIDList SHGetDataFromIDListA
#define SHGetPathFromIDList SHGetPathFromIDListA
