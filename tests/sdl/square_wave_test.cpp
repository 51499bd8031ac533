// The speaker's square wave: its pitch, its click-free ramps, and a phase
// that runs on when the tone is set again or changes pitch.
#include "sdl/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace korvane::sdl {
namespace {

constexpr int rate = 48000;
constexpr int ramp_samples = rate * SquareWave::ramp_ms / 1000;

std::vector<std::int16_t> take(SquareWave& wave, int count) {
    std::vector<std::int16_t> samples(count);
    wave.fill(samples.data(), count);
    return samples;
}

int sign_changes(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    int last = 0;
    for (std::int16_t s : samples) {
        int sign = (s > 0) - (s < 0);
        if (sign != 0 && last != 0 && sign != last) ++changes;
        if (sign != 0) last = sign;
    }
    return changes;
}

int peak(const std::vector<std::int16_t>& samples) {
    int m = 0;
    for (std::int16_t s : samples) m = std::max(m, std::abs(int{s}));
    return m;
}

TEST(SquareWave, IsSilentUntilStarted) {
    SquareWave wave(rate);
    EXPECT_TRUE(wave.silent());
    EXPECT_EQ(peak(take(wave, 1000)), 0);
}

TEST(SquareWave, SoundsAtTheRequestedPitch) {
    for (int hz : {800, 1200, 440}) {
        SquareWave wave(rate);
        wave.start(hz);
        auto second = take(wave, rate);
        // Two sign changes per cycle.
        EXPECT_NEAR(sign_changes(second), 2 * hz, 2) << hz;
        EXPECT_EQ(peak(second), SquareWave::amplitude) << hz;
    }
}

TEST(SquareWave, FadesInAndOutOverAFewMillisecondsWithoutAJump) {
    SquareWave wave(rate);
    wave.start(800);
    auto rise = take(wave, ramp_samples);
    EXPECT_LE(std::abs(int{rise.front()}), SquareWave::amplitude / ramp_samples + 1);
    EXPECT_GE(std::abs(int{rise.back()}), SquareWave::amplitude * 9 / 10);
    // The envelope climbs by at most one step per sample.
    for (int i = 1; i < ramp_samples; ++i) {
        EXPECT_LE(std::abs(rise[i]) - std::abs(rise[i - 1]),
                  SquareWave::amplitude / ramp_samples + 1)
            << "sample " << i;
    }
    take(wave, 1000);

    wave.stop();
    auto fall = take(wave, ramp_samples + 10);
    EXPECT_GE(std::abs(int{fall.front()}), SquareWave::amplitude * 9 / 10);
    for (int i = 1; i < ramp_samples; ++i) {
        EXPECT_LE(std::abs(fall[i]) - std::abs(fall[i - 1]), 0) << "sample " << i;
    }
    EXPECT_TRUE(
        std::all_of(fall.begin() + ramp_samples, fall.end(), [](auto s) { return s == 0; }));
    EXPECT_TRUE(wave.silent());
}

// Where the tone's fade-out begins: the first sample after the full level
// that is quieter than it.
int fade_start(const std::vector<std::int16_t>& samples) {
    for (std::size_t i = ramp_samples; i < samples.size(); ++i) {
        if (std::abs(int{samples[i]}) < SquareWave::amplitude) return static_cast<int>(i);
    }
    return -1;
}

// A stop asked for after a length in samples: a device that has taken
// fewer samples than that by then still gets the whole tone; one that has
// taken more stops at once. The tone's start resets the count, a pitch
// change does not.
TEST(SquareWave, AStopAfterALengthKeepsTheTonesLengthInSamples) {
    struct Case {
        int taken;          // samples the device took before the stop
        int length;         // the tone's length asked for
        bool pitch_change;  // a pitch change half-way through what was taken
        int fades_at;
    } cases[] = {
        {100, 1000, false, 1000},  // late: the tone runs on to its length
        {100, 1000, true, 1000},
        {1500, 1000, false, 1500},  // early: stops at once
        {1000, 1000, false, 1000},
    };
    for (const Case& c : cases) {
        SquareWave wave(rate);
        wave.start(800);
        std::vector<std::int16_t> samples = take(wave, c.taken / 2);
        if (c.pitch_change) wave.start(1200);
        const std::vector<std::int16_t> rest = take(wave, c.taken - c.taken / 2);
        samples.insert(samples.end(), rest.begin(), rest.end());
        wave.stop_after(c.length);
        const std::vector<std::int16_t> after = take(wave, 2000);
        samples.insert(samples.end(), after.begin(), after.end());
        EXPECT_EQ(fade_start(samples), c.fades_at) << c.taken << " of " << c.length;
        EXPECT_TRUE(wave.silent()) << c.taken << " of " << c.length;
    }
}

TEST(SquareWave, ATonesLengthCountsFromItsStart) {
    SquareWave wave(rate);
    wave.start(800);
    take(wave, 1000);
    wave.stop();
    take(wave, ramp_samples + 10);
    wave.start(800);
    std::vector<std::int16_t> samples = take(wave, 300);
    wave.stop_after(600);
    const std::vector<std::int16_t> after = take(wave, 1000);
    samples.insert(samples.end(), after.begin(), after.end());
    EXPECT_EQ(fade_start(samples), 600);
}

TEST(SquareWave, SettingTheSameToneAgainChangesNothing) {
    SquareWave once(rate);
    SquareWave again(rate);
    once.start(800);
    again.start(800);
    // 100 samples is not a whole number of 60-sample cycles: a restarted
    // phase or ramp would show.
    take(once, 100);
    take(again, 100);
    again.start(800);
    EXPECT_EQ(take(once, 2000), take(again, 2000));
}

TEST(SquareWave, APitchChangeKeepsThePhaseAndTheLevel) {
    SquareWave wave(rate);
    wave.start(800);
    auto before = take(wave, 1000);  // 16 2/3 cycles: ends low, in the second half
    wave.start(1200);
    auto after = take(wave, 5);
    // The first half-cycle of the new pitch continues the level of the old
    // one rather than starting a new cycle.
    EXPECT_EQ(after.front(), before.back());
    EXPECT_EQ(peak(after), SquareWave::amplitude);
    EXPECT_NEAR(sign_changes(take(wave, rate)), 2400, 2);
}

TEST(SquareWave, RestartingWhileFadingOutRisesFromWhereItWas) {
    SquareWave wave(rate);
    wave.start(800);
    take(wave, 1000);
    wave.stop();
    auto fading = take(wave, ramp_samples / 2);
    wave.start(800);
    auto rising = take(wave, 1);
    EXPECT_LE(std::abs(std::abs(int{rising[0]}) - std::abs(int{fading.back()})),
              SquareWave::amplitude / ramp_samples + 1);
}

TEST(SquareWave, ANonPositivePitchIsSilence) {
    SquareWave wave(rate);
    wave.start(0);
    EXPECT_EQ(peak(take(wave, 1000)), 0);
    wave.start(800);
    take(wave, 1000);
    wave.start(-5);
    take(wave, ramp_samples + 1);
    EXPECT_TRUE(wave.silent());
}

}  // namespace
}  // namespace korvane::sdl
