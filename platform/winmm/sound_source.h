// Where PlaySound's sound comes from: a WAV file, a WAVE resource, a RIFF image in memory,
// or a system sound's alias; and the default sound that stands in for one not found.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace winmm {

enum class SoundLookup {
  Found,
  Missing,     // no such file, resource or alias: the default sound may stand in
  Unreadable,  // there, but it cannot be read
};

struct SoundBytes {
  SoundLookup lookup = SoundLookup::Missing;
  std::vector<uint8_t> bytes;
};

// The bytes that PlaySound's `sound`, `module` and SND_* `flags` name.
SoundBytes findSound(LPCSTR sound, HMODULE module, DWORD flags);

// The default system sound: a short tone, as a RIFF WAVE image.
std::vector<uint8_t> defaultSound();

}  // namespace winmm
