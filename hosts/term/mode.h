// Which way the terminal is drawn: Unicode symbols in colour, sixels or the
// kitty graphics protocol. The terminal is asked (the kitty graphics query,
// then the device attributes, which every terminal answers, 4 meaning
// sixels); when it does not answer, what its environment names it is taken
// from chafa's terminal database.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cell_grid.h"
#include "host/terminal_input.h"

namespace korvane::term {

using host::TermEvent;

enum class TermMode { symbols, sixel, kitty };

// "symbols", "sixel", "kitty".
std::optional<TermMode> mode_named(std::string_view name);
const char* mode_name(TermMode mode);

// What the terminal is, from the environment and from its replies.
struct TermAbilities {
    bool env_sixel = false;  // the terminal database's word
    bool env_kitty = false;
    bool env_truecolour = false;        // the database's word, or COLORTERM's
    bool colorterm_truecolour = false;  // COLORTERM's alone
    bool answered = false;              // the device attributes came back
    bool reply_sixel = false;
    bool reply_kitty = false;
    int cell_width = 0;  // from the cell-size reply, when given
    int cell_height = 0;
    int terminfo_colours = -1;  // the terminfo entry's count (0: it says none); -1 no entry
    bool utf8 = true;           // the locale's characters are UTF-8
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

// How colours are sent: as 24-bit RGB when COLORTERM says the terminal has
// them, or it draws pictures (every terminal that does has them); else as
// the 16 basic colours when its terminfo entry says it has no more than 16
// (or none); else as 24-bit RGB when the terminal database says it has
// them, and as the 256-colour palette otherwise.
Colours colours_for(TermMode mode, const TermAbilities& abilities);

// Whether the locale's characters are UTF-8 (LC_ALL, else LC_CTYPE, else
// LANG names a UTF-8 character set); without it, the terminal is sent ASCII.
bool utf8_locale(char** environment);

}  // namespace korvane::term
