// WAV files and WAVE resources of any bytes, and the playing of what parses.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "winmm/sound_voice.h"
#include "winmm/wave_file.h"

// Parses the input as a wave and, if accepted, checks that the samples are whole blocks lying
// inside the input before a voice plays a copy of them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  std::optional<winmm::WaveSound> sound = winmm::parseWave(bytes);
  if (!sound) return 0;
  const uint8_t *first = sound->samples.data(), *last = first + sound->samples.size();
  if (sound->blockAlign <= 0 || sound->samples.size() % size_t(sound->blockAlign) != 0) __builtin_trap();
  if (!sound->samples.empty() && (first < data || last > data + size)) __builtin_trap();
  winmm::Voice voice(std::vector<uint8_t>(first, last), size % 2 == 0, 0);
  // 777 is odd: with 4-byte blocks it holds 194 and one byte over.
  std::vector<uint8_t> out(777);
  for (int i = 0; i < 3; ++i) voice.fill(out.data(), out.size());
  return 0;
}
