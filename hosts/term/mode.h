// Which way the terminal is drawn: Unicode symbols in colour, sixels or the
// kitty graphics protocol. The terminal is asked (the kitty graphics query,
// then the device attributes, which every terminal answers, 4 meaning
// sixels); when it does not answer, what its environment names it is taken
// from chafa's terminal database.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "input_parser.h"

namespace korvane::term {

enum class TermMode { symbols, sixel, kitty };

// "symbols", "sixel", "kitty".
std::optional<TermMode> mode_named(std::string_view name);
const char* mode_name(TermMode mode);

// What the terminal is, from the environment and from its replies.
struct TermAbilities {
    bool env_sixel = false;  // the terminal database's word
    bool env_kitty = false;
    bool env_truecolour = false;
    bool answered = false;  // the device attributes came back
    bool reply_sixel = false;
    bool reply_kitty = false;
    int cell_width = 0;  // from the cell-size reply, when given
    int cell_height = 0;
};

// The queries, the device attributes last (its answer ends the replies).
inline constexpr const char* mode_queries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b[16t"
    "\x1b[c";

// Takes the replies among `events` into `abilities` and returns the rest
// (keys typed meanwhile) in order; sets `done` when the device attributes came.
std::vector<TermEvent> take_replies(const std::vector<TermEvent>& events, TermAbilities& abilities,
                                    bool& done);

// The environment's word, from chafa's terminal database and COLORTERM.
TermAbilities abilities_from_environment(char** environment);

// The mode forced, or the best the terminal has: kitty when it answered the
// graphics query OK, sixels when its device attributes name them, symbols
// otherwise; without an answer, what the environment names.
TermMode choose_mode(std::optional<TermMode> forced, const TermAbilities& abilities);

// Whether colours are sent as 24-bit RGB rather than the 256-colour palette:
// the environment says the terminal has them, or it draws pictures (every
// terminal that does has them).
bool use_truecolour(TermMode mode, const TermAbilities& abilities);

}  // namespace korvane::term
