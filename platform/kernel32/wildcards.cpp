/*
 * Turns a find pattern into tokens once, then matches each name against them with a table instead
 * of backtracking. Pattern and name are case-folded and split into characters in the same way, so
 * '?' takes a whole UTF-8 character and literals compare piece by piece. The constructor gives a
 * wildcard or dot its DOS meaning from its neighbours, and matches() relies on that choice.
 */
#include "kernel32/wildcards.h"

#include "kernel32/name_case.h"

namespace kernel32 {
namespace {

// The length of the character starting at text[i]: a UTF-8 sequence, or one byte.
size_t characterLength(std::string_view text, size_t i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  // A stray continuation byte or an invalid lead byte counts as one character, so the split always
  // moves forward.
  size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  if (i + length > text.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// The pieces are views into text, which is why callers keep the folded string in a local.
std::vector<std::string_view> charactersOf(std::string_view text) {
  std::vector<std::string_view> characters;
  for (size_t i = 0; i < text.size();) {
    size_t length = characterLength(text, i);
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

FindPattern::FindPattern(std::string_view pattern) {
  if (pattern == "*" || pattern == "*.*") {
    everything_ = true;
    return;
  }
  std::string folded = foldNameCase(pattern);
  std::vector<std::string_view> characters = charactersOf(folded);
  for (size_t i = 0; i < characters.size(); ++i) {
    std::string_view c = characters[i];
    bool nextIsDot = i + 1 < characters.size() && characters[i + 1] == ".";
    bool nextIsWild = i + 1 < characters.size() && (characters[i + 1] == "*" || characters[i + 1] == "?");
    bool last = i + 1 == characters.size();
    // "*.txt" becomes DosStar and four literals; "x.*" becomes a literal, DosDot and Star.
    if (c == "*") tokens_.push_back({nextIsDot ? Kind::DosStar : Kind::Star, {}});
    else if (c == "?") tokens_.push_back({Kind::DosQuestion, {}});
    else if (c == "." && (nextIsWild || last)) tokens_.push_back({Kind::DosDot, {}});
    else tokens_.push_back({Kind::Literal, std::string(c)});
  }
}

bool FindPattern::matches(std::string_view name) const {
  if (everything_) return true;
  std::string folded = foldNameCase(name);
  std::vector<std::string_view> text = charactersOf(folded);
  size_t n = text.size();
  // Without a dot this stays n, a position at which DosStar has already stopped.
  size_t lastDot = n;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == ".") lastDot = i;
  }

  // can[j]: the tokens from the current one on match text[j..]; filled from the last token back.
  std::vector<char> can(n + 1, 0), next(n + 1, 0);
  next[n] = 1;  // no tokens left match only the end
  for (size_t t = tokens_.size(); t-- > 0;) {
    const Token &token = tokens_[t];
    // Runs from the end down because the star tokens read can[j + 1] of the same row.
    for (size_t j = n + 1; j-- > 0;) {
      bool atEnd = j == n;
      bool result = false;
      switch (token.kind) {
      case Kind::Literal: result = !atEnd && text[j] == token.literal && next[j + 1]; break;
      case Kind::Star: result = next[j] || (!atEnd && can[j + 1]); break;
      // May cross earlier dots but not the last one: in "a.b.txt" it takes at most "a.b".
      case Kind::DosStar: result = next[j] || (!atEnd && j != lastDot && can[j + 1]); break;
      case Kind::DosQuestion:
        // One character, or none where a dot or the end follows.
        result = (!atEnd && text[j] != "." && next[j + 1]) || ((atEnd || text[j] == ".") && next[j]);
        break;
      // At the end it matches without a character, which lets "x.*" accept "x".
      case Kind::DosDot: result = (!atEnd && text[j] == "." && next[j + 1]) || (atEnd && next[j]); break;
      }
      can[j] = result;
    }
    std::swap(can, next);
  }
  return next[0];
}

}  // namespace kernel32
