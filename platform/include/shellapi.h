// shell32: icons of files, information about files and file operations.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares the shell32 entry points that look up icons and file information, start programs or
// open documents, and copy, move, rename or delete files. A caller fills a record or a set of flag
// bits, makes one call and reads the results from the return value or from the same record.
// SHFILEINFOA is the result record of SHGetFileInfoA: the SHGFI_ bits passed in decide which of
// its fields are filled. SHELLEXECUTEINFOA and SHFILEOPSTRUCTA carry both the request and its
// outcome. Icons, process handles and name mappings that come back this way belong to the caller,
// who must release them.
typedef struct _SHFILEINFOA {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  CHAR szDisplayName[MAX_PATH];
  CHAR szTypeName[80];
} SHFILEINFOA, *LPSHFILEINFOA;
typedef SHFILEINFOA SHFILEINFO, *LPSHFILEINFO;

#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400
#define SHGFI_ATTRIBUTES 0x000000800
#define SHGFI_ICONLOCATION 0x000001000
#define SHGFI_EXETYPE 0x000002000
#define SHGFI_SYSICONINDEX 0x000004000
#define SHGFI_LINKOVERLAY 0x000008000
#define SHGFI_SELECTED 0x000010000
#define SHGFI_ATTR_SPECIFIED 0x000020000
// Zero, so it can't be tested with &: a large icon is what the absence of SHGFI_SMALLICON means.
#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_OPENICON 0x000000002
#define SHGFI_SHELLICONSIZE 0x000000004
#define SHGFI_PIDL 0x000000008
// Works from the attributes passed in and the name alone, so the path need not exist.
#define SHGFI_USEFILEATTRIBUTES 0x000000010

HICON WINAPI ExtractIconA(HINSTANCE hInst, LPCSTR pszExeFileName, UINT nIconIndex);
// An index of -1 with both arrays null asks for the number of icons instead of extracting one.
UINT WINAPI ExtractIconExA(LPCSTR lpszFile, int nIconIndex, HICON *phiconLarge, HICON *phiconSmall, UINT nIcons);
DWORD_PTR WINAPI SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA *psfi, UINT cbFileInfo,
                                UINT uFlags);

// Starting programs and opening files.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
// ShellExecuteA returns these codes as an HINSTANCE. This is the largest, so a result above 32
// means success and 32 or less an error.
#define SE_ERR_DLLNOTFOUND 32
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31

#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_CLASSNAME 0x00000001
// Includes the SEE_MASK_CLASSNAME bit (3 = 1 | 2), so mask with 3 and compare the whole value to
// tell the two apart.
#define SEE_MASK_CLASSKEY 0x00000003
#define SEE_MASK_IDLIST 0x00000004
// Contains SEE_MASK_IDLIST (0xc = 0x4 | 0x8), so a plain test for that bit is also true here.
#define SEE_MASK_INVOKEIDLIST 0x0000000c
#define SEE_MASK_ICON 0x00000010
#define SEE_MASK_HOTKEY 0x00000020
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_CONNECTNETDRV 0x00000080
#define SEE_MASK_NOASYNC 0x00000100
#define SEE_MASK_FLAG_DDEWAIT SEE_MASK_NOASYNC
#define SEE_MASK_DOENVSUBST 0x00000200
#define SEE_MASK_FLAG_NO_UI 0x00000400
#define SEE_MASK_UNICODE 0x00004000
#define SEE_MASK_NO_CONSOLE 0x00008000
#define SEE_MASK_ASYNCOK 0x00100000
#define SEE_MASK_NOQUERYCLASSSTORE 0x01000000
#define SEE_MASK_WAITFORINPUTIDLE 0x02000000
#define SEE_MASK_FLAG_LOG_USAGE 0x04000000

typedef struct _SHELLEXECUTEINFOA {
  // The caller sets this to sizeof(SHELLEXECUTEINFOA) before the call.
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  // Written by the call: above 32 on success, otherwise one of the SE_ERR_ codes.
  HINSTANCE hInstApp;
  void *lpIDList;
  LPCSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  // Both names share one slot, and the bits of fMask tell how it is read; SEE_MASK_ICON selects
  // hIcon.
  union {
    HANDLE hIcon;
    HANDLE hMonitor;
  };
  // Filled on request by SEE_MASK_NOCLOSEPROCESS; the caller then closes it. It can be null even
  // on success, when no new process was started.
  HANDLE hProcess;
} SHELLEXECUTEINFOA, *LPSHELLEXECUTEINFOA;
typedef SHELLEXECUTEINFOA SHELLEXECUTEINFO;
typedef LPSHELLEXECUTEINFOA LPSHELLEXECUTEINFO;

HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd);
BOOL WINAPI ShellExecuteExA(SHELLEXECUTEINFOA *pExecInfo);
INT WINAPI ShellAboutA(HWND hWnd, LPCSTR szApp, LPCSTR szOtherStuff, HICON hIcon);

#define ShellExecute ShellExecuteA
#define ShellExecuteEx ShellExecuteExA
#define ShellAbout ShellAboutA

// File operations.
typedef WORD FILEOP_FLAGS;

// The operations are numbers, not bits: FO_DELETE (3) equals FO_MOVE | FO_COPY, so compare wFunc
// for equality.
#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004

#define FOF_MULTIDESTFILES 0x0001
#define FOF_CONFIRMMOUSE 0x0002
#define FOF_SILENT 0x0004
#define FOF_RENAMEONCOLLISION 0x0008
#define FOF_NOCONFIRMATION 0x0010
#define FOF_WANTMAPPINGHANDLE 0x0020
#define FOF_ALLOWUNDO 0x0040
#define FOF_FILESONLY 0x0080
#define FOF_SIMPLEPROGRESS 0x0100
#define FOF_NOCONFIRMMKDIR 0x0200
#define FOF_NOERRORUI 0x0400
#define FOF_NOCOPYSECURITYATTRIBS 0x0800
#define FOF_NORECURSION 0x1000

typedef struct _SHFILEOPSTRUCTA {
  HWND hwnd;
  UINT wFunc;
  LPCSTR pFrom;  /* names, each ended by a NUL, the list by another */
  // Has the same double-NUL form as pFrom. With FOF_MULTIDESTFILES it holds one destination per
  // source.
  LPCSTR pTo;
  FILEOP_FLAGS fFlags;
  // Check this beside the return value, since an operation the user cancelled may have been done
  // in part.
  BOOL fAnyOperationsAborted;
  // Set when fFlags has FOF_WANTMAPPINGHANDLE, and then released with SHFreeNameMappings.
  LPVOID hNameMappings;
  LPCSTR lpszProgressTitle;
} SHFILEOPSTRUCTA, *LPSHFILEOPSTRUCTA;
typedef SHFILEOPSTRUCTA SHFILEOPSTRUCT;
typedef LPSHFILEOPSTRUCTA LPSHFILEOPSTRUCT;

int WINAPI SHFileOperationA(LPSHFILEOPSTRUCTA lpFileOp);

/* One renamed item of the name-mapping object that FOF_WANTMAPPINGHANDLE asks for. */
typedef struct _SHNAMEMAPPINGA {
  LPSTR pszOldPath;
  LPSTR pszNewPath;
  int cchOldPath;
  int cchNewPath;
} SHNAMEMAPPINGA, *LPSHNAMEMAPPINGA;
typedef SHNAMEMAPPINGA SHNAMEMAPPING;
typedef LPSHNAMEMAPPINGA LPSHNAMEMAPPING;

void WINAPI SHFreeNameMappings(HANDLE hNameMappings);

#define ExtractIcon ExtractIconA
#define ExtractIconEx ExtractIconExA
#define SHGetFileInfo SHGetFileInfoA
#define SHFileOperation SHFileOperationA

#ifdef __cplusplus
}
#endif
