// A game continued from its journal: the journal replayed by a scripted
// host (the headless host) at full speed, then the live host takes over from exactly the state it
// left.
//
// Until the handover the scripted host answers every question (input, time,
// calendar) as it does replaying the journal, and nothing reaches the live
// host but the display's opening and closing: no picture, no tone, no trace
// line, no time spent. The handover comes at the first call after the
// journal is used up: every input handed over, the virtual clock at its end,
// and the calendar read since it was last set (the reading the game took
// then is the journal's). The live host then gets the last picture, the
// tone sounding and the pointer's state, and answers from there on; the
// recorder that continues the journal is told where it left off.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/calendar.h"
#include "host/forwarding.h"
#include "record/recorder.h"
#include "record/script.h"
#include "record/scripted_host.h"

namespace korvane::recording {

// It forwards to the live host, from the handover on, what it answers from
// the journal until then.
class CatchUp final : public host::Forwarding {
  public:
    // `journal` replays `script`; `live` is the host from the handover on,
    // and `handed_over` is called just before it first answers.
    CatchUp(ScriptedHost& journal, const ScriptResult& script, host::Host& live,
            std::function<void(const Continuation&)> handed_over);

    bool caught_up() const { return caught_up_; }
    // The journal ended the run before it was used up: it does not replay
    // to its end.
    bool fell_short() const { return fell_short_; }

    bool open_display() override;
    void close_display() override;
    void present(const host::Screen& screen) override;
    bool poll(host::InputEvent& event) override;
    // The journal's keys the game has not taken at the handover go to the
    // live host's count, and from then on each key taken is the live host's.
    void key_taken() override;
    void wait(int ms) override;
    void idle() override;
    void tone_on(int hz) override;
    void tone_off() override;
    void show_pointer(bool shown) override;
    std::uint64_t millis() override;
    std::int64_t seconds() override;
    void trace(std::string_view event) override;

  private:
    // Hands over when the journal is used up; true from then on.
    bool live();
    // Shows the last picture on the live host unless it has one already.
    void show_owed_picture();

    ScriptedHost& journal_;
    std::function<void(const Continuation&)> handed_over_;
    std::vector<host::CalendarSetting> calendar_;
    std::uint64_t end_ = 0;  // the journal's last time
    std::int64_t real_ = -1;
    bool caught_up_ = false;
    bool fell_short_ = false;
    int journal_keys_ = 0;  // handed over by the journal, not yet taken
    host::Screen screen_;
    bool picture_owed_ = false;
    int tone_ = 0;
    bool pointer_shown_ = true;
};

}  // namespace korvane::recording
