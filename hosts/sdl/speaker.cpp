// The SDL audio device that plays the speaker's square wave.
#include "speaker.h"

#include <cstdio>

#include "host/escape.h"
#include "quiet_alsa.h"

namespace korvane::sdl {

namespace {

// Said once: the game plays on without sound.
void no_sound(const char* why) {
    std::fprintf(stderr, "korvane: no sound device could be opened (%s); playing silently\n",
                 host::escaped(why).c_str());
}

}  // namespace

Speaker::~Speaker() {
    close();
    if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Speaker::open() {
    if (device_ != 0) return true;
    if (mute_ || unavailable_) return false;
    quiet_alsa();
    if (!audio_ready_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            unavailable_ = true;
            no_sound(SDL_GetError());
            return false;
        }
        audio_ready_ = true;
    }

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
        unavailable_ = true;
        no_sound(SDL_GetError());
        return false;
    }
    rate_ = have.freq;
    wave_ = std::make_unique<SquareWave>(rate_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // stops the callbacks before it returns
    device_ = 0;
    wave_.reset();
}

void Speaker::feed(void* self, Uint8* stream, int bytes) {
    auto* speaker = static_cast<Speaker*>(self);
    speaker->wave_->fill(reinterpret_cast<std::int16_t*>(stream),
                         bytes / static_cast<int>(sizeof(std::int16_t)));
}

void Speaker::tone_on(int hz, std::uint64_t now_ms) {
    if (!sounding_) started_ms_ = now_ms;
    sounding_ = true;
    quiet_since_ms_ = now_ms;
    if (!open()) return;
    SDL_LockAudioDevice(device_);
    wave_->start(hz);
    SDL_UnlockAudioDevice(device_);
}

void Speaker::tone_off(std::uint64_t now_ms) {
    sounding_ = false;
    quiet_since_ms_ = now_ms;
    if (device_ == 0) return;
    // As many samples as the tone lasted here, however late the device
    // takes them.
    const auto length = static_cast<std::int64_t>((now_ms - started_ms_) * rate_ / 1000);
    SDL_LockAudioDevice(device_);
    wave_->stop_after(length);
    SDL_UnlockAudioDevice(device_);
}

void Speaker::rest(std::uint64_t now_ms) {
    if (device_ == 0 || sounding_ || now_ms - quiet_since_ms_ < keep_open_ms) return;
    SDL_LockAudioDevice(device_);
    bool silent = wave_->silent();
    SDL_UnlockAudioDevice(device_);
    if (silent) close();
}

}  // namespace korvane::sdl
