// Accelerator tables: the resource format and the tables behind HACCEL handles.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace user32 {

// The entries of an accelerator-table resource: eight bytes each (flags, key, command,
// padding), the last one flagged 0x80. Nothing when the bytes end before that entry.
std::optional<std::vector<ACCEL>> parseAcceleratorTable(std::span<const uint8_t> bytes);

// The entries behind a handle, or null when it is not a live table.
const std::vector<ACCEL> *acceleratorEntries(HACCEL table);

}  // namespace user32
