// What the list of kept games says of a game: the computer's level, the
// scores, how it ended and whether it was a demo, read from the run as it
// goes (the messages and the score display the game draws, the keys it
// takes), and kept as the last line of its recording (record/summary.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/forwarding.h"
#include "record/summary.h"

namespace korvane::app {

// The level is the one last chosen (a take-back may have put back an
// earlier one without a word); a demo is no result of the player's.
struct GameSummary : recording::SummaryLine {
    // Takes one event of the run ("outtext 36 79 3 \"12\"", ...).
    void take(std::string_view event);
    // A key handed to the PC (its character code, 0 for a key without
    // one), and the game taking the oldest key waiting.
    void key_arrived(int ascii);
    void key_taken();

    // The comment line: end=finished when the game came to its end, else
    // end=quit.
    std::string line() const;
    // The summary a recording's text ends with; nullopt when it has none.
    static std::optional<GameSummary> of_recording(std::string_view text);

  private:
    struct Score {
        int x = -1;  // where it is drawn; -1 before it is
        int value = 0;
    };
    Score scores_[2];
    std::string keys_;  // handed to the PC, not yet taken by the game
    // The demo key was taken: the demo has begun when the next text drawn,
    // scores aside, is the computer's turn, which the demo's first move
    // shows at once. Taken by the help screen, the key is followed by the
    // board drawn again; taken as the game ends, by its result.
    bool demo_key_ = false;
};

// Watches the run on its way to `inner`: the summary, whether the game's
// graphics started, and whether the host ended the run (the window closed,
// the display or the terminal lost) rather than the game.
class SummaryWatch final : public host::Forwarding {
  public:
    explicit SummaryWatch(host::Host& inner) : Forwarding(inner) {}

    bool open_display() override;
    bool poll(host::InputEvent& event) override;
    void key_taken() override;
    void trace(std::string_view event) override;

    const GameSummary& summary() const { return summary_; }
    bool displayed() const { return displayed_; }
    bool ended_by_host() const { return ended_by_host_; }

  private:
    GameSummary summary_;
    bool displayed_ = false;
    bool ended_by_host_ = false;
};

}  // namespace korvane::app
