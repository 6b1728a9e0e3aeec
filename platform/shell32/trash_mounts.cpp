/*
 * Walks the mountinfo text line by line and cuts each line into fields through a view that shrinks
 * from its front. A line yields either an absolute, unescaped mount point or an empty string, and
 * empty results are dropped, so one malformed line does not stop the lines after it.
 */
#include "shell32/trash_mounts.h"

#include "kernel32/drives.h"

namespace shell32 {
namespace {

// The blank-separated field at the start of `line`, taken off it.
std::string_view takeField(std::string_view &line) {
  size_t blank = line.find(' ');
  std::string_view field = line.substr(0, blank);
  line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  return field;
}

// "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPEROPTIONS"
std::string mountPointOfLine(std::string_view line) {
  std::string_view fields[5];
  for (std::string_view &field : fields) {
    field = takeField(line);
    if (field.empty()) return {};
  }
  if (takeField(line).empty()) return {};  // the mount options
  // The optional fields vary in number, so the file system type can only be found after the lone
  // "-"; a line that ends before it is rejected.
  for (;;) {
    if (line.empty()) return {};
    if (takeField(line) == "-") break;
  }
  std::string_view type = takeField(line);
  if (type.empty() || kernel32::isKernelFileSystem(type)) return {};
  // Unescaping waits until the fields are split, since a mount point's own blanks are written as
  // \040 and would otherwise break it apart.
  std::string mountPoint = kernel32::unescapeMountField(fields[4]);
  if (mountPoint[0] != '/' || mountPoint.find('\0') != std::string::npos) return {};
  return mountPoint;
}

}  // namespace

std::vector<std::string> trashMountPoints(std::string_view mountinfo) {
  std::vector<std::string> mountPoints;
  while (!mountinfo.empty()) {
    size_t end = mountinfo.find('\n');
    std::string_view line = mountinfo.substr(0, end);
    mountinfo = end == std::string_view::npos ? std::string_view() : mountinfo.substr(end + 1);
    std::string mountPoint = mountPointOfLine(line);
    if (!mountPoint.empty()) mountPoints.push_back(std::move(mountPoint));
  }
  return mountPoints;
}

}  // namespace shell32
