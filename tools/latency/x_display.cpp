// X11, MIT-SHM and XTest calls of the latency probe.
#include "tools/latency/x_display.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace latency {

namespace {

// The game's windows come and go while the probe looks at them (a request
// about a window that has just gone fails): such errors are expected and
// the failed request's reply says so, so none of them ends the probe.
int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
    // Xlib's default handler exits the process on a failed request. The handler belongs to the
    // process, not to this connection.
    if (display_) XSetErrorHandler(ignore_error);
}

XDisplay::~XDisplay() {
    if (display_) XCloseDisplay(display_);
}

int XDisplay::screen_width() const {
    return DisplayWidth(display_, DefaultScreen(display_));
}

int XDisplay::screen_height() const {
    return DisplayHeight(display_, DefaultScreen(display_));
}

// Looks only at the root's direct children, so a window that a window manager has put inside a
// frame is not found. Children are listed from the bottom of the stack up, so of several matches
// the lowest wins.
Window XDisplay::find(const std::string& title) const {
    Window root = DefaultRootWindow(display_);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) && name) {
            XWindowAttributes attributes;
            if (title == name && XGetWindowAttributes(display_, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

bool XDisplay::size(Window window, int& w, int& h) const {
    XWindowAttributes attributes;
    // On failure w and h keep the caller's values.
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    w = attributes.width;
    h = attributes.height;
    return true;
}

void XDisplay::key(const char* keysym_name, bool down) const {
    // The server takes keycodes, not symbols. No modifier is pressed here, so a caller that wants
    // a shifted symbol must send Shift itself.
    KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym_name));
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    // Sends the event without waiting for the server to handle it; sync() does the waiting.
    XFlush(display_);
}

void XDisplay::move_pointer(Window window, int x, int y) const {
    int root_x = 0;
    int root_y = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates: with the window's origin at (100, 50) on the
    // screen, the point (10, 20) becomes (110, 70).
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y,
                          &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), root_x, root_y, CurrentTime);
    XSync(display_, False);
}

void XDisplay::focus(Window window) const {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void XDisplay::resize(Window window, int w, int h) const {
    // At the origin, a window no larger than the screen lies wholly on it, as reading its pixels
    // directly requires.
    XMoveResizeWindow(display_, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSync(display_, False);
}

void XDisplay::sync() const {
    XSync(display_, False);
}

namespace {

// A failed shared-memory attach (a server on another machine) is noted.
bool attach_failed = false;
int note_error(Display*, XErrorEvent*) {
    attach_failed = true;
    return 0;
}

}  // namespace

// Each early return leaves shm_ok_ false, and grab() then fetches its pixels over the connection.
// The display is borrowed, so the XDisplay must outlive the Grabber.
Grabber::Grabber(const XDisplay& display, Window window, const Box& box)
    : display_(display.raw()), window_(window), box_(box) {
    int screen = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen);
    auto depth = static_cast<unsigned>(DefaultDepth(display_, screen));
    if (!XShmQueryExtension(display_)) return;
    // Created without pixel memory: the image first supplies bytes_per_line, from which the
    // segment's size follows.
    image_ = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &shm_,
                             static_cast<unsigned>(box.w), static_cast<unsigned>(box.h));
    if (!image_) return;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * image_->height,
                        IPC_CREAT | 0600);
    if (shm_.shmid < 0) return;
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    attach_failed = false;
    auto previous = XSetErrorHandler(note_error);
    XShmAttach(display_, &shm_);
    // Errors arrive asynchronously, so the round trip makes a failed attach reach note_error
    // before the previous handler returns. It also lets the server attach before the segment is
    // marked for removal.
    XSync(display_, False);
    XSetErrorHandler(previous);
    // Marked for removal now, so that it goes away with the probe whatever happens.
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    shm_ok_ = !attach_failed;
}

Grabber::~Grabber() {
    if (shm_ok_) XShmDetach(display_, &shm_);
    if (shm_.shmaddr && shm_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm_.shmaddr);
    if (image_) {
        // The pixels lived in the segment just detached, so the image must not keep a pointer to
        // them.
        image_->data = nullptr;
        XDestroyImage(image_);
    }
}

bool Grabber::grab(std::vector<std::uint32_t>& out) {
    out.resize(static_cast<size_t>(box_.w) * static_cast<size_t>(box_.h));
    XImage* image = nullptr;
    if (shm_ok_) {
        // The server writes straight into the segment; the width and height come from image_.
        if (!XShmGetImage(display_, window_, image_, box_.x, box_.y, AllPlanes)) return false;
        image = image_;
    } else {
        image = XGetImage(display_, window_, box_.x, box_.y, static_cast<unsigned>(box_.w),
                          static_cast<unsigned>(box_.h), AllPlanes, ZPixmap);
        if (!image) return false;
    }
    const auto width = static_cast<size_t>(box_.w);
    for (int y = 0; y < box_.h; ++y) {
        std::uint32_t* row = out.data() + static_cast<size_t>(y) * width;
        if (image->bits_per_pixel == 32) {
            // Copied row by row because bytes_per_line may include padding beyond the box's width.
            std::memcpy(row, image->data + static_cast<long>(y) * image->bytes_per_line,
                        width * sizeof(std::uint32_t));
            // The top byte is cleared so that unused bits cannot make equal colours differ.
            for (size_t x = 0; x < width; ++x) row[x] &= 0xffffffu;
        } else {
            for (int x = 0; x < box_.w; ++x) {
                // XGetPixel copes with the other pixel sizes, at the cost of a call per pixel; the
                // value stays in the server's own format.
                row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu;
            }
        }
    }
    // XGetImage allocates a new image at each call, while image_ is kept for the next grab.
    if (image != image_) XDestroyImage(image);
    return true;
}

}  // namespace latency
