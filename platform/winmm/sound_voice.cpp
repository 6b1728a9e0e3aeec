/*
 * Serves a request in steps that wrap at the samples' end, keeping the position between calls.
 */
#include "winmm/sound_voice.h"

#include <algorithm>
#include <cstring>

namespace winmm {

void Voice::fill(uint8_t *out, size_t size) {
  while (size > 0) {
    if (position_ == samples_.size()) {
      // An empty looping sound must end here too, or the loop would never advance.
      if (!loop_ || samples_.empty()) {
        finished_ = true;
        std::memset(out, silence_, size);
        return;
      }
      position_ = 0;
    }
    size_t step = std::min(size, samples_.size() - position_);
    std::memcpy(out, samples_.data() + position_, step);
    position_ += step;
    out += step;
    size -= step;
  }
  if (position_ == samples_.size() && !loop_) finished_ = true;
}

}  // namespace winmm
