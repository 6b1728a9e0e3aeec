/*
 * Converts between POSIX paths and drive paths through kernel32's path translation, and joins path
 * parts as plain text.
 */
#include "shell32/host_paths.h"

#include "kernel32/paths.h"

namespace shell32 {

std::string windowsPathOf(std::string_view posixPath) { return kernel32::win32PathOf(posixPath); }

std::string posixPathOf(std::string_view windowsPath) {
  kernel32::HostPath path;
  if (kernel32::translatePath(std::string(windowsPath).c_str(), path) != ERROR_SUCCESS) return {};
  kernel32::findCaseVariant(path);
  return path.posix;
}

// Leaves out the findCaseVariant step of posixPathOf, so names must already be spelled as on disk.
std::string exactPosixPathOf(std::string_view windowsPath) {
  kernel32::HostPath path;
  if (kernel32::translatePath(std::string(windowsPath).c_str(), path) != ERROR_SUCCESS) return {};
  return path.posix;
}

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets the separator too.
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

}  // namespace shell32
