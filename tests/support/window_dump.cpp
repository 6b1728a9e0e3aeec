/*
 * Parses the dump line by line: a line of the window form starts a new record, and other lines
 * become details of the record before them. Quoted text is unescaped and bracketed words become
 * flags. The lookups then search the records in dump order and return pointers into them, valid as
 * long as the dump lives.
 */
#include "support/window_dump.h"

#include <regex>
#include <sstream>

namespace testing_support {
namespace {

// Undoes the backslash escapes; a lone backslash at the end stays as it is.
std::string unescape(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    // i stands on the x, and both digits must follow: "\x1f" gives character 31 and skips the two
    // digits.
    if (c == 'x' && i + 2 < text.size()) {  // \xHH: a control character
      out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
      continue;
    }
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
  }
  return out;
}

std::vector<std::string> flagsOf(const std::string &rest) {
  std::vector<std::string> flags;
  static const std::regex flag(R"(\[([a-z]+)\])");
  for (std::sregex_iterator it(rest.begin(), rest.end(), flag), end; it != end; ++it) flags.push_back((*it)[1]);
  return flags;
}

}  // namespace

bool DumpedWindow::has(const std::string &flag) const {
  for (const std::string &f : flags)
    if (f == flag) return true;
  return false;
}

WindowDump::WindowDump(const std::string &text) {
  // The quoted part steps over escaped quotes, so a quote within the text does not end it. The
  // line `  Button id=1 "OK" 0,0,75,23 [visible]` gives depth 1 from its two spaces, id 1, text OK
  // and a width of 75.
  static const std::regex windowLine(R"re(^( *)(\S+) id=(-?\d+) "((?:[^"\\]|\\.)*)" (-?\d+),(-?\d+),(-?\d+),(-?\d+)(.*)$)re");
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, windowLine)) {
      DumpedWindow w;
      w.depth = int(m[1].length()) / 2;
      w.className = m[2];
      w.id = std::stoi(m[3]);
      w.text = unescape(m[4]);
      w.rect = {std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8])};
      w.flags = flagsOf(m[9]);
      windows_.push_back(w);
    } else if (!windows_.empty()) {
      // Blank lines are dropped, as are lines before the first window.
      size_t start = line.find_first_not_of(' ');
      if (start != std::string::npos) windows_.back().details.push_back(line.substr(start));
    }
  }
}

const DumpedWindow *WindowDump::find(const std::string &className, int id) const & {
  // As -1 stands for any id, a window whose own id is -1 cannot be asked for by it.
  for (const DumpedWindow &w : windows_)
    if (w.className == className && (id == -1 || w.id == id)) return &w;
  return nullptr;
}

std::vector<const DumpedWindow *> WindowDump::all(const std::string &className) const & {
  std::vector<const DumpedWindow *> found;
  for (const DumpedWindow &w : windows_)
    if (w.className == className) found.push_back(&w);
  return found;
}

std::vector<std::string> WindowDump::details(const std::string &className, int id, const std::string &prefix) const {
  std::vector<std::string> found;
  // rfind from position 0 matches only at the start of the line; an empty prefix takes every
  // detail.
  if (const DumpedWindow *w = find(className, id))
    for (const std::string &d : w->details)
      if (d.rfind(prefix, 0) == 0) found.push_back(d);
  return found;
}

}  // namespace testing_support
