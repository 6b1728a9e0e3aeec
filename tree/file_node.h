// The in-memory tree of one browser window: file nodes and the volume root.
#pragma once
#include <windows.h>
#include <shlobj.h>

// Scoped: the Windows SDK already declares a class named Shell.
enum class NodeSource { Disk = 0, Shell = 1 };

struct FileNode {
  FileNode *nextSibling;
  FileNode *firstChild;
  FileNode *parentNode;
  int isOpen;  // children shown in the folder pane
  int isRead;  // children read (also when there were none or the read failed)
  int depth;
  WIN32_FIND_DATAA find;
  BY_HANDLE_FILE_INFORMATION fileInfo;
  int hasFileInfo;
  NodeSource source;
  LPITEMIDLIST itemId;        // shell nodes: relative to the parent's folder; owned
  IShellFolder *shellFolder;  // shell folders: one reference, owned
  HICON smallIcon;            // 0 = not fetched, (HICON)-1 = none exists, else owned
};

struct VolumeRoot {
  FileNode top;
  char rootPath[MAX_PATH];
  char fileSystemName[256];
};

// The smallIcon value of a shell item that has no icon.
#define NO_SMALL_ICON ((HICON)(LONG_PTR)-1)

FileNode *newFileNode();
void freeFileNode(FileNode *node);
void releaseChildren(FileNode *node);
