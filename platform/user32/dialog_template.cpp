/*
 * Decodes a binary dialog template, classic or extended, into a DialogTemplate with its items, and
 * maps predefined class ordinals to names. A bounds-checked cursor walks the bytes strictly in
 * order, header first and then each item, because strings and creation data have variable length
 * and fix where the next field starts. A failed read is remembered by the cursor, so the field
 * readers run straight through and the parser checks once after the header and once after each
 * item.
 */
#include "user32/dialog_template.h"

#include <cstring>

namespace user32 {

namespace {

// A cursor over the template bytes; every read fails softly once it would pass the end.
class Reader {
 public:
  // Keeps only a pointer, so the template bytes must stay valid while the reader is in use.
  Reader(const BYTE *data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }

  template <typename T>
  T read() {
    T value{};
    // pos_ never exceeds size_, so the subtraction can't wrap, whereas pos_ + sizeof(T) might.
    // After a failure every further read yields zero.
    if (!ok_ || size_ - pos_ < sizeof(T)) {
      ok_ = false;
      return value;
    }
    // Copied rather than cast because fields may lie at unaligned addresses.
    std::memcpy(&value, data_ + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }

  void bytes(std::vector<BYTE> &out, size_t count) {
    if (!ok_ || size_ - pos_ < count) {
      ok_ = false;
      return;
    }
    out.assign(data_ + pos_, data_ + pos_ + count);
    pos_ += count;
  }

  // Offsets are counted from the template's start, which Windows requires to be DWORD-aligned.
  void alignTo(size_t boundary) {
    // Rounds up to the next multiple: position 22 with boundary 4 gives 25 / 4 * 4 = 24, and 24
    // stays 24.
    size_t next = (pos_ + boundary - 1) / boundary * boundary;
    if (next > size_) {
      ok_ = false;
      return;
    }
    pos_ = next;
  }

  // A NUL-terminated UTF-16 string, converted to UTF-8.
  std::string wideString() {
    std::string out;
    for (;;) {
      WORD unit = read<WORD>();
      if (!ok_ || unit == 0) return out;
      char32_t code = unit;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        size_t mark = pos_;
        WORD low = read<WORD>();
        if (!ok_) return out;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
          code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (low - 0xDC00);
        } else {
          pos_ = mark;  // a lone high surrogate; the next unit starts afresh
          code = 0xFFFD;
        }
      } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        code = 0xFFFD;
      }
      appendUtf8(out, code);
    }
  }

  // The first word decides: 0 means absent, 0xFFFF announces an ordinal in the next word, and
  // anything else is already the first character of a string, so the cursor steps back before
  // reading it.
  NameOrOrdinal nameOrOrdinal() {
    NameOrOrdinal result;
    size_t mark = pos_;
    WORD first = read<WORD>();
    if (!ok_ || first == 0) return result;
    if (first == 0xFFFF) {
      result.ordinal = read<WORD>();
      return result;
    }
    pos_ = mark;
    result.name = wideString();
    return result;
  }

 private:
  // The leading byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9.
  static void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }

  const BYTE *data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

void readHeader(Reader &r, DialogTemplate &t, WORD &count) {
  WORD version = r.read<WORD>();
  WORD signature = r.read<WORD>();
  // In the classic form these two words are the low and high halves of the style, so they are
  // joined again below.
  t.extended = version == 1 && signature == 0xFFFF;
  if (t.extended) {
    t.helpId = r.read<DWORD>();
    t.exStyle = r.read<DWORD>();
    t.style = r.read<DWORD>();
  } else {
    t.style = DWORD(version) | (DWORD(signature) << 16);
    t.exStyle = r.read<DWORD>();
  }
  count = r.read<WORD>();
  t.x = r.read<short>();
  t.y = r.read<short>();
  t.cx = r.read<short>();
  t.cy = r.read<short>();
  t.menu = r.nameOrOrdinal();
  t.windowClass = r.nameOrOrdinal();
  t.title = r.wideString();
  // Without DS_SETFONT no font fields are present; reading them anyway would shift everything that
  // follows.
  if (t.style & DS_SETFONT) {
    DialogFont font;
    font.pointSize = r.read<WORD>();
    if (t.extended) {
      font.weight = r.read<WORD>();
      font.italic = r.read<BYTE>() != 0;
      font.charset = r.read<BYTE>();
    }
    font.faceName = r.wideString();
    t.font = font;
  }
}

// Each item starts on a DWORD boundary. The two forms store style and exStyle in opposite order
// and differ in the width of the id.
void readItem(Reader &r, bool extended, DialogItemTemplate &item) {
  r.alignTo(4);
  if (extended) {
    item.helpId = r.read<DWORD>();
    item.exStyle = r.read<DWORD>();
    item.style = r.read<DWORD>();
  } else {
    item.style = r.read<DWORD>();
    item.exStyle = r.read<DWORD>();
  }
  item.x = r.read<short>();
  item.y = r.read<short>();
  item.cx = r.read<short>();
  item.cy = r.read<short>();
  item.id = extended ? r.read<DWORD>() : r.read<WORD>();
  item.windowClass = r.nameOrOrdinal();
  item.text = r.nameOrOrdinal();
  WORD extra = r.read<WORD>();
  // The classic form counts the size word itself; the extended form counts what follows.
  size_t count = extended ? extra : (extra >= sizeof(WORD) ? extra - sizeof(WORD) : 0);
  if (count) r.bytes(item.creationData, count);
}

}  // namespace

std::optional<DialogTemplate> parseDialogTemplate(const void *data, size_t size) {
  if (!data) return std::nullopt;
  Reader r(static_cast<const BYTE *>(data), size);
  DialogTemplate t;
  WORD count = 0;
  readHeader(r, t, count);
  if (!r.ok()) return std::nullopt;
  t.items.reserve(count);
  for (WORD i = 0; i < count; ++i) {
    DialogItemTemplate item;
    readItem(r, t.extended, item);
    // One truncated item rejects the whole template, so a caller never gets a partial list of
    // controls.
    if (!r.ok()) return std::nullopt;
    t.items.push_back(std::move(item));
  }
  return t;
}

// Null for an unknown ordinal makes createControls give up on the dialog.
const char *predefinedClassName(WORD ordinal) {
  switch (ordinal) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    default: return nullptr;
  }
}

}  // namespace user32
