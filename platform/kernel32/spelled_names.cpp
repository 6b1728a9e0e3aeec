#include "kernel32/spelled_names.h"

namespace kernel32 {
namespace {

// U+F000..U+F07F are the three bytes EF 80|81 xx in UTF-8.
constexpr unsigned char leadByte = 0xEF;

void appendStandIn(std::string &out, unsigned char low) {
  uint32_t cp = standInBase + low;
  out += char(leadByte);
  out += char(0x80 | ((cp >> 6) & 0x3F));
  out += char(0x80 | (cp & 0x3F));
}

// The low byte of a stand-in range character (U+F000 + low, low < 0x80) at `i`, or -1.
int standInAt(std::string_view text, size_t i) {
  if (i + 2 >= text.size() || (unsigned char)text[i] != leadByte) return -1;
  unsigned char second = text[i + 1], third = text[i + 2];
  if ((second != 0x80 && second != 0x81) || (third & 0xC0) != 0x80) return -1;
  return ((second & 0x3F) << 6 | (third & 0x3F)) & 0x7F;
}

// The characters that stand for something: the escape itself and every stand-in.
bool isReserved(int low) { return low == 0 || (low > 0 && isUnspellable(char(low))); }

}  // namespace

bool needsWin32Spelling(std::string_view name) {
  for (size_t i = 0; i < name.size(); ++i) {
    if (isUnspellable(name[i])) return true;
    if ((unsigned char)name[i] == leadByte && isReserved(standInAt(name, i))) return true;
  }
  return false;
}

std::string win32NameOf(std::string_view name) {
  if (!needsWin32Spelling(name)) return std::string(name);
  std::string out;
  out.reserve(name.size() * 3);
  for (size_t i = 0; i < name.size(); ++i) {
    if (isUnspellable(name[i])) {
      appendStandIn(out, (unsigned char)name[i]);
      continue;
    }
    if (isReserved(standInAt(name, i))) appendStandIn(out, 0);  // a real one is escaped
    out += name[i];
  }
  return out;
}

std::string posixNameOf(std::string_view name) {
  std::string out;
  appendPosixNameOf(out, name);
  return out;
}

void appendPosixNameOf(std::string &out, std::string_view name) {
  if (name.find(char(leadByte)) == std::string_view::npos) {
    out += name;
    return;
  }
  out.reserve(out.size() + name.size());
  for (size_t i = 0; i < name.size();) {
    int low = standInAt(name, i);
    if (low == 0 && isReserved(standInAt(name, i + 3))) {
      out.append(name.substr(i + 3, 3));  // escaped: the private-use character itself
      i += 6;
    } else if (low > 0 && isUnspellable(char(low))) {
      out += char(low);
      i += 3;
    } else {
      out += name[i++];
    }
  }
}

}  // namespace kernel32
