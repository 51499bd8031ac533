// The PC speaker's sound: a square wave whose phase runs on across frequency
// changes, faded in and out over a few milliseconds so that switching it on
// and off does not click. Pure sample arithmetic; the audio device calls it.
#pragma once

#include <cstdint>

namespace korvane::sdl {

class SquareWave {
  public:
    static constexpr int ramp_ms = 3;
    static constexpr int amplitude = 6000;  // of 32767: loud enough, not harsh

    explicit SquareWave(int sample_rate);

    // The tone sounds at `hz` from the next sample on; a tone already sounding
    // changes pitch without restarting. 0 or less is silence.
    void start(int hz);
    // The tone stops once it has sounded `length` samples since it started,
    // at once when it already has: a device that takes its samples late (a
    // busy machine) still gets the whole tone.
    void stop_after(std::int64_t length);
    void stop() { stop_after(0); }

    // Writes the next `count` mono samples.
    void fill(std::int16_t* out, int count);

    // True when the wave has faded out completely.
    bool silent() const { return gain_ <= 0.0 && target_ <= 0.0; }

  private:
    double rate_;
    double ramp_step_;           // gain change per sample
    double phase_ = 0.0;         // 0..1, the first half high
    double step_ = 0.0;          // phase advance per sample
    double gain_ = 0.0;          // 0..1
    double target_ = 0.0;        // where the gain is heading
    std::int64_t sounded_ = 0;   // samples since the tone started
    std::int64_t stop_at_ = -1;  // a stop asked for: when sounded_ gets there
};

}  // namespace korvane::sdl
