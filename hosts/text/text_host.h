// The text host: the game told in lines, for a screen reader or a braille
// display in any terminal (over SSH, TERM=dumb: no sequence is ever sent).
// It draws nothing; it writes what the announcer says (the same sentences
// the page's live region says), one line each, the text pages as the game
// writes them, and the board when Alt+D asks for it. Keys come as the
// terminal host takes them, in raw mode, restored on every way out.
#pragma once

#include <memory>
#include <string>

#include "host/host.h"

namespace korvane::text {

// Takes the terminal at once; null (and why in `error`) when standard input
// and output are not a terminal.
std::unique_ptr<host::Host> make_text_host(std::string& error);

}  // namespace korvane::text
