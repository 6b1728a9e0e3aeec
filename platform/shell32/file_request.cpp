/*
 * Turns the caller's lists of names into pairs of source and target for the engine. buildRequest
 * fixes the verb first, because addSources and addTargets both depend on it; then the sources are
 * resolved and expanded, and the targets are worked out from the finished list of sources. A
 * source that cannot be worked on stays in the list with its refusal code and is reported as an
 * item, while a malformed call fails as a whole.
 */
#include "shell32/file_request.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "kernel32/paths.h"
#include "kernel32/wildcards.h"
#include "shell32/user_folders.h"

namespace shell32::fileops {
namespace {

// Without followLinks a link to a folder is not a folder. A path that cannot be read counts as
// none either.
bool isFolder(const std::string &posix, bool followLinks) {
  struct stat st;
  return (followLinks ? stat(posix.c_str(), &st) : lstat(posix.c_str(), &st)) == 0 && S_ISDIR(st.st_mode);
}

// Without a slash rfind gives npos, and npos + 1 is 0, so the whole text is returned.
std::string lastName(const std::string &posix) { return posix.substr(posix.rfind('/') + 1); }

std::string joined(const std::string &folder, const std::string &name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A drive path as its POSIX path, found case-insensitively where the exact names do not exist.
DWORD resolve(const std::string &text, kernel32::HostPath &path, unsigned options = 0) {
  DWORD code = kernel32::translatePath(text.c_str(), path, options);
  if (code != ERROR_SUCCESS) return code;
  // The result is not looked at: a path that does not exist is still valid, as a new target must
  // be.
  kernel32::findCaseVariant(path);
  return ERROR_SUCCESS;
}

// The entries of the pattern's folder whose names match its last name, in folder order.
std::vector<std::string> expanded(const kernel32::HostPath &pattern, bool filesOnly) {
  std::vector<std::string> found;
  std::string folder = pattern.posix.substr(0, pattern.posix.rfind('/') + 1);
  kernel32::FindPattern match(pattern.lastName());
  DIR *dir = opendir(folder.c_str());
  // A folder that cannot be opened looks like one without matches.
  if (!dir) return found;
  while (const dirent *entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || !match.matches(name)) continue;
    // Links are not followed, so a link to a folder passes as a file.
    if (filesOnly && isFolder(folder + name, false)) continue;
    found.push_back(folder + name);
  }
  closedir(dir);
  return found;
}

// One name after resolving; fromPattern lets a single match still be placed inside the target
// folder.
struct Source {
  std::string posix;  // the name as given where it is refused
  bool fromPattern = false;
  DWORD refusal = 0;
};

void addSources(const SHFILEOPSTRUCTA &op, const std::vector<std::string> &names, Request &request,
                std::vector<Source> &sources) {
  for (const std::string &name : names) {
    kernel32::HostPath path;
    bool pattern = kernel32::hasWildcards(name);
    // Wildcards are let through only for names that have them.
    if (DWORD code = resolve(name, path, pattern ? unsigned(kernel32::AllowWildcards) : 0u)) {
      sources.push_back({name, false, code});
    } else if (path.isDriveRoot() && request.verb != Verb::Copy) {
      sources.push_back({path.posix, false, DE_ROOTDIR});
    } else if (pattern && kernel32::hasWildcards(path.lastName())) {
      std::vector<std::string> matches = expanded(path, op.fFlags & FOF_FILESONLY);
      if (matches.empty()) sources.push_back({path.posix, false, ERROR_FILE_NOT_FOUND});
      for (std::string &each : matches) sources.push_back({std::move(each), true, 0});
    } else {
      sources.push_back({path.posix, false});
    }
  }
}

DWORD addTargets(const SHFILEOPSTRUCTA &op, const std::vector<Source> &sources, Request &request) {
  std::vector<std::string> targets = nameList(op.pTo);
  // Counted after expansion: a pattern with three matches pairs with three targets.
  bool pairwise = (op.fFlags & FOF_MULTIDESTFILES) && targets.size() == sources.size() && targets.size() > 1;
  if (targets.empty()) targets.push_back(".");  // the current directory
  if (!pairwise) targets.resize(1);
  std::vector<kernel32::HostPath> resolved(targets.size());
  for (size_t i = 0; i < targets.size(); ++i)
    if (resolve(targets[i], resolved[i]) != ERROR_SUCCESS) return ERROR_INVALID_PARAMETER;
  bool intoFolder = !pairwise && (isFolder(resolved[0].posix, true) || sources.size() > 1 ||
                                  (sources.size() == 1 && sources[0].fromPattern) || resolved[0].trailingSeparator);
  if (intoFolder && !isFolder(resolved[0].posix, true) && request.verb != Verb::Rename) {
    // Several sources into a folder that is not there yet: it is made, as the shell does.
    std::string folder = resolved[0].posix;
    // Makes each level in turn: "/a/b/c" gives "/a", "/a/b", "/a/b/c". Starting at 1 skips the
    // root, and mkdir simply fails on levels that exist.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
      mkdir(folder.substr(0, slash).c_str(), 0777);
      if (slash == std::string::npos) break;
    }
  }
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string &to = pairwise ? resolved[i].posix : resolved[0].posix;
    std::string target = intoFolder && request.verb != Verb::Rename ? joined(to, lastName(sources[i].posix)) : to;
    request.items.push_back({sources[i].posix, target, sources[i].refusal});
  }
  return 0;
}

}  // namespace

std::vector<std::string> nameList(LPCSTR list) {
  std::vector<std::string> names;
  if (!list) return names;
  // "a", NUL, "b", NUL, NUL gives two names; without the second final NUL the loop would read past
  // the list.
  for (const char *name = list; *name; name += strlen(name) + 1) names.emplace_back(name);
  return names;
}

DWORD buildRequest(const SHFILEOPSTRUCTA &op, Request &request) {
  switch (op.wFunc) {
    case FO_COPY: request.verb = Verb::Copy; break;
    case FO_MOVE: request.verb = Verb::Move; break;
    case FO_DELETE: request.verb = op.fFlags & FOF_ALLOWUNDO ? Verb::Trash : Verb::Delete; break;
    case FO_RENAME: request.verb = Verb::Rename; break;
    default: return ERROR_INVALID_PARAMETER;
  }
  std::vector<std::string> names = nameList(op.pFrom);
  if (names.empty()) return ERROR_INVALID_PARAMETER;
  if (request.verb == Verb::Rename && names.size() != 1) return ERROR_INVALID_PARAMETER;
  std::vector<Source> sources;
  addSources(op, names, request, sources);
  for (const Source &source : sources) request.folders |= isFolder(source.posix, false);
  // The rename flag wins for all verbs; otherwise a rename fails on a taken name, and the rest
  // ask.
  request.options.collision = op.fFlags & FOF_RENAMEONCOLLISION ? Collision::RenameNew
                              : request.verb == Verb::Rename   ? Collision::Fail
                                                               : Collision::Ask;
  request.options.recurse = !(op.fFlags & FOF_NORECURSION);
  if (request.verb == Verb::Trash) request.options.trashDirectory = trashDirectory();
  if (request.verb == Verb::Delete || request.verb == Verb::Trash) {
    // Deletions have no target, so pTo is not read.
    for (const Source &source : sources) request.items.push_back({source.posix, "", source.refusal});
    return 0;
  }
  if (sources.empty()) return 0;
  return addTargets(op, sources, request);
}

}  // namespace shell32::fileops
