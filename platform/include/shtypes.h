// Shell item ids and the display-name result record.
#pragma once
#include "windef.h"

#pragma pack(push, 1)
typedef struct _SHITEMID {
  USHORT cb;  // size of this item in bytes, these two included
  BYTE abID[1];
} SHITEMID, *LPSHITEMID;
typedef const SHITEMID *LPCSHITEMID;

typedef struct _ITEMIDLIST {
  SHITEMID mkid;
} ITEMIDLIST, *LPITEMIDLIST;
#pragma pack(pop)
typedef const ITEMIDLIST *LPCITEMIDLIST;
typedef ITEMIDLIST ITEMIDLIST_ABSOLUTE, ITEMIDLIST_RELATIVE, ITEMID_CHILD;
typedef ITEMIDLIST *PIDLIST_ABSOLUTE, *PIDLIST_RELATIVE, *PITEMID_CHILD;
typedef const ITEMIDLIST *PCIDLIST_ABSOLUTE, *PCUIDLIST_ABSOLUTE, *PCUIDLIST_RELATIVE, *PCUITEMID_CHILD,
    *PCITEMID_CHILD;
typedef const ITEMIDLIST **PCUITEMID_CHILD_ARRAY;

#define STRRET_WSTR 0x0000
#define STRRET_OFFSET 0x0001
#define STRRET_CSTR 0x0002

typedef struct _STRRET {
  UINT uType;
  union {
    LPWSTR pOleStr;
    UINT uOffset;
    char cStr[MAX_PATH];
  };
} STRRET, *LPSTRRET;
