// PlaySound's sources. A file is read whole (up to a bound no sound comes near); memory and
// resources are copied, so an asynchronous sound outlives the caller's buffer.
#include "winmm/sound_source.h"

#include <mmsystem.h>

#include <cmath>
#include <cstring>

#include "winmm/wave_file.h"

namespace winmm {
namespace {

constexpr DWORD kLargestFile = 256u << 20;

// The names of the system's event sounds; each plays the default sound here.
const char *const kSystemAliases[] = {".Default",      "SystemDefault",  "SystemAsterisk", "SystemExclamation",
                                      "SystemHand",    "SystemQuestion", "SystemNotification",
                                      "SystemStart",   "SystemExit",     "SystemWelcome"};

bool isSystemAlias(LPCSTR name) {
  for (const char *alias : kSystemAliases)
    if (lstrcmpiA(name, alias) == 0) return true;
  return false;
}

SoundBytes fromFile(LPCSTR path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
    return {missing ? SoundLookup::Missing : SoundLookup::Unreadable, {}};
  }
  SoundBytes found{SoundLookup::Unreadable, {}};
  DWORD size = GetFileSize(file, nullptr);
  if (size != INVALID_FILE_SIZE && size <= kLargestFile) {
    found.bytes.resize(size);
    DWORD read = 0;
    if (ReadFile(file, found.bytes.data(), size, &read, nullptr) && read == size) found.lookup = SoundLookup::Found;
  }
  CloseHandle(file);
  return found;
}

SoundBytes fromResource(LPCSTR name, HMODULE module) {
  HRSRC resource = FindResourceA(module, name, "WAVE");
  if (!resource) return {SoundLookup::Missing, {}};
  const uint8_t *bytes = static_cast<const uint8_t *>(LockResource(LoadResource(module, resource)));
  if (!bytes) return {SoundLookup::Unreadable, {}};
  return {SoundLookup::Found, std::vector<uint8_t>(bytes, bytes + SizeofResource(module, resource))};
}

// A RIFF image in the caller's memory is as long as its header says.
SoundBytes fromMemory(LPCSTR image) {
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(image);
  size_t size = riffImageSize(bytes);
  if (size == 0 || size > kLargestFile) return {SoundLookup::Unreadable, {}};
  return {SoundLookup::Found, std::vector<uint8_t>(bytes, bytes + size)};
}

void put16(std::vector<uint8_t> &out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

void putTag(std::vector<uint8_t> &out, const char *tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

SoundBytes findSound(LPCSTR sound, HMODULE module, DWORD flags) {
  if ((flags & SND_RESOURCE) == SND_RESOURCE) return fromResource(sound, module);
  if (flags & SND_MEMORY) return fromMemory(sound);
  if ((flags & SND_ALIAS_ID) == SND_ALIAS_ID) return {SoundLookup::Missing, {}};
  // Without SND_FILENAME or SND_ALIAS a name is an alias first, then a file.
  if (!(flags & SND_FILENAME) && isSystemAlias(sound)) return {SoundLookup::Found, defaultSound()};
  if (flags & SND_ALIAS) return {SoundLookup::Missing, {}};
  return fromFile(sound);
}

std::vector<uint8_t> defaultSound() {
  // 180 ms of 880 Hz fading out, 16-bit mono at 22050 Hz.
  const uint32_t rate = 22050, frames = rate * 180 / 1000;
  std::vector<uint8_t> image;
  image.reserve(44 + frames * 2);
  putTag(image, "RIFF");
  put32(image, 36 + frames * 2);
  putTag(image, "WAVE");
  putTag(image, "fmt ");
  put32(image, 16);
  put16(image, 1);  // PCM
  put16(image, 1);
  put32(image, rate);
  put32(image, rate * 2);
  put16(image, 2);
  put16(image, 16);
  putTag(image, "data");
  put32(image, frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    double fade = 1.0 - double(i) / frames;
    double value = std::sin(2 * M_PI * 880.0 * i / rate) * fade * 12000.0;
    put16(image, uint16_t(int16_t(std::lround(value))));
  }
  return image;
}

}  // namespace winmm
