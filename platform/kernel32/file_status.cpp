/*
 * Turns a statx result into what Win32 reports: attribute bits, three file times, a volume serial
 * number and whole find data. fillFindData() builds on attributesOf() and timesOf(). The read-only
 * bit depends on the mount and on the process's identity, which each thread caches.
 * noticeIdentityChange() has to run before a batch of entries: it compares the calling thread's
 * copy with the process and raises a shared generation number, which makes the other threads
 * reload at their next use. Mount, block count and birth time are used only when stx_mask says
 * they were filled in.
 */
#include "kernel32/file_status.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "kernel32/file_times.h"
#include "kernel32/mount_flags.h"
#include "kernel32/utf8_cut.h"

namespace kernel32 {
namespace {

// Who this process is. Asking costs system calls, so each thread keeps a copy that
// noticeIdentityChange() (called once per listing or query, not per entry) renews.
struct Identity {
  uid_t user;
  gid_t group;
  std::vector<gid_t> groups;

  static Identity ofProcess() {
    Identity id{geteuid(), getegid(), {}};
    int count = getgroups(0, nullptr);
    if (count > 0) {
      id.groups.resize(size_t(count));
      // The group list can grow between the two calls. getgroups() then returns -1, which the
      // max() below turns into an empty list and not a huge size.
      count = getgroups(count, id.groups.data());
      id.groups.resize(size_t(std::max(count, 0)));
    }
    return id;
  }

  static std::atomic<unsigned> &generation() {
    static std::atomic<unsigned> value{0};
    return value;
  }

  static const Identity &current() {
    thread_local Identity cached = ofProcess();
    thread_local unsigned seen = generation().load(std::memory_order_relaxed);
    // Read before the reload, so a change that arrives during ofProcess() leaves `seen` behind and
    // causes another reload next time.
    unsigned now = generation().load(std::memory_order_relaxed);
    if (seen != now) {
      cached = ofProcess();
      seen = now;
    }
    return cached;
  }

  // The effective group is compared on its own because getgroups() need not include it.
  bool inGroup(gid_t gid) const {
    return gid == group || std::find(groups.begin(), groups.end(), gid) != groups.end();
  }
};

// A read-only mount comes first, as it stops even root. After that only the first class that fits
// counts: with mode 0464 the owner may not write, although the group may.
bool userMayWrite(const struct statx &status) {
  const Identity &me = Identity::current();
  if (status.stx_mask & STATX_MNT_ID && mountIsReadOnly(status.stx_mnt_id)) return false;
  if (me.user == 0) return true;
  if (status.stx_uid == me.user) return status.stx_mode & S_IWUSR;
  if (me.inGroup(status.stx_gid)) return status.stx_mode & S_IWGRP;
  return status.stx_mode & S_IWOTH;
}

bool isDotName(std::string_view name) { return !name.empty() && name[0] == '.' && name != "." && name != ".."; }

FILETIME fileTimeOf(const statx_timestamp &stamp) { return fileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec); }

bool earlier(const statx_timestamp &a, const statx_timestamp &b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

void noticeIdentityChange() {
  const Identity &known = Identity::current();
  if (known.user != geteuid() || known.group != getegid()) Identity::generation().fetch_add(1);
}

DWORD attributesOf(const struct statx &status, std::string_view name, bool linkLeadsToDirectory) {
  DWORD attributes = 0;
  bool isLink = S_ISLNK(status.stx_mode);
  if (S_ISDIR(status.stx_mode) || (isLink && linkLeadsToDirectory)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // A link's own mode bits don't tell whether its target can be written, so a link is never marked
  // read-only.
  if (isLink) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  else if (!userMayWrite(status)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (isDotName(name)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  // stx_blocks counts 512-byte units whatever the file system's block size: a 1 MiB file with 8
  // blocks holds 4096 bytes and is sparse.
  if (S_ISREG(status.stx_mode) && (status.stx_mask & STATX_BLOCKS) && status.stx_blocks * 512 < status.stx_size)
    attributes |= FILE_ATTRIBUTE_SPARSE_FILE;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

void timesOf(const struct statx &status, FILETIME &creation, FILETIME &lastAccess, FILETIME &lastWrite) {
  const statx_timestamp &born = (status.stx_mask & STATX_BTIME) ? status.stx_btime
                                : earlier(status.stx_ctime, status.stx_mtime) ? status.stx_ctime
                                                                              : status.stx_mtime;
  creation = fileTimeOf(born);
  lastAccess = fileTimeOf(status.stx_atime);
  lastWrite = fileTimeOf(status.stx_mtime);
}

// Major 8, minor 1 gives 0x801. Minor 0x101 keeps its low byte in place and moves the rest above
// the major: 0x100801.
DWORD volumeSerialOf(uint32_t major, uint32_t minor) {
  // The kernel's own 32-bit device encoding.
  return (minor & 0xFFu) | (major << 8) | ((minor & ~0xFFu) << 12);
}

void fillFindData(const struct statx &status, std::string_view name, bool linkLeadsToDirectory,
                  WIN32_FIND_DATAA &data) {
  // The zeros also end the copied name and leave the short name empty.
  memset(&data, 0, sizeof data);
  data.dwFileAttributes = attributesOf(status, name, linkLeadsToDirectory);
  timesOf(status, data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime);
  bool isLink = S_ISLNK(status.stx_mode);
  uint64_t size = (S_ISDIR(status.stx_mode) || isLink) ? 0 : status.stx_size;
  data.nFileSizeHigh = DWORD(size >> 32);
  data.nFileSizeLow = DWORD(size);
  if (isLink) data.dwReserved0 = symlinkReparseTag;
  // One byte is held back for the terminating null.
  size_t length = cutBetweenCharacters(name, sizeof data.cFileName - 1);
  memcpy(data.cFileName, name.data(), length);
}

}  // namespace kernel32
