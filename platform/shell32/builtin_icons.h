// The shell's own icons, drawn from the text art in icon_art.cpp.
#pragma once
#include <windows.h>

namespace shell32 {

enum class BuiltinIcon {
  Folder,
  FolderOpen,
  Document,
  Program,
  GenericFile,
  DriveFixed,
  DriveRemovable,
  DriveRemote,
  DriveCdrom,
  DriveRamdisk,
  Computer,
  Home,
  TrashEmpty,
  TrashFull,
  Count
};

// The module name under which the built-in icons are found.
extern const char kBuiltinIconModule[];

bool isBuiltinIconModule(const char *file);
// A new icon of the given size (16 or 32; others scale from the nearer one); 0 for an
// index out of range.
HICON createBuiltinIcon(int index, int size);

}  // namespace shell32
