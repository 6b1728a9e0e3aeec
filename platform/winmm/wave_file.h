// The RIFF WAVE format of sound files and WAVE resources: PCM of 8 or 16 bits, mono or stereo.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace winmm {

struct WaveSound {
  int channels = 0;        // 1 or 2
  int bitsPerSample = 0;   // 8 (unsigned) or 16 (signed, little-endian)
  uint32_t sampleRate = 0;
  int blockAlign = 0;      // bytes per frame
  std::span<const uint8_t> samples;  // whole frames, inside the parsed bytes
};

// The sound held by `bytes`, or nothing when they are no RIFF WAVE of a format we play.
// A data chunk cut short by the end of the bytes keeps the frames that are there.
std::optional<WaveSound> parseWave(std::span<const uint8_t> bytes);

// The length of the RIFF image starting at `header` (its first 8 bytes), as SND_MEMORY
// needs it; 0 when they do not start a RIFF image.
size_t riffImageSize(const uint8_t *header);

}  // namespace winmm
