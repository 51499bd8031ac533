// The PC speaker through SDL audio: opened at the first tone, silent for good
// when no audio device can be opened.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/square_wave.h"

namespace korvane::platform::sdl {

class Speaker {
  public:
    // The format the device is opened with: signed 16-bit mono samples,
    // handed over in blocks short enough that a 50 ms tone stays 50 ms.
    static constexpr int sample_rate = 48000;
    static constexpr int block_samples = 512;

    explicit Speaker(bool mute) : mute_(mute) {}
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void tone_on(int hz);
    void tone_off();

  private:
    bool open();
    static void feed(void* self, Uint8* stream, int bytes);

    bool mute_;
    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SquareWave> wave_;
};

}  // namespace korvane::platform::sdl
