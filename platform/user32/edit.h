// The edit control's state: text, selection, undo, and the layout of its lines. Positions
// are byte offsets into the UTF-8 text and always fall on character boundaries.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace user32 {

struct EditLine {
  size_t start = 0, end = 0;  // the line's characters, without its line break
};

struct Edit {
  HWND hwnd = nullptr;
  std::string text;
  size_t anchor = 0, caret = 0;  // the selection runs between them; the caret moves
  size_t limit = 32767;
  HFONT font = nullptr;
  bool focused = false;
  bool modified = false;
  bool mouseSelecting = false;
  char passwordChar = 0;
  int scrollX = 0;    // pixels scrolled off the left
  int firstLine = 0;  // multi-line: the top visible line
  int wantedX = -1;   // x the caret keeps over up/down moves
  std::vector<EditLine> lines;
  bool layoutValid = false;

  std::string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  bool canUndo = false;

  DWORD style() const { return DWORD(GetWindowLongA(hwnd, GWL_STYLE)); }
  bool multiLine() const { return style() & ES_MULTILINE; }
  bool readOnly() const { return style() & ES_READONLY; }
  size_t selStart() const { return std::min(anchor, caret); }
  size_t selEnd() const { return std::max(anchor, caret); }
};

// Character and word steps over UTF-8 text.
size_t nextChar(const std::string &s, size_t pos);
size_t prevChar(const std::string &s, size_t pos);
size_t nextWord(const std::string &s, size_t pos);
size_t prevWord(const std::string &s, size_t pos);
size_t charCount(const std::string &s, size_t from, size_t to);

// Splits the text into lines: at line breaks, and (when `wrapWidth` > 0) at word boundaries
// so that no line is wider than `wrapWidth` as measured on `dc`.
std::vector<EditLine> layOutLines(HDC dc, const std::string &text, int wrapWidth);

}  // namespace user32
