// The RIFF WAVE parser behind PlaySound: the PCM forms it plays, and malformed or other
// formats refused without reading past the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "winmm/wave_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low size bytes of value, least significant first, as RIFF stores its numbers:
// put(out, 0x1234, 2) adds 0x34, then 0x12.
void put(Bytes &out, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(uint8_t(value >> (8 * i)));
}
// Copies exactly four characters without looking for a terminator, so a shorter name must be
// padded, as the space in "fmt " does.
void tag(Bytes &out, const char *name) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(name[i]));
}

// The defaults describe valid mono 8-bit sound, so a test sets only the fields it is about.
// Nothing keeps the fields consistent: whoever changes channels or bits must also set blockAlign
// to channels * bits / 8.
struct Format {
  uint16_t tag = 1, channels = 1;
  uint32_t rate = 8000;
  uint16_t blockAlign = 1, bits = 8;
  // Goes into the chunk header only. formatChunk writes 16 bytes of fields whatever this says, so
  // 14 or 0xFFFFFFF0 gives a header that disagrees with its body.
  uint32_t length = 16;  // the chunk's stated length
};

Bytes formatChunk(const Format &f) {
  Bytes out;
  tag(out, "fmt ");
  put(out, f.length, 4);
  put(out, f.tag, 2);
  put(out, f.channels, 2);
  put(out, f.rate, 4);
  put(out, f.rate * f.blockAlign, 4);
  put(out, f.blockAlign, 2);
  put(out, f.bits, 2);
  return out;
}

// A negative statedLength means the body's true size; the 64-bit type leaves room for that beside
// every 32-bit length. The body is copied whole either way.
Bytes chunk(const char *name, const Bytes &body, int64_t statedLength = -1) {
  Bytes out;
  tag(out, name);
  put(out, statedLength < 0 ? uint32_t(body.size()) : uint32_t(statedLength), 4);
  out.insert(out.end(), body.begin(), body.end());
  // Chunks start at even offsets, and the pad byte is not counted in the stated length: a
  // three-byte body states 3 but takes 8 + 3 + 1 = 12 bytes.
  if (body.size() % 2) out.push_back(0);
  return out;
}

// A RIFF WAVE image of the given chunks; its stated length is the true one unless given.
Bytes riff(const std::vector<Bytes> &chunks, int64_t statedLength = -1) {
  // The RIFF length counts from the WAVE tag on, so the tag goes into the body and the eight
  // header bytes stay out of the sum.
  Bytes body;
  tag(body, "WAVE");
  for (const Bytes &c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out;
  tag(out, "RIFF");
  put(out, statedLength < 0 ? uint32_t(body.size()) : uint32_t(statedLength), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

const Bytes kFrames = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(WaveFile, ReadsPcmOfEightAndSixteenBitsMonoAndStereo) {
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
  } cases[] = {{1, 8, 8000}, {2, 8, 11025}, {1, 16, 22050}, {2, 16, 44100}};
  for (const Case &c : cases) {
    Format f;
    f.channels = c.channels;
    f.bits = c.bits;
    f.rate = c.rate;
    f.blockAlign = uint16_t(c.channels * c.bits / 8);
    // The LIST chunk has an odd length on purpose: the parser reaches the data only if it skips an
    // unknown chunk together with its pad byte.
    Bytes image = riff({formatChunk(f), chunk("LIST", {'o', 'd', 'd'}), chunk("data", kFrames)});
    std::optional<winmm::WaveSound> sound = winmm::parseWave(image);
    ASSERT_TRUE(sound) << c.channels << "x" << c.bits;
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->bitsPerSample, c.bits);
    EXPECT_EQ(sound->sampleRate, c.rate);
    EXPECT_EQ(sound->blockAlign, f.blockAlign);
    EXPECT_EQ(Bytes(sound->samples.begin(), sound->samples.end()), kFrames);
    // Only a pointer is passed, so the size has to come from the header: the stated length plus
    // the eight bytes before it.
    EXPECT_EQ(winmm::riffImageSize(image.data()), image.size());
  }
}

TEST(WaveFile, KeepsTheWholeFramesOfAShortOrCutDataChunk) {
  Format stereo16;
  stereo16.channels = 2;
  stereo16.bits = 16;
  stereo16.blockAlign = 4;
  struct Case {
    const char *what;
    Bytes image;
    // Counted in bytes, not frames. With four-byte frames, six bytes of data keep 4. The last case
    // states 4 + 24 + 8 + 4 = 40: the tag, the format chunk, the data header and one frame.
    size_t kept;
  } cases[] = {
      {"data longer than the file", riff({formatChunk(stereo16), chunk("data", kFrames, 1000)}), 8},
      {"a part frame at the end", riff({formatChunk(stereo16), chunk("data", Bytes(kFrames.begin(), kFrames.end() - 2))}), 4},
      // The RIFF length ends the image four bytes into the data.
      {"bytes after the RIFF image", riff({formatChunk(stereo16), chunk("data", kFrames)}, 4 + 24 + 8 + 4), 4},
  };
  for (const Case &c : cases) {
    std::optional<winmm::WaveSound> sound = winmm::parseWave(c.image);
    ASSERT_TRUE(sound) << c.what;
    EXPECT_EQ(sound->samples.size(), c.kept) << c.what;
  }
}

TEST(WaveFile, RefusesMalformedImagesAndOtherFormats) {
  // Each image made here differs from an accepted one only by the given change, so a refusal can
  // be put down to that change.
  auto withFormat = [](auto change) {
    Format f;
    change(f);
    return riff({formatChunk(f), chunk("data", kFrames)});
  };
  Bytes good = withFormat([](Format &) {});
  // If the unchanged image were refused too, the refusals below would prove nothing, so the test
  // stops here.
  ASSERT_TRUE(winmm::parseWave(good));
  Bytes notRiff = good, notWave = good;
  notRiff[0] = 'X';
  // Offset 8 is the first letter of WAVE, after the four-byte tag and the four-byte length.
  notWave[8] = 'X';
  struct Case {
    const char *what;
    Bytes image;
  } cases[] = {
      {"nothing", {}},
      {"a header alone", Bytes(good.begin(), good.begin() + 12)},
      {"not RIFF", notRiff},
      {"not WAVE", notWave},
      {"RIFF length below the WAVE tag", riff({formatChunk(Format{}), chunk("data", kFrames)}, 3)},
      {"no format", riff({chunk("data", kFrames)})},
      {"no data", riff({formatChunk(Format{})})},
      {"data before the format", riff({chunk("data", kFrames), formatChunk(Format{})})},
      {"two formats", riff({formatChunk(Format{}), formatChunk(Format{}), chunk("data", kFrames)})},
      {"a format chunk too short", withFormat([](Format &f) { f.length = 14; })},
      {"a format chunk past the end", withFormat([](Format &f) { f.length = 0xFFFFFFF0u; })},
      {"a chunk past the end", riff({formatChunk(Format{}), chunk("LIST", {1, 2}, 0x7FFFFFFF), chunk("data", kFrames)})},
      {"IEEE float", withFormat([](Format &f) { f.tag = 3; })},
      {"extensible", withFormat([](Format &f) { f.tag = 0xFFFE; })},
      {"ADPCM", withFormat([](Format &f) { f.tag = 2; })},
      {"no channels", withFormat([](Format &f) { f.channels = 0; })},
      {"three channels", withFormat([](Format &f) { f.channels = 3; f.blockAlign = 3; })},
      {"24 bits", withFormat([](Format &f) { f.bits = 24; f.blockAlign = 3; })},
      {"no rate", withFormat([](Format &f) { f.rate = 0; })},
      {"a block size that does not fit the samples", withFormat([](Format &f) { f.blockAlign = 2; })},
  };
  for (const Case &c : cases) EXPECT_FALSE(winmm::parseWave(c.image)) << c.what;
  // The array holds a full eight-byte header, since the function is given no size to stop at. Only
  // the fourth letter differs from RIFF.
  uint8_t notAnImage[8] = {'R', 'I', 'F', 'X', 0, 0, 0, 0};
  EXPECT_EQ(winmm::riffImageSize(notAnImage), 0u);
  EXPECT_EQ(winmm::riffImageSize(nullptr), 0u);
}

}  // namespace
