// PlaySoundA and sndPlaySoundA through SDL's audio. One sound plays at a time, as with
// PlaySound: a new one stops the last. Without a sound device (the headless screen, or SDL's
// dummy and disk drivers, which play to nobody) the calls fail as they do on Windows
// without a sound card.
#include <windows.h>
#include <mmsystem.h>

#include <SDL.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "screen/screen.h"
#include "winmm/sound_source.h"
#include "winmm/sound_voice.h"
#include "winmm/wave_file.h"

namespace winmm {
namespace {

bool soundDeviceThere() {
  static const bool there = [] {
    if (std::strcmp(screen::Screen::get().backendName(), "headless") == 0) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const char *driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
  }();
  return there;
}

class Player {
 public:
  // Starts `sound`; with `wait`, returns when it has played (or was stopped).
  bool play(const WaveSound &sound, bool loop, bool wait) {
    stop();
    SDL_AudioSpec wanted = {};
    wanted.freq = int(sound.sampleRate);
    wanted.format = sound.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    wanted.channels = Uint8(sound.channels);
    wanted.samples = 2048;
    wanted.callback = &Player::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    std::unique_lock<std::mutex> lock(mutex_);
    voice_ = std::make_unique<Voice>(std::vector<uint8_t>(sound.samples.begin(), sound.samples.end()), loop,
                                     sound.bitsPerSample == 8 ? 0x80 : 0);
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
      voice_.reset();
      return false;
    }
    device_ = device;
    unsigned played = ++generation_;
    SDL_PauseAudioDevice(device, 0);
    if (!wait) return true;
    ended_.wait(lock, [&] { return generation_ != played || !voice_ || voice_->finished(); });
    bool stillOurs = generation_ == played;
    lock.unlock();
    if (stillOurs) stop();
    return true;
  }

  // Stops what plays. The device is closed outside the lock, for its callback takes it.
  void stop() {
    SDL_AudioDeviceID device;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      device = device_;
      device_ = 0;
      ++generation_;
    }
    if (device) SDL_CloseAudioDevice(device);
    std::lock_guard<std::mutex> lock(mutex_);
    voice_.reset();
    ended_.notify_all();
  }

  bool playing() {
    std::lock_guard<std::mutex> lock(mutex_);
    return voice_ && !voice_->finished();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<Voice> voice_;
  unsigned generation_ = 0;

  static void callback(void *self, Uint8 *stream, int length) {
    Player &player = *static_cast<Player *>(self);
    std::lock_guard<std::mutex> lock(player.mutex_);
    if (!player.voice_) {
      std::memset(stream, 0, size_t(length));
      return;
    }
    player.voice_->fill(stream, size_t(length));
    if (player.voice_->finished()) player.ended_.notify_all();
  }
};

// Kept for the life of the process: a sound may still play while statics are destroyed.
Player &player() {
  static Player &instance = *new Player;
  return instance;
}

}  // namespace
}  // namespace winmm

extern "C" {

BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) {
  using namespace winmm;
  if (!sound || (flags & SND_PURGE)) {
    if (soundDeviceThere()) player().stop();
    return TRUE;
  }
  // A loop that the call would wait for would never end.
  if ((flags & SND_LOOP) && !(flags & SND_ASYNC)) return FALSE;
  SoundBytes found = findSound(sound, module, flags);
  if (found.lookup == SoundLookup::Missing && !(flags & SND_NODEFAULT)) found = {SoundLookup::Found, defaultSound()};
  if (found.lookup != SoundLookup::Found) return FALSE;
  std::optional<WaveSound> wave = parseWave(found.bytes);
  if (!wave || !soundDeviceThere()) return FALSE;
  if ((flags & SND_NOSTOP) && player().playing()) return FALSE;
  return player().play(*wave, flags & SND_LOOP, !(flags & SND_ASYNC));
}

BOOL WINAPI sndPlaySoundA(LPCSTR sound, UINT flags) {
  return PlaySoundA(sound, nullptr, flags & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP));
}

DWORD WINAPI timeGetTime(void) { return GetTickCount(); }

MMRESULT WINAPI timeBeginPeriod(UINT period) { return period ? TIMERR_NOERROR : TIMERR_NOCANDO; }

MMRESULT WINAPI timeEndPeriod(UINT period) { return period ? TIMERR_NOERROR : TIMERR_NOCANDO; }

}  // extern "C"
