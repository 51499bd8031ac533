// The window's X errors under a private Xvfb. A request about the window
// can still be on its way when the host destroys the window and shuts SDL's
// video down (SDL wakes its own wait with a message to the window, from a
// second connection, as each event comes in); its error then arrives after
// SDL has put back the handler it found. It must be no loss and must not
// end the program.
#include "sdl/display_loss.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Xlib's macros (None, Bool, ...) last, after every header they would upset.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace korvane::sdl {
namespace {

// An Xvfb of its own, on the display number it picks (-displayfd).
class PrivateXvfb {
  public:
    PrivateXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 3);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char number[16] = {};
        if (pid_ > 0 && poll(&ready, 1, 30000) == 1 && read(fds[0], number, 15) > 0) {
            display_ = ":" + std::string(number, std::strcspn(number, "\n"));
        }
        close(fds[0]);
    }
    ~PrivateXvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// An SDL window on the X server, watched as the host watches its window.
struct WatchedWindow {
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    Window id = 0;

    WatchedWindow() {
        catch_display_errors();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::_Exit(10);
        window = SDL_CreateWindow("KORVANE", 0, 0, 64, 48, 0);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!window || !SDL_GetWindowWMInfo(window, &info)) std::_Exit(11);
        display = info.info.x11.display;
        id = info.info.x11.window;
        watch_display(window);
    }
};

// Sends `window` an event from a connection of its own, left unanswered.
Display* send_unanswered(Window window) {
    Display* other = XOpenDisplay(nullptr);
    if (!other) std::_Exit(12);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(other, "KORVANE_TEST", False);
    event.xclient.format = 32;
    XSendEvent(other, window, False, NoEventMask, &event);
    XFlush(other);
    return other;
}

class DisplayLoss : public testing::Test {
  protected:
    void SetUp() override {
        if (xvfb_.display().empty()) GTEST_SKIP() << "Xvfb cannot be started here";
        setenv("DISPLAY", xvfb_.display().c_str(), 1);
    }
    PrivateXvfb xvfb_;
};

TEST_F(DisplayLoss, ErrorAboutTheClosedWindowAfterVideoShutDownIsNoLoss) {
    EXPECT_EXIT(
        {
            WatchedWindow watched;
            forget_window();
            SDL_DestroyWindow(watched.window);
            XSync(watched.display, False);
            // Sent once the window is gone; its error comes back only when
            // that connection next waits for the server, video shut by then.
            Display* other = send_unanswered(watched.id);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            XSync(other, False);
            XCloseDisplay(other);
            // Straight out: the system's libraries SDL loaded keep memory
            // a leak check at exit would blame on this test.
            std::_Exit(display_loss().empty() ? 0 : 13);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvane::sdl
