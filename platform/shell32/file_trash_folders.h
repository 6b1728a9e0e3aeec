// Which freedesktop trash takes an entry: the home trash for entries on its file system,
// else the trash at the top folder of the entry's own file system, so that trashing stays
// a rename on that device and is never a copy across devices.
#pragma once
#include <string>
#include <vector>

#include "shell32/file_run.h"

namespace shell32::fileops {

struct TrashFolders {
  Fd files, info;
  std::string path;  // the trash folder
  // The top folder whose trash this is; Path= in its info files is relative to it. Empty
  // for the home trash, where Path= is absolute.
  std::string top;
};

// Whether entries of the folder `dir` live on the file system of the home trash `homeTrash`
// (the nearest folder of it that exists decides).
bool onHomeTrashDevice(int dir, const std::string &homeTrash);

// The home trash with its files/ and info/, made where missing; 0 or an errno.
int openHomeTrash(const std::string &homeTrash, TrashFolders &trash);

// The trash of the file system that holds the folder `dir`: $top/.Trash/$uid where the
// administrator made $top/.Trash a sticky folder (not a link), else $top/.Trash-$uid.
// False when neither can be had (no right to make it, or a name taken by something else).
bool openDeviceTrash(int dir, TrashFolders &trash);

// The folder `name` of `dir` as it is, nothing made: only a real folder (not a link) of
// this user's own; invalid otherwise.
Fd existingOwnFolderAt(int dir, const std::string &name);

struct FoundTrash {
  Fd folder;
  std::string name;  // relative to the top
};

// The trash folders at the top folder `top` of a file system that are there already and
// may be taken as this user's: .Trash/$uid under a sticky .Trash, and .Trash-$uid.
std::vector<FoundTrash> existingDeviceTrashes(int top);

// The Path= of an entry `name` of the folder `dir` (shown as `path`) in the trash `trash`.
std::string trashInfoOrigin(const TrashFolders &trash, int dir, const std::string &name, const std::string &path);

}  // namespace shell32::fileops
