// The JavaScript half of the browser host (library_korvane.js), as the C++
// half calls it.
#pragma once

extern "C" {

// Sets up the page's side: the audio's unlocking at the first gesture, the
// canvas's context menu and pointer capture.
void korvane_js_init(int muted);
// Listens for the page's input: keys on the document, the mouse and touch
// on the canvas, the window's focus and size (korvane_web_key and the
// others in web_host.cpp take them).
void korvane_js_listen();
// The canvas's box: its CSS width and height and the device's pixels to a
// CSS pixel, into `box` (three values).
void korvane_js_canvas_box(double* box);
// Sets the canvas's backing store to `w` x `h` device pixels.
void korvane_js_canvas_resize(int w, int h);
// Sleeps at most `ms` ms, for ever when negative, or until korvane_js_wake.
// `waiting` is what window.korvane.waiting shows meanwhile.
void korvane_js_sleep(int ms, int waiting);
// Ends the current sleep as soon as the present event has been handled.
void korvane_js_wake();
// Asks for korvane_web_frame(): at once for the first change since the
// browser's last paint, else once that paint is done.
void korvane_js_request_frame();
// Draws `w` x `h` RGBA pixels enlarged `mx` x `my` times, then smoothed
// into the canvas area (ax, ay, aw, ah) in canvas pixels, black around it.
void korvane_js_draw(const unsigned char* rgba, int w, int h, int mx, int my, int ax, int ay,
                     int aw, int ah);
void korvane_js_tone_on(int hz);
void korvane_js_tone_off();
void korvane_js_show_pointer(int shown);
void korvane_js_trace(double ms, const char* text);
// The program ended with `status`; `recording` names the file of its
// recording, empty for none.
void korvane_js_ended(int status, const char* recording);
void korvane_js_toggle_fullscreen();
// The line summing up the game that has just ended.
void korvane_js_summary(const char* line);
// The game's journal, the file `path` in the page's memory, has new lines:
// the page keeps it.
void korvane_js_journal(const char* path);
// 1 when the page keeps the game's journal (window.korvaneJournal); writes
// the one it kept, if any, to `path` in the page's memory.
int korvane_js_restore_journal(const char* path);
// The game of the page's link, as web::restore_link tells.
int korvane_js_restore_link(const char* path);
// Something to say to a player who cannot see (host/announcer.h): a
// sentence or a few, or (page 1) new text of the text page.
void korvane_js_announce(const char* text, int page);
// The board as the page lists it: `rows` the cells in each row from the
// top ("8 9 10 ..."), `holders` one letter a cell in that order (y yours,
// c the computer's, e empty), `cursor` the cell under it (from 0, -1
// unknown); or, while the text page shows, its lines in `page`.
void korvane_js_board(const char* rows, const char* holders, int cursor, const char* page);
// What the screen says as text changed (see screen_text.h).
void korvane_js_screen_text(const char* message, const char* left, const char* right);
// 1 when one of the page's own controls (a button, a link) has the focus.
int korvane_js_control_focused();
}
