// Bounds-checked little-endian reading of resource bytes: every read either succeeds
// entirely or fails and leaves the reader where it was.
#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace kernel32 {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  bool atEnd() const { return offset_ == bytes_.size(); }
  std::span<const uint8_t> rest() const { return bytes_.subspan(offset_); }

  bool skip(size_t n) {
    if (n > remaining()) return false;
    offset_ += n;
    return true;
  }
  bool seek(size_t to) {
    if (to > bytes_.size()) return false;
    offset_ = to;
    return true;
  }
  // Moves to the next multiple of 4 counted from `base` bytes before this reader's start.
  bool align4(size_t base = 0) { return skip((4 - (base + offset_) % 4) % 4); }

  bool u8(uint8_t &v) { return read(&v, 1); }
  bool u16(uint16_t &v) {
    uint8_t b[2];
    if (!read(b, 2)) return false;
    v = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
  }
  bool peekU16(uint16_t &v) const {
    if (remaining() < 2) return false;
    v = static_cast<uint16_t>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
    return true;
  }
  bool u32(uint32_t &v) {
    uint8_t b[4];
    if (!read(b, 4)) return false;
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
  }
  bool i16(int16_t &v) {
    uint16_t u;
    if (!u16(u)) return false;
    v = static_cast<int16_t>(u);
    return true;
  }
  bool i32(int32_t &v) {
    uint32_t u;
    if (!u32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  // A NUL-terminated UTF-16 string; the terminator is consumed, not stored.
  bool utf16z(std::u16string &out) {
    size_t at = offset_;
    std::u16string text;
    for (;;) {
      if (bytes_.size() - at < 2) return false;
      char16_t c = static_cast<char16_t>(bytes_[at] | bytes_[at + 1] << 8);
      at += 2;
      if (c == 0) break;
      text.push_back(c);
    }
    offset_ = at;
    out = std::move(text);
    return true;
  }

 private:
  bool read(void *to, size_t n) {
    if (n > remaining()) return false;
    std::memcpy(to, bytes_.data() + offset_, n);
    offset_ += n;
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

}  // namespace kernel32
