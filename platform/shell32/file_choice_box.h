// A modal box of the file operations: an icon, a text and a row of buttons labelled in the
// user's language. Built at run time, so the platform needs no resources of its own.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace shell32::fileops {

struct Choice {
  int id;
  std::string text;
};

// One paragraph of a box's text, indented and with an icon of its own where it has one.
struct Paragraph {
  std::string text;
  int indent = 0;        // pixels right of the other paragraphs
  HICON icon = nullptr;  // 32 x 32 before the text; the caller keeps it
};

// The id of the button chosen; `escapeId` for Escape, the close box or a screen that closed.
int askChoice(HWND owner, const std::string &caption, const std::vector<Paragraph> &text, LPCSTR icon,
              const std::vector<Choice> &buttons, size_t defaultIndex, int escapeId);
int askChoice(HWND owner, const std::string &caption, const std::string &text, LPCSTR icon,
              const std::vector<Choice> &buttons, size_t defaultIndex, int escapeId);

// A dialog template with no items and no title, for a box that makes its controls itself.
std::vector<WORD> emptyDialogTemplate(DWORD style);

// Creates one control of a box in pixels, in the box's font.
HWND makeControl(HWND box, const char *cls, const std::string &text, DWORD style, int id, const RECT &at);

}  // namespace shell32::fileops
