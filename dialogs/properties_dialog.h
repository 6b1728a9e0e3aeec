// The properties dialog (106): name, path, last change, size and attributes of an entry,
// and the version information its file carries, by key and translation.
#pragma once
#include <windows.h>

#include "tree/file_node.h"

struct PropertiesRequest {
  char fullPath[MAX_PATH];
  FileNode node;       // a copy taken when the dialog opens
  void *versionBlock;  // allocated by the dialog; null when none was
};

// Runs the dialog modally for the node, owned by `owner`; returns when it has closed.
void showProperties(FileNode *node, HWND owner);

INT_PTR CALLBACK propertiesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void fillVersionInfo(PropertiesRequest *request, HWND dialog, const char *fileName);
void showVersionValue(HWND list, HWND valueBox);
