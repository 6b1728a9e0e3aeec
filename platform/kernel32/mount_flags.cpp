/*
 * Finds out whether a mount is read-only from the kernel's mount table. mountIsReadOnly answers
 * from a map guarded by a mutex and reads the table again only for an id it does not hold, so a
 * known mount keeps its recorded flag until some other id is missed. parseMountInfo builds that
 * map line by line, with nextField taking the fields off the front.
 */
#include "kernel32/mount_flags.h"

#include "kernel32/drives.h"

#include <mutex>
#include <string>

namespace kernel32 {
namespace {

// Takes one field off the front of line and leaves the rest there. At the end it returns an empty
// field, so calling it again on a short line does no harm.
std::string_view nextField(std::string_view &line) {
  size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  size_t stop = line.find(' ');
  std::string_view field = line.substr(0, stop);
  line = stop == std::string_view::npos ? std::string_view() : line.substr(stop);
  return field;
}

bool hasOption(std::string_view options, std::string_view wanted) {
  while (!options.empty()) {
    size_t comma = options.find(',');
    // Whole options are compared, so an option that merely contains "ro" does not count.
    if (options.substr(0, comma) == wanted) return true;
    options = comma == std::string_view::npos ? std::string_view() : options.substr(comma + 1);
  }
  return false;
}

std::string readMountInfo() { return readWholeFile("/proc/self/mountinfo").value_or(std::string()); }

}  // namespace

std::unordered_map<uint64_t, bool> parseMountInfo(std::string_view text) {
  std::unordered_map<uint64_t, bool> mounts;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string_view id = nextField(line);
    for (int skip = 0; skip < 4; ++skip) nextField(line);  // parent, device, root, mount point
    std::string_view options = nextField(line);
    // From "25 1 8:2 / / ro,relatime" the id is 25 and the options are "ro,relatime"; blank or
    // short lines are skipped.
    if (id.empty() || options.empty()) continue;
    uint64_t value = 0;
    bool digits = true;
    for (char c : id) {
      // The bound is checked before multiplying, so value * 10 + 9 still fits in 64 bits; a longer
      // id drops the line.
      if (c < '0' || c > '9' || value > (UINT64_MAX - 9) / 10) {
        digits = false;
        break;
      }
      value = value * 10 + uint64_t(c - '0');
    }
    if (digits) mounts[value] = hasOption(options, "ro");
  }
  return mounts;
}

bool mountIsReadOnly(uint64_t mountId) {
  static std::mutex mutex;
  static std::unordered_map<uint64_t, bool> known;
  std::lock_guard lock(mutex);
  auto found = known.find(mountId);
  if (found == known.end()) {
    known = parseMountInfo(readMountInfo());  // a mount made since the last reading
    found = known.find(mountId);
    // An id that is absent even from a fresh reading counts as writable, as does every id when the
    // table cannot be read.
    if (found == known.end()) return false;
  }
  return found->second;
}

}  // namespace kernel32
