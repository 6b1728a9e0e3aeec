/*
 * Keeps accelerator tables alive behind handles, whether they come from a module's resources or
 * from a caller's array. Both ways end in the same map of live tables, where key translation and
 * copying look handles up. A second map remembers which resource already has a handle, so loading
 * it again returns the same one, and destroying it leaves it in place. The maps have no lock.
 */
#include "user32/accelerator_table.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "kernel32/byte_reader.h"
#include "kernel32/module_resources.h"

namespace user32 {
namespace {

constexpr WORD lastEntryFlag = 0x80;
constexpr BYTE knownFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

struct Tables {
  // The handle is the vector's own address. Holding the vector by pointer keeps that address fixed
  // when the map rehashes.
  std::unordered_map<HACCEL, std::unique_ptr<std::vector<ACCEL>>> live;
  std::map<const void *, HACCEL> loaded;  // a resource is loaded once and stays
};

Tables &tables() {
  static Tables instance;
  return instance;
}

HACCEL keep(std::vector<ACCEL> entries) {
  auto owned = std::make_unique<std::vector<ACCEL>>(std::move(entries));
  // The handle must be taken before the move, which leaves the local pointer null.
  HACCEL handle = reinterpret_cast<HACCEL>(owned.get());
  tables().live.emplace(handle, std::move(owned));
  return handle;
}

}  // namespace

std::optional<std::vector<ACCEL>> parseAcceleratorTable(std::span<const uint8_t> bytes) {
  kernel32::ByteReader in(bytes);
  std::vector<ACCEL> entries;
  for (;;) {
    WORD flags = 0, key = 0, command = 0, padding = 0;
    if (!in.u16(flags) || !in.u16(key) || !in.u16(command) || !in.u16(padding)) return std::nullopt;
    // The mask also strips the end marker, so stored flags hold only what matching understands:
    // 0x89 is kept as 0x09. The raw flags are still needed for the test below.
    entries.push_back(ACCEL{static_cast<BYTE>(flags & knownFlags), key, command});
    if (flags & lastEntryFlag) return entries;
  }
}

const std::vector<ACCEL> *acceleratorEntries(HACCEL table) {
  auto found = tables().live.find(table);
  return found == tables().live.end() ? nullptr : found->second.get();
}

}  // namespace user32

extern "C" {

HACCEL WINAPI LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName) {
  const kernel32::ResourceEntry *entry = kernel32::findResource(hInstance, RT_ACCELERATOR, lpTableName, 0);
  if (!entry) return nullptr;
  auto &loaded = user32::tables().loaded;
  if (auto found = loaded.find(entry); found != loaded.end()) return found->second;
  auto entries = user32::parseAcceleratorTable(entry->data);
  if (!entries) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  HACCEL handle = user32::keep(std::move(*entries));
  loaded.emplace(entry, handle);
  return handle;
}

HACCEL WINAPI CreateAcceleratorTableA(LPACCEL paccel, int cAccel) {
  if (!paccel || cAccel <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The table is a copy, so the caller's array is neither changed by the masking nor needed
  // afterwards.
  std::vector<ACCEL> entries(paccel, paccel + cAccel);
  for (ACCEL &accel : entries) accel.fVirt &= user32::knownFlags;
  return user32::keep(std::move(entries));
}

BOOL WINAPI DestroyAcceleratorTable(HACCEL hAccel) {
  auto &tables = user32::tables();
  for (const auto &[entry, handle] : tables.loaded)
    if (handle == hAccel) return TRUE;  // loaded tables belong to the module and stay
  // Nothing is erased for an unknown or already destroyed handle, which makes the call fail.
  if (!tables.live.erase(hAccel)) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return FALSE;
  }
  return TRUE;
}

int WINAPI CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries) {
  const std::vector<ACCEL> *entries = user32::acceleratorEntries(hAccelSrc);
  if (!entries) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return 0;
  }
  int count = static_cast<int>(entries->size());
  // A null destination asks for the size, so a caller can allocate before copying.
  if (!lpAccelDst) return count;
  // With three entries, room for two copies two, and a negative room copies none.
  int copied = std::min(count, std::max(cAccelEntries, 0));
  std::copy_n(entries->begin(), copied, lpAccelDst);
  return copied;
}

}  // extern "C"
