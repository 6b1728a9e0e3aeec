// Tool bar geometry: button sizes from the bitmap, button and text sizes, and where each
// button and its image and text go.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace comctl32 {

struct ToolButton {
  int image = -1;
  int command = 0;
  BYTE state = 0;
  BYTE style = 0;
  DWORD_PTR data = 0;
  int string = -1;       // index into the tool bar's texts
  bool ownText = false;  // the text was given directly (iString a pointer)
  std::string text;
  RECT rect{};  // client coordinates; empty for a hidden button
};

struct ToolbarMetrics {
  SIZE bitmap{16, 15};
  SIZE button{24, 22};
  bool list = false;  // TBSTYLE_LIST: texts right of the images
  bool divider = true;
  int textHeight = 0;
};

struct ButtonParts {
  RECT image;
  RECT text;
};

// A button without text: the requested size, at least the bitmap and its margins.
SIZE buttonExtent(const ToolbarMetrics &m);
// Places the buttons in one row; `textWidths[i]` is the width of button i's text (0: none).
void layoutButtons(const ToolbarMetrics &m, std::vector<ToolButton> &buttons, const std::vector<int> &textWidths);
// The height the tool bar takes for its laid-out buttons.
int toolbarHeight(const ToolbarMetrics &m, const std::vector<ToolButton> &buttons);
ButtonParts buttonParts(const ToolbarMetrics &m, const ToolButton &b, bool hasText);

}  // namespace comctl32
