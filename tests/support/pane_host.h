// Panes in tests: file nodes built in memory, the list metrics every pane shares, and a
// window on the headless screen whose one list box draws its rows with paintItem.
#pragma once
#include <windows.h>

#include <vector>

#include "panes/list_pane.h"
#include "tree/file_node.h"

namespace testing_support {

// A new node appended to `parent`'s children, one level deeper.
FileNode *addNode(FileNode *parent, const char *name, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
constexpr DWORD Folder = FILE_ATTRIBUTE_DIRECTORY;

// The colour of glyph `index` in the glyph list of prepareListGlyphs: a solid 16 by 13 block.
COLORREF glyphColor(int index);
// Sets the list font (the default GUI font) and a glyph list of ten distinct blocks, and
// registers the common controls.
void prepareListGlyphs();

// A visible top-level window with one owner-drawn list box holding `pane`; measures the list
// metrics the first time. The window draws the list's rows with paintItem.
class PaneHost {
 public:
  PaneHost(int treeMode, int shownColumns, int width = 600, int height = 300);
  ~PaneHost();
  PaneHost(const PaneHost &) = delete;
  PaneHost &operator=(const PaneHost &) = delete;

  ListPane pane{};
  HWND window = nullptr;
  // The nodes of the list's rows, in row order.
  std::vector<FileNode *> rows() const;
};

}  // namespace testing_support
