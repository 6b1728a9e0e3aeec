// Names this system allows that a Win32 name cannot hold: "\", "*", "?", ":", "<", ">", "|"
// and '"'. Each is spelled in Win32 names as its own private-use character (U+F000 plus the
// character), so a listed name always names that entry and no other. A private-use character
// of that set that really is in a name is escaped by U+F000 before it, so the spelling is
// reversible and no two names of this system share a Win32 spelling.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kernel32 {

constexpr uint32_t standInBase = 0xF000;  // also the escape character

// Whether a Win32 name cannot hold `c`.
constexpr bool isUnspellable(char c) {
  return c == '\\' || c == '*' || c == '?' || c == ':' || c == '<' || c == '>' || c == '|' || c == '"';
}

// The character a private-use stand-in spells (0 for any other code point): text is drawn
// with the original character's look.
constexpr char spelledCharacter(uint32_t codepoint) {
  if (codepoint <= standInBase || codepoint >= standInBase + 0x80) return 0;
  char c = char(codepoint - standInBase);
  return isUnspellable(c) ? c : 0;
}

// The Win32 spelling of a name of this system, and back. Names that need neither are
// returned as they are; posixNameOf(win32NameOf(x)) == x for every name x.
std::string win32NameOf(std::string_view posixName);
std::string posixNameOf(std::string_view win32Name);
// Appends posixNameOf(win32Name) to `out` without a string of its own.
void appendPosixNameOf(std::string &out, std::string_view win32Name);

// Whether a name of this system is spelled differently in Win32 (the cheap test of a listing).
bool needsWin32Spelling(std::string_view posixName);

}  // namespace kernel32
