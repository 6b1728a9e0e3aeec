// Core scalar, text and handle types. LONG, DWORD and UINT are 32 bits on every
// machine; WPARAM, LPARAM and LRESULT follow the pointer.
#pragma once
#include <string.h>
#include "basetsd.h"

#ifndef WINAPI
#define WINAPI
#define WINAPIV
#define APIENTRY
#define CALLBACK
#define STDMETHODCALLTYPE
#define STDMETHODVCALLTYPE
#define STDAPICALLTYPE
#endif

#ifndef VOID
#define VOID void
#endif
#ifndef CONST
#define CONST const
#endif

typedef char CHAR;
typedef signed char SCHAR;
typedef short SHORT;
// Fixed at 32 bits because the native long is 64 bits on LP64 systems; a LONG is therefore printed
// with %d, not %ld.
typedef int32_t LONG;
typedef int INT;
#ifdef __cplusplus
// A distinct type in C++, so u"..." literals fit a WCHAR pointer while L"..." literals, made of
// wchar_t, do not.
typedef char16_t WCHAR;  // a UTF-16 code unit, as on Windows
#else
typedef unsigned short WCHAR;  // C has char16_t only through <uchar.h>; the same 16 bits
#endif
typedef WCHAR OLECHAR;
typedef unsigned char BYTE, *PBYTE, *LPBYTE;
typedef unsigned short WORD, *PWORD, *LPWORD;
// DWORD and ULONG name the same type, so a C++ function cannot be overloaded on the two.
typedef uint32_t DWORD, *PDWORD, *LPDWORD;
// BOOL is an int in which every nonzero value means true: test it against FALSE or zero, not for
// equality with TRUE. BOOLEAN is a single byte, so storing the int 0x100 in one leaves 0.
typedef int BOOL, *PBOOL, *LPBOOL;
typedef unsigned char BOOLEAN, *PBOOLEAN;
typedef float FLOAT;

typedef CHAR *PCHAR, *LPCH, *PCH, *NPSTR, *LPSTR, *PSTR;
typedef const CHAR *LPCCH, *PCCH, *LPCSTR, *PCSTR;
typedef WCHAR *PWCHAR, *LPWCH, *PWCH, *NWPSTR, *LPWSTR, *PWSTR;
typedef const WCHAR *LPCWCH, *PCWCH, *LPCWSTR, *PCWSTR;
// BSTR and LPOLESTR are one type here, so the compiler does not notice a plain string passed where
// an allocated BSTR is expected.
typedef OLECHAR *LPOLESTR, *BSTR;
typedef const OLECHAR *LPCOLESTR;
// TCHAR stays narrow whether or not UNICODE is defined; no switch here makes it wide.
typedef CHAR TCHAR, *LPTSTR;
#define _TCHAR_DEFINED
typedef const CHAR *LPCTSTR;
// Text literals: TCHAR text is narrow here; wide (OLECHAR, WCHAR) text is UTF-16.
#ifndef TEXT
#define TEXT(quote) quote
#endif
// Pastes the prefix onto the literal: OLESTR("ab") becomes u"ab". The argument must be a literal
// itself, because ## pastes a macro's name before it could be expanded.
#define OLESTR(str) u##str

// Memory helpers and the small macros every Windows program leans on.
#define RtlZeroMemory(destination, length) memset((destination), 0, (length))
// The two regions must not overlap, as for memcpy; RtlMoveMemory is the one that allows it.
#define RtlCopyMemory(destination, source, length) memcpy((destination), (source), (length))
#define RtlMoveMemory(destination, source, length) memmove((destination), (source), (length))
// The length comes before the fill value, the reverse of memset, so the macro swaps them.
#define RtlFillMemory(destination, length, fill) memset((destination), (fill), (length))
#define ZeroMemory RtlZeroMemory
#define CopyMemory RtlCopyMemory
#define MoveMemory RtlMoveMemory
#define FillMemory RtlFillMemory
#define SecureZeroMemory RtlZeroMemory
#define UNREFERENCED_PARAMETER(parameter) ((void)(parameter))
#define DBG_UNREFERENCED_PARAMETER(parameter) ((void)(parameter))
#define DBG_UNREFERENCED_LOCAL_VARIABLE(variable) ((void)(variable))
#ifndef _countof
// Works on true arrays only: int[5] gives 20 / 4 = 5, but a pointer would give the pointer's size
// divided by the element's.
#define _countof(array) (sizeof(array) / sizeof((array)[0]))
#endif
#ifndef NOMINMAX
#ifndef max
// Evaluates the chosen argument twice, so max(i++, j) may advance i two times. As macros, max and
// min also rewrite std::max( and std::min(; define NOMINMAX before the first include to keep them
// out.
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif
typedef unsigned char UCHAR, *PUCHAR;
typedef unsigned short USHORT, *PUSHORT;
typedef unsigned int UINT, *PUINT, *LPUINT;
typedef uint32_t ULONG, *PULONG;
// Points at 32 bits, so the address of a native long does not fit where that type is 64 bits wide.
typedef LONG *PLONG, *LPLONG;
typedef SHORT *PSHORT;
typedef INT *PINT, *LPINT;
typedef void *PVOID, *LPVOID;
typedef const void *LPCVOID;
// As a plain void pointer it accepts any object pointer without a cast; the compiler cannot tell
// one kind of handle from another.
typedef void *HANDLE;
typedef HANDLE *PHANDLE, *LPHANDLE;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG, DWORDLONG;
// Signed, so a failure code, which has the top bit set, is a negative number.
typedef LONG HRESULT;
typedef WORD LANGID;
typedef DWORD LCID;
typedef DWORD LCTYPE;
typedef DWORD ACCESS_MASK;

// Overlays a 64-bit number with its two halves. LowPart comes first, which matches QuadPart on a
// little-endian machine: QuadPart 0x100000002 reads as LowPart 2 and HighPart 1. The sign lives in
// HighPart, so -1 reads as LowPart 0xffffffff and HighPart -1.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  // The same halves under a name, for code that writes value.u.LowPart instead of using the
  // anonymous struct.
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

// The unsigned counterpart: HighPart is a DWORD too, so joining the halves by hand involves no
// sign extension.
typedef union _ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
} ULARGE_INTEGER, *PULARGE_INTEGER;

// Language identifiers: primary language in the low 10 bits, sub-language above.
#define MAKELANGID(p, s) ((WORD)((((WORD)(s)) << 10) | (WORD)(p)))
// US English is 0x0409: the mask leaves 0x09, LANG_ENGLISH, and the shift in SUBLANGID leaves 1,
// SUBLANG_ENGLISH_US.
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)
// The sort identifier goes above the 16-bit language identifier; with SORT_DEFAULT the LCID has
// the same number as its LANGID.
#define MAKELCID(lgid, srtid) ((DWORD)((((DWORD)((WORD)(srtid))) << 16) | ((DWORD)((WORD)(lgid)))))
// The cast to 16 bits drops the sort identifier.
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))
#define SORT_DEFAULT 0x0

#define LANG_NEUTRAL 0x00
#define LANG_INVARIANT 0x7f
#define LANG_ARABIC 0x01
#define LANG_BULGARIAN 0x02
#define LANG_CATALAN 0x03
#define LANG_CHINESE 0x04
#define LANG_CZECH 0x05
#define LANG_DANISH 0x06
#define LANG_GERMAN 0x07
#define LANG_GREEK 0x08
#define LANG_ENGLISH 0x09
#define LANG_SPANISH 0x0a
#define LANG_FINNISH 0x0b
#define LANG_FRENCH 0x0c
#define LANG_HEBREW 0x0d
#define LANG_HUNGARIAN 0x0e
#define LANG_ICELANDIC 0x0f
#define LANG_ITALIAN 0x10
#define LANG_JAPANESE 0x11
#define LANG_KOREAN 0x12
#define LANG_DUTCH 0x13
#define LANG_NORWEGIAN 0x14
#define LANG_POLISH 0x15
#define LANG_PORTUGUESE 0x16
#define LANG_ROMANIAN 0x18
#define LANG_RUSSIAN 0x19
// Croatian and Serbian share one primary language and differ only in the sub-language, so a switch
// cannot have a case for each.
#define LANG_CROATIAN 0x1a
#define LANG_SERBIAN 0x1a
#define LANG_SLOVAK 0x1b
#define LANG_ALBANIAN 0x1c
#define LANG_SWEDISH 0x1d
#define LANG_THAI 0x1e
#define LANG_TURKISH 0x1f
#define LANG_INDONESIAN 0x21
#define LANG_UKRAINIAN 0x22
#define LANG_BELARUSIAN 0x23
#define LANG_SLOVENIAN 0x24
#define LANG_ESTONIAN 0x25
#define LANG_LATVIAN 0x26
#define LANG_LITHUANIAN 0x27
#define LANG_VIETNAMESE 0x2a

// A sub-language means something only beside its primary language: 0x01 is US with LANG_ENGLISH
// but Traditional with LANG_CHINESE.
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_CHINESE_TRADITIONAL 0x01
#define SUBLANG_CHINESE_SIMPLIFIED 0x02
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_UK 0x02
#define SUBLANG_GERMAN 0x01
#define SUBLANG_FRENCH 0x01
#define SUBLANG_SPANISH 0x01
#define SUBLANG_SPANISH_MODERN 0x03
#define SUBLANG_ITALIAN 0x01
#define SUBLANG_DUTCH 0x01
// Portugal is 0x02 and Brazil 0x01, so SUBLANG_DEFAULT with LANG_PORTUGUESE selects Brazilian.
#define SUBLANG_PORTUGUESE 0x02
#define SUBLANG_PORTUGUESE_BRAZILIAN 0x01
#define SUBLANG_NORWEGIAN_BOKMAL 0x01
#define SUBLANG_NORWEGIAN_NYNORSK 0x02
#define SUBLANG_SERBIAN_LATIN 0x02
#define SUBLANG_SERBIAN_CYRILLIC 0x03
#define SUBLANG_SWEDISH 0x01

// Both defaults have primary language 0 and differ in the sub-language: 2 << 10 is 0x0800 for the
// system, 1 << 10 is 0x0400 for the user.
#define LANG_SYSTEM_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT)
#define LANG_USER_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)
#define LOCALE_SYSTEM_DEFAULT MAKELCID(LANG_SYSTEM_DEFAULT, SORT_DEFAULT)
#define LOCALE_USER_DEFAULT MAKELCID(LANG_USER_DEFAULT, SORT_DEFAULT)
#define LOCALE_NEUTRAL MAKELCID(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), SORT_DEFAULT)
#define LOCALE_INVARIANT MAKELCID(MAKELANGID(LANG_INVARIANT, SUBLANG_NEUTRAL), SORT_DEFAULT)

// File attributes and access rights.
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_DEVICE 0x00000040
// Meaningful only on its own: it says that no other attribute is set.
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_ATTRIBUTE_SPARSE_FILE 0x00000200
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800
#define FILE_ATTRIBUTE_OFFLINE 0x00001000
#define FILE_ATTRIBUTE_NOT_CONTENT_INDEXED 0x00002000
#define FILE_ATTRIBUTE_ENCRYPTED 0x00004000

// The generic rights take the top four bits, the standard ones such as DELETE start at bit 16, and
// the FILE_ rights of one object type sit in the low 16.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define GENERIC_EXECUTE 0x20000000u
#define GENERIC_ALL 0x10000000u
#define DELETE 0x00010000u
#define READ_CONTROL 0x00020000u
#define SYNCHRONIZE 0x00100000u
#define FILE_READ_DATA 0x0001
// The same bit as FILE_READ_DATA: it means listing on a directory and reading on a file.
#define FILE_LIST_DIRECTORY 0x0001
#define FILE_WRITE_DATA 0x0002
#define FILE_APPEND_DATA 0x0004
#define FILE_READ_EA 0x0008
#define FILE_WRITE_EA 0x0010
#define FILE_EXECUTE 0x0020
#define FILE_READ_ATTRIBUTES 0x0080
#define FILE_WRITE_ATTRIBUTES 0x0100

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define MAXCHAR 0x7f
#define MAXSHORT 0x7fff
#define MAXLONG 0x7fffffff
#define MAXDWORD 0xffffffffu
