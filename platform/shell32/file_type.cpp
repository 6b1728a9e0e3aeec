#include "shell32/file_type.h"

#include <sys/stat.h>

#include <algorithm>

#include "advapi32/mime_globs.h"
#include "shell32/user_folders.h"

namespace shell32 {

namespace {

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c); });
  return lower;
}

// Text when the start holds no NUL and no control characters but the usual ones.
bool looksLikeText(const std::string &start) {
  for (unsigned char c : start)
    if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f' && c != 0x1b)) return false;
  return true;
}

}  // namespace

std::string mimeTypeOfFile(const std::string &posixPath) {
  struct stat status;
  if (stat(posixPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return "inode/directory";
  std::string name = lowerAscii(posixPath.substr(posixPath.find_last_of('/') + 1));
  const advapi32::ExtensionTable &known = advapi32::knownExtensions();
  // ".tar.gz" before ".gz": the first dot gives the longest extension.
  for (size_t dot = name.find('.', 1); dot != std::string::npos; dot = name.find('.', dot + 1)) {
    auto found = known.find(name.substr(dot));
    if (found != known.end()) return found->second;
  }
  std::string start = readFileStart(posixPath, 512);
  if (looksLikeText(start)) return "text/plain";
  return "application/octet-stream";
}

}  // namespace shell32
