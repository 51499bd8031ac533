// The input a real host has taken from its keyboard, mouse or page and not
// yet handed to the emulated PC, in the order it came. As in the PC's own
// keyboard buffer, at most 15 keys wait for the game, counting those handed
// over that the game has not taken yet; a key that comes while 15 wait is
// dropped, without a sound (the speaker is the game's alone), so it never
// reaches the game, nor a recording of the run.
#pragma once

#include <deque>
#include <optional>

#include "host/host.h"

namespace korvane::host {

class InputQueue {
  public:
    static constexpr int key_room = 15;

    // Queues `event`; false when it is a key and there is no room for it.
    bool push(const InputEvent& event);
    // Takes the oldest event; false when there is none.
    bool take(InputEvent& event);
    // The game took one of the keys handed over: the oldest of them, or
    // nothing when none was handed over (a key from a replay).
    std::optional<InputEvent> key_taken();
    // `count` keys it never handed over wait in the PC ahead of those it
    // does (a resumed game's): they take room, and the game takes them first.
    void keys_waiting(int count) { elsewhere_ += count; }
    bool empty() const { return events_.empty(); }
    // Forgets what is queued; the keys handed over still wait for the game.
    void clear();

  private:
    std::deque<InputEvent> events_;
    int queued_keys_ = 0;
    std::deque<InputEvent> handed_keys_;  // handed over, not yet taken by the game
    int elsewhere_ = 0;                   // waiting ahead of them, never handed over
};

}  // namespace korvane::host
