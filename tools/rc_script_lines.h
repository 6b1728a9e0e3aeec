// The lines of a resource script as rc_names reads them: tokens outside comments, the
// one-line resource statements that name a file, and #include lines. Shared by the tool
// and its fuzz target.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rc_script {

// A piece of a line: a quoted string (with "" inside as a quote), a single comma or brace,
// or a run of other characters up to white space.
struct Token {
  size_t begin, end;
  bool quoted;
  std::string text;  // the quoted text without its quotes, or the word
};

// The tokens of the code on a line, outside comments; `inComment` carries a /* */ comment
// from one line to the next.
inline std::vector<Token> tokenize(const std::string &line, bool &inComment) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (inComment) {
      size_t close = line.find("*/", i);
      if (close == std::string::npos) return tokens;
      inComment = false;
      i = close + 2;
      continue;
    }
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (line.compare(i, 2, "//") == 0) {
      return tokens;
    } else if (line.compare(i, 2, "/*") == 0) {
      inComment = true;
      i += 2;
    } else if (c == '"' || (c == 'L' && i + 1 < line.size() && line[i + 1] == '"')) {
      size_t begin = i;
      i += c == 'L' ? 2 : 1;
      std::string text;
      while (i < line.size()) {
        if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          text += '"';
          i += 2;
        } else if (line[i] == '"') {
          break;
        } else {
          text += line[i++];
        }
      }
      if (i < line.size()) ++i;  // the closing quote
      tokens.push_back({begin, i, true, text});
    } else if (c == ',' || c == '{' || c == '}') {
      tokens.push_back({i, i + 1, false, std::string(1, c)});
      ++i;
    } else {
      size_t begin = i;
      // At least the first character, which is none of the above: a NUL byte (a script in
      // UTF-16) is a word character too.
      do ++i;
      while (i < line.size() && std::string_view(" \t\r\f\v,{}\"").find(line[i]) == std::string_view::npos &&
             line.compare(i, 2, "//") != 0 && line.compare(i, 2, "/*") != 0);
      tokens.push_back({begin, i, false, line.substr(begin, i - begin)});
    }
  }
  return tokens;
}

inline std::string upper(std::string text) {
  for (char &c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Resource types whose statement is a block or a list of values, never a file.
inline const std::set<std::string> kBlockTypes = {"ACCELERATORS", "CHARACTERISTICS", "DESIGNINFO", "DIALOG",
                                           "DIALOGEX",     "DLGINIT",         "LANGUAGE",   "MENU",
                                           "MENUEX",       "STRINGTABLE",     "TEXTINCLUDE", "TOOLBAR",
                                           "VERSION",      "VERSIONINFO"};
// The memory options that may stand between a resource's type and its file.
inline const std::set<std::string> kMemoryOptions = {"DISCARDABLE", "FIXED",   "IMPURE", "LOADONCALL",
                                              "MOVEABLE",    "PRELOAD", "PURE",   "SHARED",
                                              "NONSHARED"};

inline bool isName(const Token &token) {
  if (token.quoted) return true;
  return std::all_of(token.text.begin(), token.text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// The token of a one-line resource statement `name type [options] file` that names its
// file, if the line is one.
inline const Token *resourceFile(const std::vector<Token> &tokens) {
  if (tokens.size() < 3 || !isName(tokens[0]) || tokens[1].quoted || !isName(tokens[1])) return nullptr;
  if (kBlockTypes.count(upper(tokens[1].text))) return nullptr;
  for (size_t i = 2; i + 1 < tokens.size(); ++i)
    if (tokens[i].quoted || !kMemoryOptions.count(upper(tokens[i].text))) return nullptr;
  const Token &file = tokens.back();
  if (!file.quoted) {
    std::string word = upper(file.text);
    if (word == "BEGIN" || word == "END" || word == "," || word == "{" || word == "}" ||
        kMemoryOptions.count(word))
      return nullptr;
  }
  return &file;
}

// The name of an #include line and its span (quotes or angle brackets included).
struct Include {
  size_t begin, end;
  std::string name;
  bool angled;
};

inline std::optional<Include> includeOf(const std::string &line, bool inComment) {
  if (inComment) return std::nullopt;
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
  char close = line[i] == '"' ? '"' : '>';
  size_t end = line.find(close, i + 1);
  if (end == std::string::npos) return std::nullopt;
  return Include{i, end + 1, line.substr(i + 1, end - i - 1), close == '>'};
}

}  // namespace rc_script
