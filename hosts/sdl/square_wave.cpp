// The PC speaker's square wave with its fade-in and fade-out ramps.
#include "square_wave.h"

#include <algorithm>

namespace korvane::sdl {

SquareWave::SquareWave(int sample_rate)
    : rate_(sample_rate > 0 ? sample_rate : 48000),
      ramp_step_(1.0 / std::max(1.0, rate_ * ramp_ms / 1000.0)) {}

void SquareWave::start(int hz) {
    if (hz <= 0) {
        stop();
        return;
    }
    // A tone that was stopping or stopped starts anew; one sounding only
    // changes pitch.
    if (target_ <= 0.0 || stop_at_ >= 0) sounded_ = 0;
    stop_at_ = -1;
    // The wave can show at most one cycle per two samples.
    step_ = std::min(static_cast<double>(hz) / rate_, 0.5);
    target_ = 1.0;
}

void SquareWave::stop_after(std::int64_t length) {
    if (target_ <= 0.0) return;
    if (sounded_ >= length) {
        target_ = 0.0;
        stop_at_ = -1;
    } else {
        stop_at_ = length;
    }
}

void SquareWave::fill(std::int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (target_ > 0.0) {
            if (sounded_ == stop_at_) {
                target_ = 0.0;
                stop_at_ = -1;
            } else {
                ++sounded_;
            }
        }
        if (gain_ < target_) {
            gain_ = std::min(target_, gain_ + ramp_step_);
        } else if (gain_ > target_) {
            gain_ = std::max(target_, gain_ - ramp_step_);
        }
        if (gain_ <= 0.0) {
            out[i] = 0;
            continue;
        }
        double level = phase_ < 0.5 ? 1.0 : -1.0;
        out[i] = static_cast<std::int16_t>(level * gain_ * amplitude);
        phase_ += step_;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
}

}  // namespace korvane::sdl
