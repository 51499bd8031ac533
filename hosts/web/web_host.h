// The browser host: the emulated PC on a web page. It shows the screen on the
// page's canvas, takes the page's keys, mouse and touch, sounds the speaker
// through Web Audio, and yields to the browser whenever the game waits, so
// that a waiting game costs next to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/board_cells.h"
#include "host/host.h"

namespace korvane::web {

struct WebOptions {
    bool mute = false;
    // Calendar seconds at the start; the real calendar when not given.
    std::optional<std::int64_t> epoch;
    bool frozen_time = false;  // calendar time stays at the start
    host::MouseMapping mouse_mapping = host::MouseMapping::cells;
    bool contrast = false;  // the contrast look at the start (the page's switch may change it)
};

// The one host of the page: it registers the page's handlers when made.
// The page's hooks (window.korvane.frame()) read its last picture for as
// long as it lives.
std::unique_ptr<host::Host> make_web_host(const WebOptions& options);

// Tells the page that the program ended with `status`; the last picture
// stays on the canvas. `recording` names the file (in the page's memory) of
// the run's recording, empty when none was made; the page offers it.
void announce_end(int status, const char* recording = "");

// Tells the page the line that sums up the game that has just ended, for it
// to keep beside its game (its results are counted from such lines).
void announce_summary(const char* line);

// Tells the page that the game's journal, the file `path` in the page's
// memory, has new lines, for the page to keep it where a reload finds it.
void announce_journal(const char* path);
// Whether the page keeps the game's journal; if so, the journal it kept
// (of the game a reload goes on with) is put into the file `path` of the
// page's memory, when it kept one.
bool restore_journal(const char* path);

// Whether the page was opened with a link to a game: 0 when not; 1 when it
// has put the game's script into the file `path` of the page's memory; 2
// when the link could not be unpacked, the file then saying why.
int restore_link(const char* path);

}  // namespace korvane::web
