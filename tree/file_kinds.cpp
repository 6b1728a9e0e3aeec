// Wildcard patterns and the classing of names as programs, documents and other files.
#include <string.h>

#include "tree/file_kinds.h"
#include <windows.h>

namespace {

const char *const programExtensions[] = {"COM", "EXE", "BAT", "CMD", "CMM", "BTM", "AWK"};

const char *extensionOf(const char *name) {
  const char *dot = strrchr(name, '.');
  return dot ? dot : name + strlen(name);
}

}  // namespace

bool matchPattern(const char *name, const char *pattern) {
  char upperName[1024], upperPattern[1024];
  lstrcpynA(upperName, name, sizeof upperName);
  lstrcpynA(upperPattern, pattern, sizeof upperPattern);
  CharUpperA(upperName);
  CharUpperA(upperPattern);
  return matchUpper(upperName, upperPattern);
}

// "*" is any run of characters, "?" exactly one. Greedy: a "*" first takes nothing, and
// only the most recent "*" ever takes more, so the work is bounded by text times pattern
// length however many stars there are. "?" takes a whole character of the code page.
bool matchUpper(const char *text, const char *pattern) {
  const char *starPattern = nullptr;  // just past the most recent run of "*"
  const char *starText = nullptr;     // where that run's next try starts
  while (*text) {
    if (*pattern == '*') {
      while (*pattern == '*') ++pattern;
      if (!*pattern) return true;
      starPattern = pattern;
      starText = text;
    } else if (*pattern == '?') {
      ++pattern;
      text = CharNextA(text);
    } else if (*pattern && *pattern == *text) {
      ++pattern;
      ++text;
    } else if (starPattern) {
      starText = CharNextA(starText);
      text = starText;
      pattern = starPattern;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return !*pattern;
}

FileKind fileKindOf(const char *name) {
  const char *extension = extensionOf(name);
  if (isProgramExtension(extension)) return Program;
  if (isRegisteredExtension(extension)) return Document;
  return Other;
}

bool isProgramExtension(const char *extension) {
  const char *bare = *extension == '.' ? extension + 1 : extension;
  for (const char *program : programExtensions)
    if (lstrcmpiA(bare, program) == 0) return true;
  return false;
}

bool isRegisteredExtension(const char *extension) {
  return RegQueryValueA(HKEY_CLASSES_ROOT, extension, nullptr, nullptr) == ERROR_SUCCESS;
}
