// What the find data, the attribute queries and the handle information report about an
// entry, computed from statx.
#pragma once
#include <windows.h>
#include <sys/stat.h>

#include <string_view>

namespace kernel32 {

// What statx is asked for everywhere.
constexpr unsigned statusMask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_ATIME |
                                STATX_MTIME | STATX_CTIME | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_BTIME | STATX_MNT_ID;

// Reparse tag that find data carries for a symbolic link.
constexpr DWORD symlinkReparseTag = 0xA000000C;

// Renews what attributesOf() knows of this process's user and groups (they decide the
// read-only attribute) when the effective user or group changed.
void noticeIdentityChange();

// The attributes of an entry called `name`: directory, read-only when this user may not
// write it, hidden for dot-names, reparse point for a symbolic link (which is also a
// directory when it leads to one), sparse when fewer blocks than its size need, and
// FILE_ATTRIBUTE_NORMAL when nothing else applies.
DWORD attributesOf(const struct statx &status, std::string_view name, bool linkLeadsToDirectory);

// Creation (the birth time where the file system keeps one, else the earlier of the
// modification and change times), last access and last write.
void timesOf(const struct statx &status, FILETIME &creation, FILETIME &lastAccess, FILETIME &lastWrite);

// The volume serial number of the device the entry lives on.
DWORD volumeSerialOf(uint32_t major, uint32_t minor);

// Fills find data from an entry's status (name included; no short name).
void fillFindData(const struct statx &status, std::string_view name, bool linkLeadsToDirectory,
                  WIN32_FIND_DATAA &data);

}  // namespace kernel32
