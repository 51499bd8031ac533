// The SDL audio device that plays the speaker's square wave.
#include "platform/sdl/speaker.h"

#include <cstdint>

namespace korvane::platform::sdl {

// The audio device, once opened, keeps running, and tones only start and stop the wave within it.
// SDL calls feed from its own audio thread, so tone_on and tone_off change the wave under the
// device lock. A device number of 0 means none is open.
Speaker::~Speaker() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool Speaker::open() {
    if (device_ != 0) return true;
    if (mute_ || tried_) return false;
    // Set before the attempt, so a failure is not retried at each later tone.
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

    SDL_AudioSpec want{};
    want.freq = sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = block_samples;
    want.callback = &Speaker::feed;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ; SDL converts anything else to what the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The wave uses the rate actually obtained, and must exist before the device is unpaused,
    // because feed uses it without a check.
    wave_ = std::make_unique<SquareWave>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::feed(void* self, Uint8* stream, int bytes) {
    auto* speaker = static_cast<Speaker*>(self);
    // SDL counts bytes, the wave samples: 1024 bytes are 512 samples.
    speaker->wave_->fill(reinterpret_cast<std::int16_t*>(stream),
                         bytes / static_cast<int>(sizeof(std::int16_t)));
}

void Speaker::tone_on(int hz) {
    if (!open()) return;
    SDL_LockAudioDevice(device_);
    wave_->start(hz);
    SDL_UnlockAudioDevice(device_);
}

void Speaker::tone_off() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    wave_->stop();
    SDL_UnlockAudioDevice(device_);
}

}  // namespace korvane::platform::sdl
