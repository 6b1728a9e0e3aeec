/*
 * Keeps one entry's status per thread and hands it out at most once, to a look-up of the same
 * path. rememberReportedEntry stamps the status with the time and the change counter, and
 * takeReportedEntry accepts it only while statusStillFresh finds both close enough.
 */
#include "kernel32/recent_entry.h"

#include <atomic>
#include <ctime>

namespace kernel32 {
namespace {

// Older than this, another process's change would no longer be a plain race with the
// reader: look again.
constexpr int64_t freshNanoseconds = 20 * 1000 * 1000;

// Shared by all threads, so a change noted on one also outdates what the others remember. Relaxed
// order suffices for comparing counts, as no other data is published through it.
std::atomic<unsigned> changeGeneration{0};

struct ReportedEntry {
  bool valid = false;
  std::string posixPath;
  struct statx status;
  int64_t when = 0;
  unsigned generation = 0;
};

thread_local ReportedEntry reported;

int64_t now() {
  timespec time;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &time);  // a tick or so is nothing against the window
  return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

void noteFileSystemChange() { changeGeneration.fetch_add(1, std::memory_order_relaxed); }

void rememberReportedEntry(std::string_view folder, std::string_view name, const struct statx &status) {
  reported.posixPath.assign(folder);
  // "/srv" and "/srv/" both give "/srv/x"; the later comparison is byte for byte.
  if (reported.posixPath.empty() || reported.posixPath.back() != '/') reported.posixPath += '/';
  reported.posixPath += name;
  reported.status = status;
  reported.when = now();
  reported.generation = changeGeneration.load(std::memory_order_relaxed);
  reported.valid = true;
}

bool statusStillFresh(const StatusAge &age) {
  return age.generation == changeGeneration.load(std::memory_order_relaxed) && now() - age.when <= freshNanoseconds;
}

bool takeReportedEntry(const std::string &posixPath, bool followLinks, struct statx &status, StatusAge *age) {
  if (!reported.valid) return false;
  // Cleared before the checks, so even a mismatch uses the entry up.
  reported.valid = false;
  if (reported.posixPath != posixPath) return false;
  if (followLinks && S_ISLNK(reported.status.stx_mode)) return false;
  StatusAge reportedAge{reported.when, reported.generation};
  if (!statusStillFresh(reportedAge)) return false;
  status = reported.status;
  if (age) *age = reportedAge;
  return true;
}

}  // namespace kernel32
