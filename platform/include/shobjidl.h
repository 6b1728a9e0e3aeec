// Shell folder interfaces: folders, their enumerators and icon extractors.
#pragma once
#include "objidl.h"
#include "shtypes.h"

// Declares the COM interfaces through which the shell namespace is browsed, with the flag sets
// they take. A client holds an IShellFolder, gets an IEnumIDList from EnumObjects, and passes the
// ids it yields back to the same folder for names, attributes, subfolders or helper objects.
// GetUIObjectOf is the way to an item's IExtractIconA or IContextMenu. Each interface is written
// once and expands to a C++ class or a C function table, so the order of its methods is a binary
// contract. Ids are relative to the folder that produced them and mean nothing to another one.
typedef DWORD SHCONTF;
#define SHCONTF_FOLDERS 0x0020
#define SHCONTF_NONFOLDERS 0x0040
#define SHCONTF_INCLUDEHIDDEN 0x0080
#define SHCONTF_INIT_ON_FIRST_NEXT 0x0100
#define SHCONTF_NETPRINTERSRCH 0x0200
#define SHCONTF_SHAREABLE 0x0400
#define SHCONTF_STORAGE 0x0800

typedef DWORD SHGDNF;
#define SHGDN_NORMAL 0x0000
#define SHGDN_INFOLDER 0x0001
#define SHGDN_FOREDITING 0x1000
#define SHGDN_INCLUDE_NONFILESYS 0x2000
#define SHGDN_FORADDRESSBAR 0x4000
#define SHGDN_FORPARSING 0x8000

typedef ULONG SFGAOF;
#define SFGAO_CANCOPY 0x00000001u
#define SFGAO_CANMOVE 0x00000002u
#define SFGAO_CANLINK 0x00000004u
#define SFGAO_STORAGE 0x00000008u
#define SFGAO_CANRENAME 0x00000010u
#define SFGAO_CANDELETE 0x00000020u
#define SFGAO_HASPROPSHEET 0x00000040u
#define SFGAO_DROPTARGET 0x00000100u
// The union of the capability bits: copy, move and link (0x7), rename, delete and property sheet
// (0x70) and drop target (0x100) give 0x177. SFGAO_STORAGE (0x8) is not part of it.
#define SFGAO_CAPABILITYMASK 0x00000177u
#define SFGAO_ENCRYPTED 0x00002000u
#define SFGAO_ISSLOW 0x00004000u
#define SFGAO_GHOSTED 0x00008000u
#define SFGAO_LINK 0x00010000u
#define SFGAO_SHARE 0x00020000u
#define SFGAO_READONLY 0x00040000u
#define SFGAO_HIDDEN 0x00080000u
// Covers the six bits from SFGAO_ISSLOW (0x4000) to SFGAO_HIDDEN (0x80000), which add up to
// 0xFC000; SFGAO_ENCRYPTED (0x2000) lies just below and is left out.
#define SFGAO_DISPLAYATTRMASK 0x000FC000u
#define SFGAO_NONENUMERATED 0x00100000u
#define SFGAO_NEWCONTENT 0x00200000u
#define SFGAO_STREAM 0x00400000u
#define SFGAO_STORAGEANCESTOR 0x00800000u
#define SFGAO_VALIDATE 0x01000000u
#define SFGAO_REMOVABLE 0x02000000u
#define SFGAO_COMPRESSED 0x04000000u
#define SFGAO_BROWSABLE 0x08000000u
#define SFGAO_FILESYSANCESTOR 0x10000000u
#define SFGAO_FOLDER 0x20000000u
#define SFGAO_FILESYSTEM 0x40000000u
#define SFGAO_HASSUBFOLDER 0x80000000u
// The same single bit as SFGAO_HASSUBFOLDER. It is the top bit of 32, so keep it in an unsigned
// type.
#define SFGAO_CONTENTSMASK 0x80000000u

// CompareIDs: the column in the low word, how to compare in the high bits.
#define SHCIDS_COLUMNMASK 0x0000FFFFu
#define SHCIDS_CANONICALONLY 0x10000000u
#define SHCIDS_ALLFIELDS 0x80000000u

// IExtractIcon flags: in (uFlags) and out (pwFlags).
#define GIL_OPENICON 0x0001
#define GIL_FORSHELL 0x0002
#define GIL_ASYNC 0x0020
#define GIL_DEFAULTICON 0x0040
#define GIL_FORSHORTCUT 0x0080
// From here on the values are results in pwFlags. They reuse the numbers of the input flags
// (0x0001 is GIL_OPENICON going in, GIL_SIMULATEDOC coming out), so the two sets must not be
// mixed.
#define GIL_SIMULATEDOC 0x0001
#define GIL_PERINSTANCE 0x0002
#define GIL_PERCLASS 0x0004
#define GIL_NOTFILENAME 0x0008
#define GIL_DONTCACHE 0x0010

// The three ids differ in their first 32 bits alone, so a comparison has to include that part.
DEFINE_GUID(IID_IShellFolder, 0x000214E6, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IEnumIDList, 0x000214F2, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IExtractIconA, 0x000214EB, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

#undef INTERFACE
// In C, THIS_ expands to a pointer to whatever INTERFACE names at that point. It is redefined
// before each declaration; a stale value would give the methods the wrong This type.
#define INTERFACE IEnumIDList
DECLARE_INTERFACE_(IEnumIDList, IUnknown) {
#ifndef __cplusplus
  // A C table doesn't inherit, so the three IUnknown slots are written out. Without them Next
  // would sit in slot 0 instead of slot 3.
  IUNKNOWN_METHODS
#endif
  STDMETHOD(Next)(THIS_ ULONG celt, LPITEMIDLIST *rgelt, ULONG *pceltFetched) PURE;
  STDMETHOD(Skip)(THIS_ ULONG celt) PURE;
  STDMETHOD(Reset)(THIS) PURE;
  // The new enumerator starts at the same position and is released separately from this one.
  STDMETHOD(Clone)(THIS_ IEnumIDList **ppenum) PURE;
};
typedef IEnumIDList *LPENUMIDLIST;

#undef INTERFACE
#define INTERFACE IShellFolder
DECLARE_INTERFACE_(IShellFolder, IUnknown) {
#ifndef __cplusplus
  IUNKNOWN_METHODS
#endif
  STDMETHOD(ParseDisplayName)(THIS_ HWND hwnd, IBindCtx *pbc, LPWSTR pszDisplayName, ULONG *pchEaten, LPITEMIDLIST *ppidl, ULONG *pdwAttributes) PURE;
  // S_FALSE can come with a null enumerator when there is nothing to list, so check the pointer
  // and not just SUCCEEDED.
  STDMETHOD(EnumObjects)(THIS_ HWND hwnd, SHCONTF grfFlags, IEnumIDList **ppenumIDList) PURE;
  STDMETHOD(BindToObject)(THIS_ LPCITEMIDLIST pidl, IBindCtx *pbc, REFIID riid, void **ppv) PURE;
  STDMETHOD(BindToStorage)(THIS_ LPCITEMIDLIST pidl, IBindCtx *pbc, REFIID riid, void **ppv) PURE;
  // The order is in the low 16 bits of the HRESULT, read as a signed short: negative, zero or
  // positive. A code of 0xFFFF therefore means that pidl1 comes first.
  STDMETHOD(CompareIDs)(THIS_ LPARAM lParam, LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) PURE;
  STDMETHOD(CreateViewObject)(THIS_ HWND hwndOwner, REFIID riid, void **ppv) PURE;
  // rgfInOut works both ways: the caller sets the bits it asks about, and on return those that all
  // cidl items share remain. It must be initialised before the call.
  STDMETHOD(GetAttributesOf)(THIS_ UINT cidl, LPCITEMIDLIST *apidl, SFGAOF *rgfInOut) PURE;
  // apidl is an array of cidl single-level ids, all children of this folder.
  STDMETHOD(GetUIObjectOf)(THIS_ HWND hwndOwner, UINT cidl, LPCITEMIDLIST *apidl, REFIID riid, UINT *rgfReserved, void **ppv) PURE;
  // pName->uType tells which union member holds the name. For STRRET_OFFSET the text lies inside
  // pidl itself, so keep that id until the name has been copied.
  STDMETHOD(GetDisplayNameOf)(THIS_ LPCITEMIDLIST pidl, SHGDNF uFlags, STRRET *pName) PURE;
  // A rename can change the item's id. The new one comes back through ppidlOut, and the old pidl
  // should no longer be used.
  STDMETHOD(SetNameOf)(THIS_ HWND hwnd, LPCITEMIDLIST pidl, LPCWSTR pszName, SHGDNF uFlags, LPITEMIDLIST *ppidlOut) PURE;
};
typedef IShellFolder *LPSHELLFOLDER;

#undef INTERFACE
#define INTERFACE IExtractIconA
DECLARE_INTERFACE_(IExtractIconA, IUnknown) {
#ifndef __cplusplus
  IUNKNOWN_METHODS
#endif
  STDMETHOD(GetIconLocation)(THIS_ UINT uFlags, LPSTR pszIconFile, UINT cchMax, int *piIndex, UINT *pwFlags) PURE;
  // nIconSize packs two sizes: the large one in the low word, the small one in the high word.
  // 0x00100020 asks for 32 and 16 pixels. S_FALSE tells the caller to extract the icon itself.
  STDMETHOD(Extract)(THIS_ LPCSTR pszFile, UINT nIconIndex, HICON *phiconLarge, HICON *phiconSmall, UINT nIconSize) PURE;
};
typedef IExtractIconA *LPEXTRACTICONA;

// Context menus of items (IShellFolder::GetUIObjectOf with IID_IContextMenu).
#define CMF_NORMAL 0x00000000
#define CMF_DEFAULTONLY 0x00000001
#define CMF_VERBSONLY 0x00000002
#define CMF_EXPLORE 0x00000004
#define CMF_NOVERBS 0x00000008
#define CMF_CANRENAME 0x00000010
#define CMF_NODEFAULT 0x00000020
#define CMF_INCLUDESTATIC 0x00000040
#define CMF_EXTENDEDVERBS 0x00000100
#define CMF_RESERVED 0xffff0000

// GetCommandString: what is asked for.
#define GCS_VERBA 0x00000000
#define GCS_HELPTEXTA 0x00000001
#define GCS_VALIDATEA 0x00000002
#define GCS_VERBW 0x00000004
#define GCS_HELPTEXTW 0x00000005
#define GCS_VALIDATEW 0x00000006
// The bit that separates the W requests from the A ones: GCS_HELPTEXTW (5) is GCS_HELPTEXTA (1) |
// 4. As GCS_VERBA is zero, compare the whole value instead of testing bits.
#define GCS_UNICODE 0x00000004

// The masks up to CMIC_MASK_ASYNCOK have the same values as their SEE_MASK_ namesakes in
// shellapi.h.
#define CMIC_MASK_ICON 0x00000010
#define CMIC_MASK_HOTKEY 0x00000020
#define CMIC_MASK_FLAG_NO_UI 0x00000400
#define CMIC_MASK_UNICODE 0x00004000
#define CMIC_MASK_NO_CONSOLE 0x00008000
#define CMIC_MASK_ASYNCOK 0x00100000
#define CMIC_MASK_SHIFT_DOWN 0x10000000
#define CMIC_MASK_PTINVOKE 0x20000000
#define CMIC_MASK_CONTROL_DOWN 0x40000000

typedef struct _CMINVOKECOMMANDINFO {
  // Set to the size of the structure by the caller; a handler reads it to know which fields are
  // present.
  DWORD cbSize;
  DWORD fMask;
  HWND hwnd;
  // Test whether the high part is zero before reading it as text. The offset counts from the
  // idCmdFirst given to QueryContextMenu, so it is not the menu id itself.
  LPCSTR lpVerb;  // a verb, or MAKEINTRESOURCEA(offset) of a command
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  DWORD dwHotKey;
  HANDLE hIcon;
} CMINVOKECOMMANDINFO, *LPCMINVOKECOMMANDINFO;
typedef const CMINVOKECOMMANDINFO *PCCMINVOKECOMMANDINFO;

DEFINE_GUID(IID_IContextMenu, 0x000214E4, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IContextMenu2, 0x000214F4, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IContextMenu3, 0xBCFCE0A0, 0xEC17, 0x11D0, 0x8D, 0x10, 0x00, 0xA0, 0xC9, 0x0F, 0x27, 0x19);

// The context menu's own methods, which its later versions' tables repeat in C.
#define ICONTEXTMENU_METHODS                                                                                  \
  STDMETHOD(QueryContextMenu)(THIS_ HMENU hmenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast, UINT uFlags) PURE; \
  STDMETHOD(InvokeCommand)(THIS_ CMINVOKECOMMANDINFO *pici) PURE;                                             \
  STDMETHOD(GetCommandString)(THIS_ UINT_PTR idCmd, UINT uType, UINT *pReserved, CHAR *pszName, UINT cchMax) PURE;

#undef INTERFACE
#define INTERFACE IContextMenu
DECLARE_INTERFACE_(IContextMenu, IUnknown) {
#ifndef __cplusplus
  // The context menu's own methods stay outside this guard because both languages need them here,
  // where they first appear. The derived interfaces repeat them for C alone.
  IUNKNOWN_METHODS
#endif
  ICONTEXTMENU_METHODS
};
typedef IContextMenu *LPCONTEXTMENU;

#undef INTERFACE
#define INTERFACE IContextMenu2
DECLARE_INTERFACE_(IContextMenu2, IContextMenu) {
#ifndef __cplusplus
  // Repeating the bases keeps the C table equal to the C++ one: IUnknown in slots 0 to 2, the
  // context menu in 3 to 5 and HandleMenuMsg in 6.
  IUNKNOWN_METHODS
  ICONTEXTMENU_METHODS
#endif
  STDMETHOD(HandleMenuMsg)(THIS_ UINT uMsg, WPARAM wParam, LPARAM lParam) PURE;
};
typedef IContextMenu2 *LPCONTEXTMENU2;

#undef INTERFACE
#define INTERFACE IContextMenu3
DECLARE_INTERFACE_(IContextMenu3, IContextMenu2) {
#ifndef __cplusplus
  IUNKNOWN_METHODS
  ICONTEXTMENU_METHODS
  STDMETHOD(HandleMenuMsg)(THIS_ UINT uMsg, WPARAM wParam, LPARAM lParam) PURE;
#endif
  // Takes slot 7. Unlike HandleMenuMsg it can hand back a message result, through plResult.
  STDMETHOD(HandleMenuMsg2)(THIS_ UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT *plResult) PURE;
};
typedef IContextMenu3 *LPCONTEXTMENU3;
