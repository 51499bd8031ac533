// A recorded script replayed on a host that shows it (the window), at the
// pace of the recording: a demo to watch.
//
// The scripted host (the headless host) plays the script exactly as it does
// without a window (the same input at the same polls, the same clock and
// calendar), so the run is the one recorded; this host shows its pictures and sounds its tones
// on the other host and spends real time as the recording did: each wait as
// long as the virtual clock moves, each batch of input no earlier than the
// real time its `real` line gives. A key pressed in the window, or the
// window closed, ends the run with status 0 (a replay may let keys pass).
//
// A recording that stops where the game waits for input (a game shared in
// progress) does not end there by itself: once it is used up and the game
// waits, the replay is told (`at_its_end`) and waits for the viewer's key or
// the window closed. Where keys do not end it (the page), the scripted host
// ends the run as it ends a used-up script.
#pragma once

#include <cstdint>
#include <functional>

#include "host/forwarding.h"
#include "record/scripted_host.h"

namespace korvane::recording {

// It forwards to the screen what it does not answer from the script.
class PacedReplay final : public host::Forwarding {
  public:
    // `keys_end_it`: a key on `screen` ends the replay (closing it always
    // does), and the replay waits for one at the recording's end, calling
    // `at_its_end` first.
    PacedReplay(ScriptedHost& script, host::Host& screen, bool keys_end_it = true,
                std::function<void()> at_its_end = {});

    // From now on the replay keeps no pace: it plays on to its end at full speed.
    void hurry() { hurried_ = true; }

    bool open_display() override;
    void close_display() override;
    void present(const host::Screen& screen) override;
    bool poll(host::InputEvent& event) override;
    // The keys the game takes are the script's, none of the screen's.
    void key_taken() override {}
    void keys_waiting(int) override {}
    void wait(int ms) override;
    void idle() override;
    std::uint64_t millis() override { return script_.millis(); }
    std::int64_t seconds() override { return script_.seconds(); }

  private:
    std::int64_t real_ms() { return static_cast<std::int64_t>(inner().millis() - real_start_); }
    // The real time the recording had reached at virtual time `at`.
    std::int64_t real_at(std::uint64_t at) const;
    // Spends real time in the window until `target`; false once the viewer
    // has ended the replay.
    bool pace_to(std::int64_t target);
    // Takes the window's input: a key or the window closed ends the replay.
    void watch_viewer();
    // The recording is used up and the viewer ends the replay: true, and
    // said once, from then on.
    bool waiting_for_viewer();
    // Spends real time in the window as `pass` does, the virtual clock
    // moving on with it.
    template <class Pass>
    void in_step(Pass pass);

    ScriptedHost& script_;
    std::uint64_t real_start_ = 0;
    // The last point whose real time is known: virtual and real ms.
    std::uint64_t anchor_virtual_ = 0;
    std::int64_t anchor_real_ = 0;
    bool ended_ = false;
    bool hurried_ = false;
    bool keys_end_it_;
    std::function<void()> at_its_end_;
    bool at_end_ = false;
};

}  // namespace korvane::recording
