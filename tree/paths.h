// A node's path text and absolute shell item id; display names from STRRET results.
#pragma once
#include "tree/file_node.h"

// Both "\\" and "/" separate the segments of a path.
bool isSeparator(char c);
// The length of the segment at the start of `text`: up to its end or its first separator.
size_t segmentLength(const char *text);
void composePath(const FileNode *node, char *out);
HRESULT shellItemName(IShellFolder *folder, LPCITEMIDLIST itemId, DWORD flags, char *out, int outLength);
HRESULT parsingName(IShellFolder *folder, LPCITEMIDLIST itemId, char *out);
HRESULT parsingNameWide(IShellFolder *folder, LPCITEMIDLIST itemId, WCHAR *out);
void strRetToNarrow(const STRRET *strret, LPCITEMIDLIST itemId, char *out, int outLength);
void strRetToWide(const STRRET *strret, LPCITEMIDLIST itemId, WCHAR *out, int outLength);
void freeStrRet(STRRET *strret);
LPITEMIDLIST pathToItemId(const char *pathText, HWND owner);
LPITEMIDLIST absoluteItemId(const FileNode *node, HWND owner);
