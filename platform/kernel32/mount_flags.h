// Whether a mount (by the id statx reports) is read-only, from /proc/self/mountinfo.
#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace kernel32 {

bool mountIsReadOnly(uint64_t mountId);

// Mount id -> read-only, from the text of a mountinfo file (exposed for tests and fuzzing).
std::unordered_map<uint64_t, bool> parseMountInfo(std::string_view text);

}  // namespace kernel32
