// PlaySound: where its sound comes from (a WAV file on a real drive, a WAVE resource of
// fixtures/winmm_play_sound.rc, memory, a system alias), the voice that plays it, and the
// calls' results on the headless screen, which has no sound device.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "winmm/sound_source.h"
#include "winmm/sound_voice.h"
#include "winmm/wave_file.h"

namespace {

using testing_support::DriveMapping;
using testing_support::ScratchFolder;

// Follows a sound from its name to the bytes a player is given. findSound turns a name and flags
// into a lookup result and raw bytes, parseWave turns those bytes into samples and a rate, and
// Voice hands samples out piece by piece; each stage is tested alone, without a device. The
// PlaySound calls are then tested for their results where no device exists. The file cases see a
// scratch folder as drive C.
std::string asText(const std::vector<uint8_t> &bytes) { return std::string(bytes.begin(), bytes.end()); }

class Sounds : public testing::Test {
 protected:
  ScratchFolder root;
  // Built from root's path, so root must stay declared above it; members are destroyed in reverse
  // order, so the mapping also goes before the folder.
  DriveMapping drives{"C=" + root.path()};
  std::string wav = asText(winmm::defaultSound());

  void SetUp() override {
    root.makeFile("Chimes.wav", wav);
    root.makeFile("broken.wav", wav.substr(0, 30));
    root.makeFolder("folder.wav");
  }
};

TEST_F(Sounds, FoundInFilesResourcesMemoryAndAliases) {
  // The memory row below points into this vector, so it must stay alive and unchanged while the
  // rows run.
  std::vector<uint8_t> image = winmm::defaultSound();
  // Flags of 0 name no source: the same call must then accept both an alias, in any letter case,
  // and a file path. Missing means nothing has that name, while Unreadable means something is
  // there that cannot be used, such as a folder.
  struct Case {
    const char *what;
    LPCSTR sound;
    DWORD flags;
    winmm::SoundLookup lookup;
    size_t size;  // of the bytes found
  } cases[] = {
      {"a file", "C:\\Chimes.wav", SND_FILENAME, winmm::SoundLookup::Found, image.size()},
      {"a file in another case", "c:/chimes.WAV", SND_FILENAME, winmm::SoundLookup::Found, image.size()},
      {"a name that is no alias", "C:\\Chimes.wav", 0, winmm::SoundLookup::Found, image.size()},
      {"a file cut short", "C:\\broken.wav", SND_FILENAME, winmm::SoundLookup::Found, 30},
      {"a missing file", "C:\\none.wav", SND_FILENAME, winmm::SoundLookup::Missing, 0},
      {"a folder", "C:\\folder.wav", SND_FILENAME, winmm::SoundLookup::Unreadable, 0},
      {"a resource", "TONE", SND_RESOURCE, winmm::SoundLookup::Found, 48},
      {"a missing resource", "NONE", SND_RESOURCE, winmm::SoundLookup::Missing, 0},
      {"memory", reinterpret_cast<LPCSTR>(image.data()), SND_MEMORY, winmm::SoundLookup::Found, image.size()},
      {"memory that is no RIFF image", "not a sound", SND_MEMORY, winmm::SoundLookup::Unreadable, 0},
      {"a system alias", "SystemAsterisk", SND_ALIAS, winmm::SoundLookup::Found, image.size()},
      {"a system alias by name alone", "systemdefault", 0, winmm::SoundLookup::Found, image.size()},
      {"an unknown alias", "NoSuchEvent", SND_ALIAS, winmm::SoundLookup::Missing, 0},
  };
  for (const Case &c : cases) {
    winmm::SoundBytes found = winmm::findSound(c.sound, nullptr, c.flags);
    EXPECT_EQ(found.lookup, c.lookup) << c.what;
    EXPECT_EQ(found.bytes.size(), c.size) << c.what;
  }
  winmm::SoundBytes resource = winmm::findSound("TONE", nullptr, SND_RESOURCE);
  // Finding and parsing are separate steps: of the 48 bytes found, only four are samples.
  std::optional<winmm::WaveSound> tone = winmm::parseWave(resource.bytes);
  ASSERT_TRUE(tone);
  EXPECT_EQ(std::vector<uint8_t>(tone->samples.begin(), tone->samples.end()),
            (std::vector<uint8_t>{0x80, 0x80, 0xC0, 0x40}));
  EXPECT_FALSE(winmm::parseWave(winmm::findSound("C:\\broken.wav", nullptr, SND_FILENAME).bytes))
      << "a file cut short is found but is no sound PlaySound plays";
  std::optional<winmm::WaveSound> standard = winmm::parseWave(image);
  ASSERT_TRUE(standard);
  EXPECT_EQ(standard->sampleRate, 22050u);
  EXPECT_FALSE(standard->samples.empty());
}

TEST(SoundVoice, PlaysOnceOrLoopsThenFallsSilent) {
  // The last row is the edge case: an empty loop has nothing to repeat, so it must count as
  // finished and give silence instead of looking for a next sample forever.
  struct Case {
    bool loop;
    std::vector<uint8_t> samples;
    std::vector<uint8_t> firstSeven;
    bool finished;
  } cases[] = {
      {false, {1, 2, 3}, {1, 2, 3, 9, 9, 9, 9}, true},
      {true, {1, 2, 3}, {1, 2, 3, 1, 2, 3, 1}, false},
      {true, {}, {9, 9, 9, 9, 9, 9, 9}, true},
  };
  for (const Case &c : cases) {
    // The silence value 9 occurs in none of the samples, so padding can be told from sound in the
    // output.
    winmm::Voice voice(c.samples, c.loop, 9);
    std::vector<uint8_t> out(7);
    // Two calls show that the position is kept between them: the loop gives 1, 2, 3, 1 and then
    // goes on with 2, 3, 1.
    voice.fill(out.data(), 4);
    voice.fill(out.data() + 4, 3);
    EXPECT_EQ(out, c.firstSeven) << c.loop << " " << c.samples.size();
    EXPECT_EQ(voice.finished(), c.finished) << c.loop << " " << c.samples.size();
  }
  winmm::Voice exact({1, 2}, false, 0);
  uint8_t two[2];
  exact.fill(two, 2);
  EXPECT_TRUE(exact.finished()) << "done as its last byte is given out";
}

TEST_F(Sounds, FailWithoutASoundDeviceAsWithoutASoundCard) {
  std::vector<uint8_t> image = winmm::defaultSound();
  // This file exists and parses, so the failure comes from the missing device and not from the
  // lookup.
  EXPECT_FALSE(PlaySoundA("C:\\Chimes.wav", nullptr, SND_FILENAME | SND_SYNC));
  EXPECT_FALSE(PlaySound(TEXT("C:\\Chimes.wav"), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP));
  EXPECT_FALSE(PlaySoundA("TONE", GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC));
  EXPECT_FALSE(PlaySoundA(reinterpret_cast<LPCSTR>(image.data()), nullptr, SND_MEMORY | SND_ASYNC));
  EXPECT_FALSE(PlaySoundA("SystemExclamation", nullptr, SND_ALIAS));
  EXPECT_FALSE(sndPlaySoundA("C:\\Chimes.wav", SND_ASYNC));
  EXPECT_FALSE(sndPlaySound(TEXT("C:\\none.wav"), SND_ASYNC | SND_NODEFAULT));
  // Stopping needs no device.
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
  // SND_PURGE makes this a request to stop although a sound is named, so it succeeds where playing
  // the same file fails.
  EXPECT_TRUE(PlaySoundA("C:\\Chimes.wav", nullptr, SND_PURGE));
}

// Refused before a sound device is asked for, so these hold on the headless screen too.
TEST_F(Sounds, RefuseWhatCannotPlayAnywhere) {
  // SND_NODEFAULT removes the default sound that would otherwise stand in for a missing one. The
  // loop lacks SND_ASYNC, so the call would have to wait for an end that never comes.
  struct Case {
    const char *what;
    LPCSTR sound;
    DWORD flags;
  } cases[] = {
      {"a missing sound without the default", "C:\\none.wav", SND_FILENAME | SND_NODEFAULT},
      {"an unknown alias without the default", "NoSuchEvent", SND_ALIAS | SND_NODEFAULT},
      {"a loop the caller would wait for forever", "C:\\Chimes.wav", SND_FILENAME | SND_LOOP},
  };
  for (const Case &c : cases) EXPECT_FALSE(PlaySoundA(c.sound, nullptr, c.flags)) << c.what;
}

TEST(MultimediaTimer, FollowsTheTickCount) {
  DWORD before = GetTickCount();
  DWORD now = timeGetTime();
  // Unsigned subtraction stays right when the tick count wraps round to 0 between the calls, and a
  // timer behind the tick count would give a huge difference and fail.
  EXPECT_LE(now - before, 1000u);
  EXPECT_EQ(timeBeginPeriod(1), MMRESULT(TIMERR_NOERROR));
  // Each timeBeginPeriod must be matched by a timeEndPeriod with the same value.
  EXPECT_EQ(timeEndPeriod(1), MMRESULT(TIMERR_NOERROR));
  EXPECT_EQ(timeBeginPeriod(0), MMRESULT(TIMERR_NOCANDO));
}

}  // namespace
