// Noting the loss of an X display through Xlib's error handlers. The I/O
// error exit handler (libX11 1.7 and later) lets Xlib carry on after the
// connection is gone, every later call on it doing nothing, instead of
// ending the program.
#include "display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace korvane::sdl {
namespace {

std::string lost;
std::string display_name;
Window watched = 0;
std::vector<Window> closed;  // windows the host destroyed itself
XErrorHandler previous_error_handler = nullptr;

int on_io_error(Display*) {
    if (lost.empty()) lost = "the connection to the X display " + display_name + " was broken";
    return 0;
}

void on_io_error_exit(Display*, void*) {}

// An error about the window itself: another client destroyed it; about a
// window the host destroyed, nothing. Any other error goes where it went
// before (Xlib's default handler).
int on_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        if (std::find(closed.begin(), closed.end(), error->resourceid) != closed.end()) return 0;
        if (error->resourceid == watched) {
            if (lost.empty())
                lost = "the window on the X display " + display_name + " was destroyed";
            return 0;
        }
    }
    return previous_error_handler ? previous_error_handler(display, error) : 0;
}

}  // namespace

void catch_display_errors() {
    const XErrorHandler previous = XSetErrorHandler(on_error);
    if (previous != on_error) previous_error_handler = previous;
}

void watch_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    display_name = DisplayString(display);
    watched = info.info.x11.window;
    // A new window may have the number of one destroyed before.
    closed.erase(std::remove(closed.begin(), closed.end(), watched), closed.end());
    XSetIOErrorHandler(on_io_error);
    XSetIOErrorExitHandler(display, on_io_error_exit, nullptr);
}

void forget_window() {
    if (watched == 0) return;
    closed.push_back(watched);
    watched = 0;
}

std::string display_loss() {
    return lost;
}

}  // namespace korvane::sdl
