/*
 * Cuts a command line into arguments in one pass and looks program names up on PATH. `split` skips
 * blanks, then passes its position to `readArgument`, which moves it to the next unquoted blank or
 * the end of the text. The two public splitters differ only in whether the first argument is
 * exempt from the backslash rules. `findOnPath` works apart from them and tries the absolute PATH
 * entries in order.
 */
#include "shell32/command_line.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell32 {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one argument from `text` at `pos`, with or without the backslash rules.
std::string readArgument(std::string_view text, size_t &pos, bool backslashRules) {
  std::string argument;
  bool quoted = false;
  while (pos < text.size()) {
    char c = text[pos];
    if (!quoted && isBlank(c)) break;
    if (backslashRules && c == '\\') {
      size_t run = 0;
      while (pos < text.size() && text[pos] == '\\') ++run, ++pos;
      // After an even run the quote stays unread, and the next turn of the loop takes it as a
      // grouping quote; an odd run consumes it here as text.
      if (pos < text.size() && text[pos] == '"') {
        argument.append(run / 2, '\\');
        if (run % 2 == 1) {
          argument += '"';
          ++pos;
        }
      } else {
        argument.append(run, '\\');
      }
      continue;
    }
    if (c == '"') {
      // Four quotes in a row yield one literal quote: the first opens, the middle two are the
      // pair, the last closes.
      if (backslashRules && quoted && pos + 1 < text.size() && text[pos + 1] == '"') {
        argument += '"';
        pos += 2;
        continue;
      }
      quoted = !quoted;
      ++pos;
      continue;
    }
    argument += c;
    ++pos;
  }
  return argument;
}

std::vector<std::string> split(std::string_view text, bool firstIsProgram) {
  std::vector<std::string> arguments;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    if (pos >= text.size()) break;
    // In "C:\Tools\" x the second quote must close the program name; under the backslash rules it
    // would become text and the x would join the name.
    bool backslashRules = !(firstIsProgram && arguments.empty());
    arguments.push_back(readArgument(text, pos, backslashRules));
  }
  return arguments;
}

bool isExecutableFile(const std::string &path) {
  struct stat status;
  // Folders usually carry the execute bit too, so access alone would accept them.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view text) { return split(text, true); }
std::vector<std::string> splitArguments(std::string_view text) { return split(text, false); }

std::string findOnPath(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  const char *path = getenv("PATH");
  // The default serves an unset PATH only; one that is set but empty finds nothing.
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t end = dirs.find(':');
    std::string_view dir = dirs.substr(0, end);
    // An empty entry is the current directory, which we do not search: a file that happens
    // to lie there must not become the program.
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate(dir);
      candidate += '/';
      candidate += name;
      if (isExecutableFile(candidate)) return candidate;
    }
    if (end == std::string_view::npos) break;
    dirs.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace shell32
