// Builds dialog templates in memory (DLGTEMPLATE or DLGTEMPLATEEX) for tests.
#pragma once
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

// Writes a dialog template word by word into a vector, in the classic or the extended layout. The
// constructor lays down the header, title and font and remembers where the item count sits; each
// item() appends one control and rewrites that count, so get() gives a complete template after any
// call. The pointer from get() lasts only until the next item(), which may move the words.
class DialogBuilder {
 public:
  DialogBuilder(DWORD style, short x, short y, short cx, short cy, const char *title, bool extended = false,
                const char *font = "MS Shell Dlg", WORD points = 8)
      : extended_(extended) {
    if (font) style |= DS_SETFONT;
    if (extended_) {
      // Version 1 and the 0xFFFF signature mark the extended layout.
      put16(1);
      put16(0xFFFF);
      put32(0);  // help id
      put32(0);  // extended style
      put32(style);
    } else {
      put32(style);
      put32(0);
    }
    // The count's place depends on the layout: word 4 in the classic one, word 8 in the extended.
    countAt_ = words_.size();
    put16(0);
    for (short v : {x, y, cx, cy}) put16(WORD(v));
    put16(0);  // no menu
    put16(0);  // the dialog class
    putString(title);
    if (font) {
      put16(points);
      if (extended_) {
        put16(FW_NORMAL);
        put16(0);  // italic, charset
      }
      putString(font);
    }
  }

  // `cls` is a predefined class ordinal (0x80 button ... 0x85 combo box).
  DialogBuilder &item(WORD cls, int id, const char *text, DWORD style, short x, short y, short cx, short cy,
                      DWORD exStyle = 0) {
    if (words_.size() % 2) put16(0);  // DWORD alignment
    if (extended_) {
      put32(0);
      put32(exStyle);
      put32(style | WS_CHILD | WS_VISIBLE);
    } else {
      // The classic layout has the style before the extended style, the reverse of the other one.
      put32(style | WS_CHILD | WS_VISIBLE);
      put32(exStyle);
    }
    for (short v : {x, y, cx, cy}) put16(WORD(v));
    if (extended_) put32(DWORD(id));
    else put16(WORD(id));
    put16(0xFFFF);
    put16(cls);
    putString(text);
    put16(0);  // no creation data
    ++count_;
    words_[countAt_] = count_;
    return *this;
  }

  const DLGTEMPLATE *get() const { return reinterpret_cast<const DLGTEMPLATE *>(words_.data()); }
  size_t size() const { return words_.size() * 2; }

 private:
  void put16(WORD w) { words_.push_back(w); }
  void put32(DWORD d) {
    put16(LOWORD(d));
    put16(HIWORD(d));
  }
  void putString(const char *s) {
    // Each byte becomes one UTF-16 unit, and null gives an empty string.
    for (; s && *s; ++s) put16(static_cast<unsigned char>(*s));
    put16(0);
  }

  bool extended_;
  std::vector<WORD> words_;
  size_t countAt_ = 0;
  WORD count_ = 0;
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85;
