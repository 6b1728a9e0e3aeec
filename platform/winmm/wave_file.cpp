// RIFF WAVE parsing. Every length read from the bytes is checked against what is left
// before it is used.
#include "winmm/wave_file.h"

#include <cstring>

namespace winmm {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kHighestRate = 384000;

uint16_t u16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
bool isTag(const uint8_t *p, const char *tag) { return std::memcmp(p, tag, 4) == 0; }

// The "fmt " chunk's PCM description; false for any other format.
bool readFormat(std::span<const uint8_t> body, WaveSound &sound) {
  if (body.size() < 16) return false;
  const uint8_t *p = body.data();
  uint16_t tag = u16(p), channels = u16(p + 2), blockAlign = u16(p + 12), bits = u16(p + 14);
  uint32_t rate = u32(p + 4);
  if (tag != kFormatPcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
  if (rate == 0 || rate > kHighestRate || blockAlign != channels * bits / 8) return false;
  sound.channels = channels;
  sound.bitsPerSample = bits;
  sound.sampleRate = rate;
  sound.blockAlign = blockAlign;
  return true;
}

}  // namespace

std::optional<WaveSound> parseWave(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !isTag(bytes.data(), "RIFF") || !isTag(bytes.data() + 8, "WAVE")) return std::nullopt;
  // The RIFF length bounds the chunks; bytes after it are not the sound's.
  size_t end = bytes.size();
  uint32_t riffLength = u32(bytes.data() + 4);
  if (riffLength < 4) return std::nullopt;
  if (riffLength <= end - 8) end = size_t(riffLength) + 8;

  WaveSound sound;
  bool haveFormat = false;
  size_t at = 12;
  while (end - at >= 8) {
    const uint8_t *header = bytes.data() + at;
    size_t length = u32(header + 4);
    size_t bodyStart = at + 8;
    size_t available = end - bodyStart;
    if (isTag(header, "data")) {
      if (!haveFormat) return std::nullopt;
      size_t kept = length < available ? length : available;
      kept -= kept % size_t(sound.blockAlign);
      sound.samples = bytes.subspan(bodyStart, kept);
      return sound;
    }
    if (length > available) return std::nullopt;
    if (isTag(header, "fmt ")) {
      if (haveFormat || !readFormat(bytes.subspan(bodyStart, length), sound)) return std::nullopt;
      haveFormat = true;
    }
    size_t padded = length + (length & 1);
    if (padded > available) break;  // an odd last chunk without its pad byte
    at = bodyStart + padded;
  }
  return std::nullopt;
}

size_t riffImageSize(const uint8_t *header) {
  if (!header || !isTag(header, "RIFF")) return 0;
  return size_t(u32(header + 4)) + 8;
}

}  // namespace winmm
