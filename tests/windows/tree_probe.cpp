// A console probe of the file tree on real Windows: opens the volume root of its argument
// (a full path; the current directory by default) and prints every opened level with sizes.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>

#include "app/app_state.h"
#include "tree/readers.h"

namespace {

// Prints the tree that openVolumeRoot leaves behind, indented by depth, and marks the node the
// path led to. main fills the shell pointers in app before the walk, then printLevel recurses
// through the opened nodes and takes each size text from formatSize. When the target is null, the
// levels already read are still printed and the exit code is 1. Cleanup runs in reverse order of
// setup.
void formatSize(const FileNode *node, char *out) {
  if (node->find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    lstrcpyA(out, "<DIR>");
    return;
  }
  // The cast comes before the shift, which needs 64 bits: high 1 and low 0 give 4294967296.
  unsigned long long size = (unsigned long long)node->find.nFileSizeHigh << 32 | node->find.nFileSizeLow;
  char digits[24];
  int length = 0;
  // Digits come out lowest first, so 120 is stored as 0, 2, 1 and reversed below. Testing at the
  // end lets size 0 still print one digit.
  do {
    digits[length++] = static_cast<char>('0' + size % 10);
    size /= 10;
  } while (size);
  for (int i = 0; i < length; ++i) out[i] = digits[length - 1 - i];
  out[length] = 0;
}

void printLevel(const FileNode *node, const FileNode *target) {
  for (const FileNode *child = node->firstChild; child; child = child->nextSibling) {
    char size[24];
    formatSize(child, size);
    printf("%*s%-40s %20s%s%s\n", 2 * child->depth, "", child->find.cFileName, size,
           child->hasFileInfo ? "" : " (no handle information)", child == target ? "  <==" : "");
    if (child->isOpen) printLevel(child, target);
  }
}

}  // namespace

int main(int argc, char **argv) {
  char path[MAX_PATH];
  if (argc > 1)
    lstrcpynA(path, argv[1], sizeof path);
  else
    GetCurrentDirectoryA(sizeof path, path);
  char drive[_MAX_DRIVE];
  _splitpath(path, drive, nullptr, nullptr, nullptr);
  char driveText[MAX_PATH];
  lstrcpynA(driveText, drive, sizeof driveText);

  CoInitialize(nullptr);
  CoGetMalloc(MEMCTX_TASK, &app.shellAllocator);
  SHGetDesktopFolder(&app.desktopFolder);
  static VolumeRoot volume;
  FileNode *target = openVolumeRoot(&volume, path, nullptr, driveText, ByName, nullptr);
  printf("%s (%s)%s\n", volume.rootPath, volume.fileSystemName, target ? "" : ": path not found");
  printLevel(&volume.top, target);
  releaseChildren(&volume.top);
  if (app.desktopFolder) app.desktopFolder->Release();
  if (app.shellAllocator) app.shellAllocator->Release();
  CoUninitialize();
  return target ? 0 : 1;
}
