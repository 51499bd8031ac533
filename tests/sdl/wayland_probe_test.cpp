// The round trip that tells a Wayland compositor from any other socket: a
// pretend compositor on a socket of its own, answering well, badly or not
// at all.
#include "sdl/wayland_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace korvane::sdl {
namespace {

// The time limit in these tests: plenty for a thread next door.
constexpr int limit_ms = 500;

std::vector<char> words(std::initializer_list<std::uint32_t> list) {
    std::vector<char> bytes;
    for (std::uint32_t word : list) {
        const char* b = reinterpret_cast<const char*>(&word);
        bytes.insert(bytes.end(), b, b + sizeof word);
    }
    return bytes;
}

// A message: object, opcode, then the argument words.
std::vector<char> message(std::uint32_t object, std::uint32_t opcode,
                          std::initializer_list<std::uint32_t> args) {
    std::vector<char> out =
        words({object, static_cast<std::uint32_t>(8 + 4 * args.size()) << 16 | opcode});
    const std::vector<char> rest = words(args);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// A socket that listens at a path of its own. Unless silent (never taking
// the connection), a thread takes the one connection, reads the client's
// request and sends each of `answers` in turn; then it keeps the line open
// until the client goes, or hangs up.
class PretendCompositor {
  public:
    enum class Mode { silent, answer, hang_up };

    PretendCompositor(Mode mode, std::vector<std::vector<char>> answers = {})
        : path_(::testing::TempDir() + "korvane-wayland-" + std::to_string(getpid())) {
        unlink(path_.c_str());
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_, 4), 0);
        if (mode == Mode::silent) return;  // connections wait in the backlog, unanswered
        server_ = std::thread([this, mode, answers] {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char request[24];
            std::size_t got = 0;
            while (got < sizeof request) {
                const ssize_t n = read(client, request + got, sizeof request - got);
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            for (const std::vector<char>& answer : answers) {
                if (write(client, answer.data(), answer.size()) < 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            char rest;
            while (mode == Mode::answer && read(client, &rest, 1) > 0) {
            }
            close(client);
        });
    }
    ~PretendCompositor() {
        shutdown(listener_, SHUT_RDWR);
        if (server_.joinable()) server_.join();
        close(listener_);
        unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int listener_ = -1;
    std::thread server_;
};

using Mode = PretendCompositor::Mode;

// wl_registry.global(name 1, "wl_compositor", version 4): the string is its
// length with the NUL, then the bytes padded to a word.
std::vector<char> a_global() {
    std::vector<char> out = words({2, 36u << 16 | 0, 1, 14});
    const char name[16] = "wl_compositor";
    out.insert(out.end(), name, name + 16);
    const std::vector<char> version = words({4});
    out.insert(out.end(), version.begin(), version.end());
    return out;
}

TEST(WaylandAnswers, OnlyACompositorsRoundTripCounts) {
    const std::vector<char> done = message(3, 0, {42});
    struct Case {
        const char* what;
        Mode mode;
        std::vector<std::vector<char>> answers;
        bool answers_ok;
    };
    std::vector<char> split = a_global();
    split.insert(split.end(), done.begin(), done.end());
    const std::vector<char> first(split.begin(), split.begin() + 10);
    const std::vector<char> rest(split.begin() + 10, split.end());
    const std::vector<Case> cases = {
        {"the registry's globals, then the callback", Mode::answer, {a_global(), done}, true},
        {"the same in pieces", Mode::answer, {first, rest}, true},
        {"never taken", Mode::silent, {}, false},
        {"taken and never answered", Mode::answer, {}, false},
        {"the line closed at once", Mode::hang_up, {}, false},
        {"the line closed before the callback", Mode::hang_up, {a_global()}, false},
        {"another protocol's words",
         Mode::answer,
         {{'H', 'T', 'T', 'P', '/', '1', '.', '1', ' ', '4', '0', '0'}},
         false},
        {"a message of no size", Mode::answer, {words({3, 0})}, false},
        {"a message for an object never made", Mode::answer, {message(9, 0, {})}, false},
        {"the display's error", Mode::answer, {message(1, 0, {1, 0, 0})}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PretendCompositor compositor(c.mode, c.answers);
        EXPECT_EQ(wayland_answers(compositor.path(), limit_ms), c.answers_ok);
    }
    EXPECT_FALSE(wayland_answers(::testing::TempDir() + "korvane-no-such-socket", limit_ms));
    EXPECT_FALSE(wayland_answers(std::string(200, 'x'), limit_ms));  // too long for a socket
}

}  // namespace
}  // namespace korvane::sdl
