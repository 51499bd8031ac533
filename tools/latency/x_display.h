// The latency probe's view of the X server: finding the game's window,
// reading its size and pixels (through shared memory where the server
// offers it), and typing and pointing with the XTest extension, all from
// outside the game's process.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <string>
#include <vector>

namespace latency {

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class XDisplay {
  public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return display_ != nullptr; }
    Display* raw() const { return display_; }
    // The size of the screen.
    int screen_width() const;
    int screen_height() const;

    // The viewable top-level window with this title, 0 when there is none.
    Window find(const std::string& title) const;
    // The window's size; false when it is gone.
    bool size(Window window, int& w, int& h) const;

    // Input as a user's devices give it.
    void key(const char* keysym_name, bool down) const;
    void move_pointer(Window window, int x, int y) const;
    void focus(Window window) const;
    void resize(Window window, int w, int h) const;
    // Waits until the server has handled every request sent so far.
    void sync() const;

  private:
    Display* display_ = nullptr;
};

// A rectangle of a window's pixels, read again at every grab.
class Grabber {
  public:
    Grabber(const XDisplay& display, Window window, const Box& box);
    ~Grabber();
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // Reads the rectangle into `out` (32-bit pixels, row by row); false when
    // the window cannot be read (gone, or the box outside it).
    bool grab(std::vector<std::uint32_t>& out);
    bool shared() const { return shm_ok_; }

  private:
    Display* display_;
    Window window_;
    Box box_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool shm_ok_ = false;
};

}  // namespace latency
