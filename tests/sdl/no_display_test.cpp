// The window host where no window can be opened, through the real
// executable: no display at all, or a Wayland socket where no compositor
// answers (silent, or talking another protocol). Each ends as a PC without a
// graphics adapter does, with the game's own error and status 2, and one
// line on standard error saying why; none hangs or crashes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

// A Unix socket listening at `path`; when `talks`, a thread takes the one
// connection and answers in another protocol.
class Listener {
  public:
    Listener(const std::string& path, bool talks) : path_(path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd_, 4), 0);
        if (!talks) return;
        talker_ = std::thread([this] {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            const char reply[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
            char request[64];
            if (read(client, request, sizeof request) > 0 &&
                write(client, reply, sizeof reply) < 0) {
            }
            close(client);
        });
    }
    ~Listener() {
        shutdown(fd_, SHUT_RDWR);
        if (talker_.joinable()) talker_.join();
        close(fd_);
        unlink(path_.c_str());
    }

  private:
    std::string path_;
    int fd_ = -1;
    std::thread talker_;
};

TEST(NoDisplay, EndsAsWithoutAnAdapterAndSaysWhy) {
    const testing::Run none =
        testing::run_korvane_as_is({"--host=headless", "--adapter=none", "--frozen-time"});
    ASSERT_EQ(none.status, 2);

    const std::string runtime =
        ::testing::TempDir() + "korvane-runtime-" + std::to_string(getpid());
    std::filesystem::create_directories(runtime);
    struct Case {
        const char* what;
        const char* wayland;  // WAYLAND_DISPLAY, or null for none
        bool listening;
        bool talks;
        const char* why;
    };
    const Case cases[] = {
        {"no display at all", nullptr, false, false, ""},
        {"a silent socket", "wayland-silent", true, false, "; no Wayland compositor answers at "},
        {"a socket of another protocol", "wayland-http", true, true,
         "; no Wayland compositor answers at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string socket = c.wayland ? runtime + "/" + c.wayland : "";
        std::unique_ptr<Listener> listener;
        if (c.listening) listener = std::make_unique<Listener>(socket, c.talks);
        const testing::Run run = testing::run_korvane_as_is({}, [&] {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_SOCKET");
            unsetenv("SDL_VIDEODRIVER");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            if (c.wayland) {
                setenv("WAYLAND_DISPLAY", c.wayland, 1);
            } else {
                unsetenv("WAYLAND_DISPLAY");
            }
        });
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, none.out);
        // One line, and it says why.
        EXPECT_EQ(run.err.rfind("korvane: no display could be opened: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(std::string(c.why) + socket), std::string::npos) << run.err;
    }
    std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace korvane
