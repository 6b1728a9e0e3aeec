// A sound being played: its frames, whether it loops, and how far it has come. The audio
// device's callback asks it for the next bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace winmm {

class Voice {
 public:
  Voice(std::vector<uint8_t> samples, bool loop, uint8_t silence)
      : samples_(std::move(samples)), loop_(loop), silence_(silence) {}

  // Writes the next `size` bytes of the sound to `out`, starting over at the end of a
  // looping sound; after the end of one that does not loop, silence.
  void fill(uint8_t *out, size_t size);
  bool finished() const { return finished_; }

 private:
  std::vector<uint8_t> samples_;
  bool loop_;
  uint8_t silence_;
  size_t position_ = 0;
  bool finished_ = false;
};

}  // namespace winmm
