// Opening a window's volume root and reading one level from either source.
#include <string.h>

#include "app/app_state.h"
#include "tree/readers.h"

FileNode *openVolumeRoot(VolumeRoot *volume, const char *pathText, LPITEMIDLIST targetItemId, char *driveText,
                         SortKey sortKey, HWND owner) {
  if (targetItemId) {
    LoadStringA(app.instance, 1205, volume->fileSystemName, sizeof volume->fileSystemName);
    return walkShellPath(&volume->top, targetItemId, sortKey, owner);
  }
  // The drive text comes from _splitpath: at most a drive letter and its colon.
  strcat(driveText, "\\");
  GetVolumeInformationA(driveText, nullptr, 0, nullptr, nullptr, nullptr, volume->fileSystemName,
                        sizeof volume->fileSystemName);
  lstrcpynA(volume->rootPath, driveText, sizeof volume->rootPath);
  return walkDiskPath(&volume->top, pathText, sortKey, owner);
}

void readLevel(FileNode *node, const char *levelText, SortKey sortKey, HWND owner) {
  if (node->source == NodeSource::Shell)
    readShellLevel(node, owner);
  else
    readDiskLevel(node, levelText);
  sortChildren(node, sortKey);
}
