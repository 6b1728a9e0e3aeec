// The entry a search reported last on this thread, so that opening it for information
// right afterwards (what a folder reader does for every entry) needs no second look-up.
// It serves only a prompt open on the same thread with no change to the file system made
// through the platform in between; anything else looks the entry up afresh.
#pragma once
#include <sys/stat.h>

#include <cstdint>

#include <string>
#include <string_view>

namespace kernel32 {

// Every platform function that creates, removes, renames or writes entries calls this,
// so that no status from before the change is handed out again.
void noteFileSystemChange();

void rememberReportedEntry(std::string_view folder, std::string_view name, const struct statx &status);

// When a remembered status was taken, to tell later whether it still stands for a look-up.
struct StatusAge {
  int64_t when = 0;
  unsigned generation = 0;
};

// The remembered status of `posixPath` when it may stand for a fresh look-up with the
// same link rule (links are only remembered as themselves); consumed by the call.
bool takeReportedEntry(const std::string &posixPath, bool followLinks, struct statx &status, StatusAge *age = nullptr);

// Whether a status taken at `age` may still stand for a look-up: prompt, and no change to the
// file system made through the platform since.
bool statusStillFresh(const StatusAge &age);

}  // namespace kernel32
