// Taking and giving back the terminal, and its signals.
#include "host/terminal.h"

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
#include <string_view>

namespace korvane::host {

namespace {

constexpr char enter_sequence[] =
    "\x1b[?1049h"             // the alternate screen
    "\x1b[?25l"               // no cursor
    "\x1b[?7l"                // no autowrap
    "\x1b[?1000h\x1b[?1003h"  // mouse buttons and every motion
    "\x1b[?1006h"             // reported as SGR
    "\x1b[0m\x1b[2J";
constexpr char leave_sequence[] =
    "\x1b\\"  // ends a picture's sequence that a signal cut short
    "\x1b[0m"
    "\x1b[?1006l\x1b[?1003l\x1b[?1000l"
    "\x1b[?7h"
    "\x1b[?25h"
    "\x1b[?1049l";

// What the signal handlers need, in plain static storage.
volatile sig_atomic_t wanted = 0;  // the game holds the terminal (between enter and leave)
volatile sig_atomic_t taken = 0;   // and it is in the game's modes now
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t drawing = 1;  // the screen's modes are set, not lines alone
termios saved{};
int wake_pipe[2] = {-1, -1};
// Standard error, when it is the terminal too, is kept in a file while the
// game has the terminal (it would be drawn over, or land in the picture)
// and written out when the terminal is given back.
int real_stderr = -1;
int kept_stderr = -1;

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

bool in_foreground() {
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// The terminal's modes set with SIGTTOU held off: a process in the
// background may then set them too, instead of being stopped.
void set_modes(const termios& modes) {
    sigset_t ttou, was;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &was);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &modes);
    sigprocmask(SIG_SETMASK, &was, nullptr);
}

// What was kept of standard error, written to it and forgotten.
void release_stderr() {
    if (kept_stderr < 0) return;
    dup2(real_stderr, STDERR_FILENO);
    if (lseek(kept_stderr, 0, SEEK_SET) != 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(kept_stderr, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        write_all(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    }
    [[maybe_unused]] int emptied = ftruncate(kept_stderr, 0);
    lseek(kept_stderr, 0, SEEK_SET);
}

// Async-signal-safe: only write(), tcsetattr() and descriptor calls.
void give_back(std::string_view page = {}) {
    if (taken) {
        taken = 0;
        if (drawing) write_all(STDOUT_FILENO, leave_sequence, sizeof leave_sequence - 1);
        set_modes(saved);
    }
    write_all(STDOUT_FILENO, page.data(), page.size());
    release_stderr();
}

void take() {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    set_modes(raw);
    if (drawing) write_all(STDOUT_FILENO, enter_sequence, sizeof enter_sequence - 1);
    if (kept_stderr >= 0) dup2(kept_stderr, STDERR_FILENO);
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
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered once the handler returns, ending the program
}

// The signals that stop the program: the terminal is the shell's meanwhile.
constexpr int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

void on_stop(int sig) {
    const int errno_was = errno;
    give_back();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    errno = errno_was;
}

// However the program was stopped (SIGSTOP too, which nobody can catch, and
// after which a shell puts its own modes back), it takes the terminal again
// when continued in the foreground, and everything is drawn anew.
void on_continue(int);

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask);  // one handler at a time
    action.sa_flags = flags;
    sigaction(sig, &action, nullptr);
}

// Installs `handler` unless the signal is ignored (as nohup and a shell's
// background jobs have some): that is kept.
void install_unless_ignored(int sig, void (*handler)(int), int flags) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) return;
    install(sig, handler, flags);
}

void on_continue(int) {
    const int errno_was = errno;
    for (int sig : stop_signals) install_unless_ignored(sig, on_stop, 0);
    if (wanted && in_foreground()) {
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

// Keeps standard error while the game has the terminal, when it is the terminal.
void keep_stderr() {
    if (kept_stderr >= 0 || !isatty(STDERR_FILENO)) return;
    char name[] = "/tmp/korvane-stderr-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return;
    unlink(name);
    real_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (real_stderr < 0) {
        ::close(fd);
        return;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    kept_stderr = fd;
}

}  // namespace

bool standard_streams_are_terminals() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

Terminal::~Terminal() {
    leave();
}

bool Terminal::enter(TerminalUse use) {
    if (wanted) return true;
    if (!standard_streams_are_terminals() || tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    if (wake_pipe[0] < 0 && pipe(wake_pipe) == 0) {
        for (int fd : wake_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    static bool installed = false;
    if (!installed) {
        installed = true;
        // Every signal that would end the program by default. (A write to
        // a pipe whose reader is gone, or past the file size limit, raises
        // none: the program ignores those signals for every host.)
        for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                        SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR})
            install_unless_ignored(sig, on_ending_signal, 0);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP})
            install(sig, on_ending_signal, SA_RESETHAND);
        for (int sig : stop_signals) install_unless_ignored(sig, on_stop, 0);
        install(SIGCONT, on_continue, SA_RESTART);
        install(SIGWINCH, on_resize, SA_RESTART);
        std::atexit(at_exit);
        previous_terminate = std::set_terminate(on_terminate);
    }
    // Lines leave standard error where it is: between them it harms nothing.
    drawing = use == TerminalUse::screen ? 1 : 0;
    if (drawing) keep_stderr();
    wanted = 1;
    take();
    return true;
}

void Terminal::leave(std::string_view page) {
    if (!wanted) return;
    wanted = 0;
    give_back(page);
}

bool Terminal::entered() const {
    return wanted != 0;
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
    if (n <= 0) return false;
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (::read(wake_pipe[0], drain, sizeof drain) > 0) {
        }
    }
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) ended_ = true;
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
    if (resumed == 1) {
        resumed = 0;
        return true;
    }
    // A stop signal that was not acted on (a process group without a shell
    // to resume it is not stopped by one): the game goes on, and so does
    // its hold on the terminal.
    if (wanted && !taken && in_foreground()) {
        take();
        return true;
    }
    return false;
}

}  // namespace korvane::host
