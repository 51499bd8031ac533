// Taking and giving back the terminal, and its signals.
#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace korvane::term {

namespace {

// Switches the terminal to unbuffered, unechoed input on the alternate screen, and puts it back on
// leave(), at exit, when a handled signal ends or stops the program, or on std::terminate. take()
// and give_back() do the two halves, and `taken` says which holds; this state is file-wide, shared
// by the signal handlers and Terminal's methods. The resize and continue handlers set a flag and
// write to a pipe that wait_input() polls beside standard input, after which take_resized() and
// take_resumed() collect the flags. enter() has to fill `saved` before take(), since both halves
// work from it.
constexpr char enter_sequence[] =
    "\x1b[?1049h"             // the alternate screen
    "\x1b[?25l"               // no cursor
    "\x1b[?7l"                // no autowrap
    "\x1b[?1000h\x1b[?1003h"  // mouse buttons and every motion
    "\x1b[?1006h"             // reported as SGR
    "\x1b[0m\x1b[2J";
constexpr char leave_sequence[] =
    "\x1b[0m"
    "\x1b[?1006l\x1b[?1003l\x1b[?1000l"
    "\x1b[?7h"
    "\x1b[?25h"
    "\x1b[?1049l";

// What the signal handlers need, in plain static storage.
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t resized = 0;
// 0 is nothing to report, -1 is stopped while the terminal was taken, 1 is taken again but not yet
// collected by take_resumed().
volatile sig_atomic_t resumed = 0;
termios saved{};
int wake_pipe[2] = {-1, -1};

void write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return;  // the terminal is gone
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: only write() and tcsetattr().
void give_back() {
    // Makes a second call harmless, as leave(), the exit hook and a signal may each come here.
    if (!taken) return;
    taken = 0;
    write_all(STDOUT_FILENO, leave_sequence, sizeof leave_sequence - 1);
    // The flush also drops unread input, so mouse reports still queued do not reach the shell as
    // typed text.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
}

void take() {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    // ISIG is not touched, so Ctrl+C and Ctrl+Z can still raise the signals handled below.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    // With both at 0 a read returns at once, giving 0 bytes when nothing is waiting.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    write_all(STDOUT_FILENO, enter_sequence, sizeof enter_sequence - 1);
    taken = 1;
}

void wake() {
    if (wake_pipe[1] >= 0) {
        char byte = 0;
        [[maybe_unused]] ssize_t n = ::write(wake_pipe[1], &byte, 1);
    }
}

void on_ending_signal(int sig) {
    give_back();
    // The signal is blocked while its handler runs, so the raise takes effect on return, and the
    // process ends with that signal as its status.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void on_stop(int) {
    const int errno_was = errno;
    const bool had = taken;
    give_back();
    // Set only if the terminal was held, so that SIGCONT does not take one already given back.
    if (had) resumed = -1;  // taken again at SIGCONT
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    errno = errno_was;
}

void on_continue(int) {
    const int errno_was = errno;
    std::signal(SIGTSTP, on_stop);
    if (resumed == -1) {
        take();
        resumed = 1;
        wake();
    }
    errno = errno_was;
}

void on_resize(int) {
    const int errno_was = errno;
    resized = 1;
    wake();
    errno = errno_was;
}

void at_exit() {
    give_back();
}

std::terminate_handler previous_terminate = nullptr;

void on_terminate() {
    give_back();
    if (previous_terminate) previous_terminate();
    std::abort();
}

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

}  // namespace

bool standard_streams_are_terminals() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

Terminal::~Terminal() {
    leave();
}

bool Terminal::enter() {
    // A second enter() must not reach tcgetattr(), which would overwrite `saved` with the changed
    // settings.
    if (taken) return true;
    if (!standard_streams_are_terminals() || tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    if (wake_pipe[0] < 0 && pipe(wake_pipe) == 0) {
        for (int fd : wake_pipe) {
            // Non-blocking at both ends: the drain loop in wait_input() stops when the pipe is
            // empty, and a handler cannot hang on a full one.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    static bool installed = false;
    if (!installed) {
        installed = true;
        for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) install(sig, on_ending_signal, 0);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            install(sig, on_ending_signal, SA_RESETHAND);
        install(SIGTSTP, on_stop, 0);
        install(SIGCONT, on_continue, SA_RESTART);
        install(SIGWINCH, on_resize, SA_RESTART);
        std::atexit(at_exit);
        previous_terminate = std::set_terminate(on_terminate);
    }
    take();
    return true;
}

void Terminal::leave() {
    give_back();
}

bool Terminal::entered() const {
    return taken != 0;
}

TermSize Terminal::size() const {
    TermSize size;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        size.columns = ws.ws_col;
        size.rows = ws.ws_row;
        if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
            size.cell_width = ws.ws_xpixel / ws.ws_col;
            size.cell_height = ws.ws_ypixel / ws.ws_row;
        }
    }
    return size;
}

void Terminal::write(std::string_view bytes) {
    write_all(STDOUT_FILENO, bytes.data(), bytes.size());
}

bool Terminal::wait_input(int timeout_ms) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    int n = ::poll(fds, wake_pipe[0] >= 0 ? 2 : 1, timeout_ms);
    // A signal that interrupts the poll gives -1 and counts as no input.
    if (n <= 0) return false;
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (::read(wake_pipe[0], drain, sizeof drain) > 0) {
        }
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) ended_ = true;
    // False when only the pipe woke the poll, so the caller gets control before its timeout and
    // can look at the flags.
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

long Terminal::read(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return 0;
        if (n < 0) ended_ = true;
        if (n == 0) {
            // Nothing read although the terminal says there is: its end.
            pollfd p{STDIN_FILENO, POLLIN, 0};
            // Zero bytes can mean no input or its end; only if poll still reports the stream ready
            // is it taken as ended.
            if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP))) ended_ = true;
        }
        return n < 0 ? 0 : static_cast<long>(n);
    }
}

bool Terminal::take_resized() {
    if (!resized) return false;
    resized = 0;
    return true;
}

bool Terminal::take_resumed() {
    if (resumed != 1) return false;
    resumed = 0;
    return true;
}

}  // namespace korvane::term
