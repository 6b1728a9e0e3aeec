/*
 * Works out the user's folders from environment variables, with the password database and fixed
 * paths below home as fallbacks. The desktop also depends on user-dirs.dirs, whose text is read up
 * to a limit and parsed without a shell. Nothing is cached and no folder is checked for existence.
 * Paths lose their trailing slashes, so they can be joined and compared as plain strings.
 */
#include "shell32/user_folders.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace shell32 {
namespace {

// A relative value counts as unset, so callers test for empty and take their fallback.
std::string absoluteVariable(const char *name) {
  const char *value = getenv(name);
  if (value && value[0] == '/') return value;
  return {};
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// A shell-quoted value of user-dirs.dirs: "$HOME/..." or "/absolute", with \" and \\ escapes.
std::optional<std::string> quotedPath(std::string_view value, std::string_view home) {
  // The size test rejects a lone quote, which would otherwise serve as both the opening and the
  // closing one.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  std::string path;
  if (value.substr(0, 5) == "$HOME") {
    path = home;
    value.remove_prefix(5);
    // A slash or the end must follow the variable: "$HOME/Work" with home /home/u gives
    // /home/u/Work, while "$HOMEX/Work" is refused.
    if (!value.empty() && value.front() != '/') return std::nullopt;
  } else if (value.empty() || value.front() != '/') {
    return std::nullopt;
  }
  for (size_t i = 0; i < value.size(); ++i) {
    // An escaped character is copied without its backslash and skips the quote test; a backslash
    // in last place has nothing to escape and is kept.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    else if (value[i] == '"') return std::nullopt;
    path += value[i];
  }
  return withoutTrailingSlash(path);
}

}  // namespace

std::string readFileStart(const std::string &path, size_t limit) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string text(limit, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the limit leaves zero bytes behind the text, so the string is cut to what
  // was read.
  text.resize(static_cast<size_t>(file.gcount()));
  return text;
}

std::string homeDirectory() {
  std::string home = absoluteVariable("HOME");
  if (home.empty()) {
    if (const passwd *user = getpwuid(getuid()); user && user->pw_dir) home = user->pw_dir;
  }
  return withoutTrailingSlash(home.empty() ? "/" : home);
}

std::optional<std::string> desktopDirFromUserDirs(std::string_view text, std::string_view home) {
  std::optional<std::string> found;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    constexpr std::string_view key = "XDG_DESKTOP_DIR";
    if (line.substr(0, key.size()) != key) continue;
    std::string_view rest = trimmed(line.substr(key.size()));
    if (rest.empty() || rest.front() != '=') continue;
    // A malformed later line also replaces an earlier good one, and the result is then null.
    found = quotedPath(trimmed(rest.substr(1)), home);  // the last assignment wins
  }
  return found;
}

std::string desktopDirectory() {
  std::string home = homeDirectory();
  std::string config = absoluteVariable("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::string desktop = desktopDirFromUserDirs(readFileStart(config + "/user-dirs.dirs", 64 * 1024), home)
                            .value_or(home == "/" ? "/Desktop" : home + "/Desktop");
  // "$HOME/" in the settings has lost its slash by now, so it equals home and means no desktop.
  return desktop == home ? std::string() : desktop;
}

std::string trashDirectory() {
  std::string data = absoluteVariable("XDG_DATA_HOME");
  if (data.empty()) data = homeDirectory() + "/.local/share";
  return withoutTrailingSlash(data) + "/Trash";
}

}  // namespace shell32
