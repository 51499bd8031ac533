// The PC speaker through SDL audio: opened at a tone, closed again after a
// few seconds of silence (so that an idle game has no audio thread waking
// the processor), silent for good when no audio device can be opened.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "square_wave.h"

namespace korvane::sdl {

class Speaker {
  public:
    // The format the device is opened with: signed 16-bit mono samples,
    // handed over in blocks short enough that a 50 ms tone stays 50 ms.
    static constexpr int sample_rate = 48000;
    static constexpr int block_samples = 512;
    // How long the device stays open after the last tone has stopped.
    static constexpr std::uint64_t keep_open_ms = 3000;

    explicit Speaker(bool mute) : mute_(mute) {}
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // `now_ms` is the host's clock.
    void tone_on(int hz, std::uint64_t now_ms);
    void tone_off(std::uint64_t now_ms);
    // Called while the game waits: closes the device once it has been
    // silent for keep_open_ms.
    void rest(std::uint64_t now_ms);

  private:
    bool open();
    void close();
    static void feed(void* self, Uint8* stream, int bytes);

    bool mute_;
    bool unavailable_ = false;  // opening failed once: stay silent
    bool audio_ready_ = false;  // SDL's audio subsystem is initialised
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SquareWave> wave_;
    int rate_ = sample_rate;  // the device's
    bool sounding_ = false;
    std::uint64_t started_ms_ = 0;  // when the tone sounding began
    std::uint64_t quiet_since_ms_ = 0;
};

}  // namespace korvane::sdl
