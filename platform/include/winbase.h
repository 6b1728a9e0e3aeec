// kernel32: files, handles, memory, errors, times, strings, modules.
#pragma once
#include "windef.h"
#include "winerror.h"
#include <stdarg.h>
#include <string.h>

// Memory blocks, as the C library's functions.
#ifndef ZeroMemory
#define RtlZeroMemory(Destination, Length) memset((Destination), 0, (Length))
// The fill value and the length stand in the opposite order to memset: RtlFillMemory(p, 16, 0xFF)
// becomes memset(p, 0xFF, 16).
#define RtlFillMemory(Destination, Length, Fill) memset((Destination), (Fill), (Length))
// This is memcpy, so source and destination must not overlap. Shifting data inside one buffer
// needs RtlMoveMemory, which is memmove.
#define RtlCopyMemory(Destination, Source, Length) memcpy((Destination), (Source), (Length))
#define RtlMoveMemory(Destination, Source, Length) memmove((Destination), (Source), (Length))
// The guard above tests this one name for the whole group, so an earlier definition of ZeroMemory
// suppresses all eight macros.
#define ZeroMemory RtlZeroMemory
#define FillMemory RtlFillMemory
#define CopyMemory RtlCopyMemory
#define MoveMemory RtlMoveMemory
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A failed CreateFileA or FindFirstFileA gives this value and not null, so a test for null takes
// the failure for a good handle. The step through LONG_PTR makes -1 as wide as a pointer first.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
// Every attribute bit is set in this value, so compare with it before testing a bit. Otherwise a
// missing file looks like a directory.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
// This is also the proper low half of some sizes, such as a file of 4294967295 bytes, so
// GetLastError has to tell the two apart.
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

// One 64-bit count of 100-nanosecond steps since 1601, cut in two: one second is 10000000 steps.
// Join it as (high << 32) | low. The struct is aligned for a DWORD only, so copy the halves
// instead of casting its address to a 64-bit pointer.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

// Months run from 1 to 12, unlike tm_mon in the C library, and day 0 of the week is Sunday.
// SystemTimeToFileTime ignores wDayOfWeek.
typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// The high half of the size comes before the low half. A file of 5368709120 bytes gives high 1 and
// low 1073741824. cFileName is the bare name, so the caller joins it to the searched directory
// before opening it.
typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;
typedef WIN32_FIND_DATAA WIN32_FIND_DATA, *PWIN32_FIND_DATA, *LPWIN32_FIND_DATA;

// The volume serial number and the two index halves together identify a file: two open handles
// with all three equal refer to the same one, whatever paths were used.
typedef struct _BY_HANDLE_FILE_INFORMATION {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD dwVolumeSerialNumber;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD nNumberOfLinks;
  DWORD nFileIndexHigh;
  DWORD nFileIndexLow;
} BY_HANDLE_FILE_INFORMATION, *PBY_HANDLE_FILE_INFORMATION, *LPBY_HANDLE_FILE_INFORMATION;

// The second name marks the end of the range and is not a level to ask for.
typedef enum _GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel } GET_FILEEX_INFO_LEVELS;

// The fields follow the order of WIN32_FIND_DATAA up to the size, again with the high half first,
// but no name is returned.
typedef struct _WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
} WIN32_FILE_ATTRIBUTE_DATA, *LPWIN32_FILE_ATTRIBUTE_DATA;

// CreateFile dispositions and flags.
#define CREATE_NEW 1
// Dispositions are consecutive values, not bits, so pass exactly one: CREATE_NEW | CREATE_ALWAYS
// would be 3, which is OPEN_EXISTING. CREATE_ALWAYS discards the contents of a file that is
// already there.
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
// These flags are or-ed with the FILE_ATTRIBUTE_* bits in the single dwFlagsAndAttributes
// argument, which is why they occupy the high bits.
#define FILE_FLAG_WRITE_THROUGH 0x80000000u
#define FILE_FLAG_OVERLAPPED 0x40000000u
#define FILE_FLAG_NO_BUFFERING 0x20000000u
#define FILE_FLAG_RANDOM_ACCESS 0x10000000u
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000u
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000u
// CreateFileA needs this flag to open a handle to a directory.
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000u
#define FILE_FLAG_POSIX_SEMANTICS 0x01000000u
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000u

// MoveFileEx options.
#define MOVEFILE_REPLACE_EXISTING 0x00000001
// Lets a move to another volume be done as a copy followed by a delete; without it such a move
// fails.
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004
#define MOVEFILE_WRITE_THROUGH 0x00000008

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
// Like INVALID_FILE_SIZE, this can be a real low half of a position. Call SetLastError(0) before
// the move and check GetLastError after it.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)

// Drive types.
#define DRIVE_UNKNOWN 0
// Both this and DRIVE_UNKNOWN mean no usable answer, so a non-zero result alone does not prove
// that the drive exists.
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6

// Volume flags reported by GetVolumeInformationA.
#define FILE_CASE_SENSITIVE_SEARCH 0x00000001
// Separate from the case-sensitive bit: a volume with only this one keeps the case of a name but
// ignores it when searching.
#define FILE_CASE_PRESERVED_NAMES 0x00000002
#define FILE_UNICODE_ON_DISK 0x00000004
#define FILE_PERSISTENT_ACLS 0x00000008
#define FILE_FILE_COMPRESSION 0x00000010
#define FILE_VOLUME_IS_COMPRESSED 0x00008000
#define FILE_READ_ONLY_VOLUME 0x00080000
#define FILE_SUPPORTS_HARD_LINKS 0x00400000

// Error modes.
#define SEM_FAILCRITICALERRORS 0x0001
// The modes are bits, and SetErrorMode replaces the whole set. It returns the former set, which a
// caller should keep and put back.
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOALIGNMENTFAULTEXCEPT 0x0004
#define SEM_NOOPENFILEERRORBOX 0x8000

// FormatMessage.
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
// Needed with system messages when no arguments are passed, since their text may contain inserts
// such as %1.
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
// Arguments then points to an array of values and not to a va_list, so the caller casts the array.
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
// The low byte of dwFlags is a line width, not a set of flags, which is why the flags above start
// at 0x100.
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// Global and local memory.
#define GMEM_FIXED 0x0000
// The allocation gives a handle and not an address, so GlobalLock must be called before the memory
// is used.
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
// This is 0x0042, while GPTR is 0x0040 because GMEM_FIXED is zero. Fixed memory therefore cannot
// be detected with &; test that GMEM_MOVEABLE is absent.
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// The same bits as WAIT_FAILED: here they are a timeout passed in, there a result handed back. A
// satisfied wait returns WAIT_OBJECT_0, which is zero, so a plain truth test on the result reads
// backwards.
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

// Files and directories.
HANDLE WINAPI FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
// FALSE means either the end of the listing or a failure; GetLastError gives ERROR_NO_MORE_FILES
// for the first.
BOOL WINAPI FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
// Search handles are released here and not with CloseHandle.
BOOL WINAPI FindClose(HANDLE hFindFile);
HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                          LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                          DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL WINAPI GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation);
// Offset and OffsetHigh form the 64-bit file position and share storage with Pointer, so setting
// one form overwrites the other.
typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  union {
    struct {
      DWORD Offset;
      DWORD OffsetHigh;
    };
    PVOID Pointer;
  };
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;
// On a synchronous handle, TRUE with a count of zero means end of file, so a read loop has to test
// the count as well as the result.
BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED lpOverlapped);
BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED lpOverlapped);
DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
// Gives the size as one 64-bit number, without the doubtful value that GetFileSize can return.
BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);
// The distance is signed. With a null high pointer it reaches about 2 GiB either way; otherwise
// the pointer supplies the high half and receives the high half of the new position.
DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
BOOL WINAPI CloseHandle(HANDLE hObject);
BOOL WINAPI DeleteFileA(LPCSTR lpFileName);
BOOL WINAPI CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL WINAPI RemoveDirectoryA(LPCSTR lpPathName);
BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
BOOL WINAPI CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName);
// The level decides which structure lpFileInformation must point to: GetFileExInfoStandard takes
// WIN32_FILE_ATTRIBUTE_DATA.
BOOL WINAPI GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation);
BOOL WINAPI GetVolumeInformationA(LPCSTR lpRootPathName, LPSTR lpVolumeNameBuffer, DWORD nVolumeNameSize,
                                  LPDWORD lpVolumeSerialNumber, LPDWORD lpMaximumComponentLength,
                                  LPDWORD lpFileSystemFlags, LPSTR lpFileSystemNameBuffer,
                                  DWORD nFileSystemNameSize);
// The buffer receives terminated strings one after another, with one more terminator to end the
// list. Two roots of three characters need 4 + 4 + 1 = 9.
DWORD WINAPI GetLogicalDriveStringsA(DWORD nBufferLength, LPSTR lpBuffer);
DWORD WINAPI GetLogicalDrives(void);
UINT WINAPI GetDriveTypeA(LPCSTR lpRootPathName);
BOOL WINAPI GetDiskFreeSpaceExA(LPCSTR lpDirectoryName, PULARGE_INTEGER lpFreeBytesAvailableToCaller,
                                PULARGE_INTEGER lpTotalNumberOfBytes, PULARGE_INTEGER lpTotalNumberOfFreeBytes);
// On success the result excludes the terminator, but when the buffer is too small it includes it.
// A path of 10 characters returns 10, or 11 if the buffer was short, so a result not below
// nBufferLength means nothing usable was written.
DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName);
// lpFilePart receives a pointer into lpBuffer, so it dies with that buffer. The path is worked out
// as text and need not exist.
DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR *lpFilePart);
UINT WINAPI SetErrorMode(UINT uMode);
DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);
// With uUnique zero a free name is found and the empty file is created, so the caller has to
// delete it. The output buffer should hold MAX_PATH characters.
UINT WINAPI GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

// Errors.
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD dwErrCode);
// With FORMAT_MESSAGE_ALLOCATE_BUFFER, lpBuffer is really the address of a pointer that receives
// the text, and the caller frees that text with LocalFree.
DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                            LPSTR lpBuffer, DWORD nSize, va_list *Arguments);

// Times.
BOOL WINAPI FileTimeToLocalFileTime(const FILETIME *lpFileTime, LPFILETIME lpLocalFileTime);
BOOL WINAPI FileTimeToSystemTime(const FILETIME *lpFileTime, LPSYSTEMTIME lpSystemTime);
BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME *lpSystemTime, LPFILETIME lpFileTime);
LONG WINAPI CompareFileTime(const FILETIME *lpFileTime1, const FILETIME *lpFileTime2);
void WINAPI GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);
void WINAPI GetLocalTime(LPSYSTEMTIME lpSystemTime);
void WINAPI GetSystemTime(LPSYSTEMTIME lpSystemTime);
// The count of milliseconds wraps after about 49.7 days. Unsigned subtraction survives this: from
// 0xFFFFFFF0 to 0x10 gives 0x20, or 32 ms, whereas comparing the two values directly fails.
DWORD WINAPI GetTickCount(void);

// Strings.
int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2);
int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2);
// iMaxLength counts the terminator, and the result is terminated even when cut: "abcdef" with 4
// gives "abc".
LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
LPSTR WINAPI lstrcpyA(LPSTR lpString1, LPCSTR lpString2);
LPSTR WINAPI lstrcatA(LPSTR lpString1, LPCSTR lpString2);
int WINAPI lstrlenA(LPCSTR lpString);

// IsTextUnicode: tests asked for in *lpiResult (all when null), their results written back.
#define IS_TEXT_UNICODE_ASCII16 0x0001
#define IS_TEXT_UNICODE_STATISTICS 0x0002
#define IS_TEXT_UNICODE_CONTROLS 0x0004
#define IS_TEXT_UNICODE_SIGNATURE 0x0008
#define IS_TEXT_UNICODE_REVERSE_ASCII16 0x0010
#define IS_TEXT_UNICODE_REVERSE_STATISTICS 0x0020
#define IS_TEXT_UNICODE_REVERSE_CONTROLS 0x0040
#define IS_TEXT_UNICODE_REVERSE_SIGNATURE 0x0080
#define IS_TEXT_UNICODE_ILLEGAL_CHARS 0x0100
#define IS_TEXT_UNICODE_ODD_LENGTH 0x0200
#define IS_TEXT_UNICODE_DBCS_LEADBYTE 0x0400
#define IS_TEXT_UNICODE_NULL_BYTES 0x1000
#define IS_TEXT_UNICODE_UNICODE_MASK 0x000F
// The reversed tests are the plain ones shifted left by four bits, so this mask is
// IS_TEXT_UNICODE_UNICODE_MASK << 4.
#define IS_TEXT_UNICODE_REVERSE_MASK 0x00F0
#define IS_TEXT_UNICODE_NOT_UNICODE_MASK 0x0F00
#define IS_TEXT_UNICODE_NOT_ASCII_MASK 0xF000
BOOL WINAPI IsTextUnicode(const void *lpv, int iSize, LPINT lpiResult);
// The product is held in 64 bits and the quotient is rounded: MulDiv(11, 96, 72) is 1056 / 72 =
// 14.67, giving 15. A zero denominator gives -1.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);

// Memory.
HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
LPVOID WINAPI GlobalLock(HGLOBAL hMem);
// FALSE is also the normal answer when the last lock is released; GetLastError separates that from
// a failure.
BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
// Success is null; a failure hands the same handle back.
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);
SIZE_T WINAPI GlobalSize(HGLOBAL hMem);
// The flags come last here, but first in GlobalAlloc.
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes);
HLOCAL WINAPI LocalFree(HLOCAL hMem);

// Heaps.
#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GROWABLE 0x00000002
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010
HANDLE WINAPI GetProcessHeap(void);
HANDLE WINAPI HeapCreate(DWORD flOptions, SIZE_T dwInitialSize, SIZE_T dwMaximumSize);
BOOL WINAPI HeapDestroy(HANDLE hHeap);
LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
// On failure the result is null and the old block stays allocated, so do not store the result over
// the only pointer to it.
LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes);
BOOL WINAPI HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);
SIZE_T WINAPI HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);
BOOL WINAPI HeapValidate(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);

// The environment.
DWORD WINAPI GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize);
// A null lpValue removes the variable.
BOOL WINAPI SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue);
LPCH WINAPI GetEnvironmentStringsA(void);
BOOL WINAPI FreeEnvironmentStringsA(LPCH penv);

// The machine, the user and the system.
#define MAX_COMPUTERNAME_LENGTH 15
// nSize goes in as the buffer size and comes back as the length. MAX_COMPUTERNAME_LENGTH leaves
// out the terminator, so the buffer needs 16 characters.
BOOL WINAPI GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize);
BOOL WINAPI GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer);
#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 0x0000001
#define VER_NT_DOMAIN_CONTROLLER 0x0000002
// These are values and not bits: 3 would also be 1 | 2, so compare wProductType with ==.
#define VER_NT_SERVER 0x0000003
// The caller sets dwOSVersionInfoSize before GetVersionExA, which uses it to tell this structure
// from the longer one.
typedef struct _OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
} OSVERSIONINFOA, *POSVERSIONINFOA, *LPOSVERSIONINFOA;
// The first six fields match OSVERSIONINFOA, so a pointer to this can be cast for GetVersionExA,
// with the size field set to the longer size.
typedef struct _OSVERSIONINFOEXA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
} OSVERSIONINFOEXA, *POSVERSIONINFOEXA, *LPOSVERSIONINFOEXA;
BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA lpVersionInformation);
DWORD WINAPI GetVersion(void);
typedef struct _MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
} MEMORYSTATUS, *LPMEMORYSTATUS;
// The amounts are 64-bit on every build, whereas those of MEMORYSTATUS follow the pointer size.
// dwLength must be set before the call.
typedef struct _MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORDLONG ullTotalPhys;
  DWORDLONG ullAvailPhys;
  DWORDLONG ullTotalPageFile;
  DWORDLONG ullAvailPageFile;
  DWORDLONG ullTotalVirtual;
  DWORDLONG ullAvailVirtual;
  DWORDLONG ullAvailExtendedVirtual;
} MEMORYSTATUSEX, *LPMEMORYSTATUSEX;
void WINAPI GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer);
BOOL WINAPI GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer);
void WINAPI OutputDebugStringA(LPCSTR lpOutputString);
BOOL WINAPI Beep(DWORD dwFreq, DWORD dwDuration);

// Process and threads.
DWORD WINAPI GetCurrentThreadId(void);
DWORD WINAPI GetCurrentProcessId(void);
HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
// A path that does not fit is cut and nSize is returned, so a result equal to nSize means the
// buffer was too small.
DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
void WINAPI Sleep(DWORD dwMilliseconds);

// Resources of a module (the types RT_* are in user/resources.h).
HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
// Type comes before name here, the reverse of FindResourceA. Both are LPCSTR, so the compiler
// cannot notice a swap.
HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
// The last step of find, load, lock: it turns the handle from LoadResource into an address. The
// length comes from SizeofResource, which takes the HRSRC and not this handle.
LPVOID WINAPI LockResource(HGLOBAL hResData);
DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL WINAPI FreeResource(HGLOBAL hResData);

// The program's entry point; on this platform main() calls it.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);

// These macros replace the bare word wherever it appears, so a class method called CreateFile also
// becomes CreateFileA. Its declaration and its callers must all see this header, or none of them.
#define FindFirstFile FindFirstFileA
#define FindNextFile FindNextFileA
#define CreateFile CreateFileA
#define DeleteFile DeleteFileA
#define CreateDirectory CreateDirectoryA
#define RemoveDirectory RemoveDirectoryA
#define MoveFile MoveFileA
#define MoveFileEx MoveFileExA
#define CopyFile CopyFileA
#define GetFileAttributes GetFileAttributesA
#define GetFileAttributesEx GetFileAttributesExA
#define GetVolumeInformation GetVolumeInformationA
#define GetLogicalDriveStrings GetLogicalDriveStringsA
#define GetDriveType GetDriveTypeA
#define GetDiskFreeSpaceEx GetDiskFreeSpaceExA
#define GetCurrentDirectory GetCurrentDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define GetFullPathName GetFullPathNameA
#define GetTempPath GetTempPathA
#define GetTempFileName GetTempFileNameA
#define GetComputerName GetComputerNameA
#define GetUserName GetUserNameA
#define GetVersionEx GetVersionExA
#define OutputDebugString OutputDebugStringA
typedef OSVERSIONINFOA OSVERSIONINFO;
typedef POSVERSIONINFOA POSVERSIONINFO;
typedef LPOSVERSIONINFOA LPOSVERSIONINFO;
typedef OSVERSIONINFOEXA OSVERSIONINFOEX;
typedef POSVERSIONINFOEXA POSVERSIONINFOEX;
typedef LPOSVERSIONINFOEXA LPOSVERSIONINFOEX;
#define FormatMessage FormatMessageA
#define lstrcmpi lstrcmpiA
#define lstrcmp lstrcmpA
#define lstrcpyn lstrcpynA
#define lstrcpy lstrcpyA
#define lstrcat lstrcatA
#define lstrlen lstrlenA
#define GetModuleHandle GetModuleHandleA
#define GetModuleFileName GetModuleFileNameA
#define FindResource FindResourceA
#define FindResourceEx FindResourceExA

#ifdef __cplusplus
}
#endif
