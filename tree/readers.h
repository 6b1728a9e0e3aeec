// Opening a volume root and reading levels of the tree from disk or from the shell.
#pragma once
#include "tree/file_node.h"
#include "tree/sorting.h"

FileNode *openVolumeRoot(VolumeRoot *volume, const char *pathText, LPITEMIDLIST targetItemId, char *driveText,
                         SortKey sortKey, HWND owner);
void readLevel(FileNode *node, const char *levelText, SortKey sortKey, HWND owner);

// The disk reader.
void readDiskLevel(FileNode *node, const char *levelText);
FileNode *walkDiskPath(FileNode *root, const char *pathText, SortKey sortKey, HWND owner);
FileNode *findChildBySegment(FileNode *node, const char *segmentText);

// The shell namespace reader.
void readShellLevel(FileNode *node, HWND owner);
FileNode *walkShellPath(FileNode *root, LPITEMIDLIST targetItemId, SortKey sortKey, HWND owner);
FileNode *findChildByItemId(FileNode *node, LPCITEMIDLIST oneItemId);
void fillShellFindData(IShellFolder *folder, LPCITEMIDLIST itemId, ULONG attributes, WIN32_FIND_DATAA *find);
HICON fetchSmallIcon(IShellFolder *folder, LPCITEMIDLIST itemId);
