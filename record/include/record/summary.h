// The comment a kept game's recording ends with, summing the game up for
// the list of kept games and the results; replays ignore it:
//
//   # summary level=4 player=40 pc=48 end=finished
//   # summary level=4 player=44 pc=44 end=finished demo=1
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvane::recording {

struct SummaryLine {
    int level = 4;              // the computer's level last chosen
    std::optional<int> player;  // the scores last shown
    std::optional<int> pc;
    bool over = false;  // the game came to its end (end=finished; else end=quit)
    bool demo = false;  // the computer played both sides from some point on
};

// A number as the line writes it and as the game draws its scores: digits
// only (a loop, small on the page too).
std::optional<int> plain_number(std::string_view text);

// The comment line, without its newline.
std::string summary_line(const SummaryLine& summary);
// The summary the recording `text` ends with; nullopt when its last line is
// none.
std::optional<SummaryLine> summary_of(std::string_view text);

}  // namespace korvane::recording
