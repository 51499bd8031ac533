// The emulated PC's insides, shared by the files that implement its
// services: the attached host, video state, text page, keyboard buffer,
// mouse, speaker, generator and heap counter. Only the PC's own files (and
// the executable and tests) see this; the game sees the service headers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "host/host.h"
#include "machine/ellipses.h"
#include "machine/framebuffer.h"
#include "machine/labels.h"
#include "machine/machine.h"
#include "machine/raster.h"
#include "machine/textpage.h"

namespace korvane::pc {

struct VideoState {
    bool herc_registered = false;
    bool egavga_registered = false;
    bool initialised = false;         // a graphics start succeeded since power-on
    bool active = false;              // graphics shown (false: the text page)
    Adapter adapter = Adapter::none;  // of the graphics mode in use
    int mode = 0;
    int result = 0;  // graphresult
    Framebuffer screen;
    LabelBoard labels;      // the text drawn on `screen` that it still shows
    EllipseBoard ellipses;  // and the filled ellipses
    FillStyle fill;
    int horiz = 0;  // justification
    int vert = 2;
    int text_size = 1;
    int x = 0;  // current position
    int y = 0;
};

struct KeyStroke {
    int ascii = 0;
    int scan = 0;
};

struct MouseState {
    int x = 0;
    int y = 0;
    int buttons = 0;                       // bit 0 left, 1 right, 2 middle
    int held_reads = 0;                    // reads still to report `buttons` before a change
    int shown = -1;                        // the driver's pointer counter: shown when 0
    std::deque<host::InputEvent> pending;  // pointer and button events not yet seen
};

struct SpeakerState {
    bool on = false;
    int hz = 0;
    std::uint64_t since = 0;
};

struct Machine {
    host::Host* host = nullptr;
    MachineConfig config;
    VideoState video;
    TextPage text;
    mutable Framebuffer text_pixels;  // the text page as rendered
    mutable bool text_pixels_stale = true;
    bool display_open = false;
    bool echo_line_open = false;  // the last text echoed to standard output ended no line
    bool dirty = true;            // the picture changed since the host last saw it
    std::deque<KeyStroke> keys;
    int pending_scan = -1;  // the second read of a key without a character code
    MouseState mouse;
    int polls_since_input = 0;  // keyboard and mouse polls since input came in or was taken
    SpeakerState speaker;
    std::uint32_t next_random = 1;
    long allocations = 0;
};

Machine& machine();  // the machine powered on; powering on is required

// Marks the picture as changed; the host sees it before the next poll or wait.
// Given the box drawn in, only the text and ellipses there are checked again.
void picture_changed();
void picture_changed(const ScreenBox& drawn_in);
// Shows the host the current picture if it changed.
void present_if_dirty();
// Shows the picture, then moves every input event that is due from the host
// into the keyboard buffer and the mouse queue. An end event ends the
// program with its status. Returns whether any event came in.
bool pump();
// The game polled the keyboard (kbhit) or the mouse (function 3): counted,
// so that the PC can tell a game taking its input from one waiting.
void polled();
// Input came in from the host, or the game took some from the keyboard
// buffer or the mouse queue.
void input_moved();
// The poll found nothing new: the host may idle (sleep briefly, move its
// virtual clock on), unless input is waiting in the keyboard buffer or the
// mouse queue that the game is still taking, as it does between two keys
// typed ahead. A real PC would not wait there either.
void idle_unless_taking();
// Records one event of the run with the host.
void trace(std::string_view event);
// Stops a sounding tone and traces it.
void stop_tone();

}  // namespace korvane::pc
