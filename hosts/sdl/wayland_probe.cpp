// The Wayland round trip: wl_display.get_registry and wl_display.sync sent
// on a connection of our own, then messages read until the sync's callback
// is done. Wayland messages are 32-bit words in the machine's byte order: the
// object, then the size in bytes (high 16 bits) and the opcode (low 16).
#include "wayland_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvane::sdl {
namespace {

constexpr std::uint32_t display_object = 1;   // wl_display, there from the start
constexpr std::uint32_t registry_object = 2;  // the ids a client picks for its first objects
constexpr std::uint32_t callback_object = 3;
constexpr std::uint32_t sync_opcode = 0;          // wl_display.sync
constexpr std::uint32_t get_registry_opcode = 1;  // wl_display.get_registry
constexpr std::uint32_t error_opcode = 0;         // wl_display.error
constexpr std::uint32_t done_opcode = 0;          // wl_callback.done
constexpr std::size_t max_message = 4096;         // libwayland's largest
// The registry's globals come before the callback; a compositor has a few
// dozen. Anything that talks on past this is no compositor.
constexpr std::size_t max_answer = 1 << 16;

class Socket {
  public:
    Socket() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

using Clock = std::chrono::steady_clock;

// Waits for `events` on `fd` until `deadline`; false on time-out or error.
bool wait_for(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready > 0) return (p.revents & events) != 0;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool connect_to(int fd, const std::string& path, Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno != EINPROGRESS && errno != EAGAIN) return false;
    if (!wait_for(fd, POLLOUT, deadline)) return false;
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool send_all(int fd, const std::uint32_t* words, std::size_t count, Clock::time_point deadline) {
    const char* bytes = reinterpret_cast<const char*>(words);
    std::size_t left = count * sizeof *words;
    while (left > 0) {
        const ssize_t sent = send(fd, bytes, left, MSG_NOSIGNAL);
        if (sent > 0) {
            bytes += sent;
            left -= static_cast<std::size_t>(sent);
        } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!wait_for(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::uint32_t word_at(const std::vector<char>& bytes, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

}  // namespace

bool wayland_answers(const std::string& path, int timeout_ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    Socket socket;
    if (socket.fd() < 0 || !connect_to(socket.fd(), path, deadline)) return false;
    const std::uint32_t request[] = {
        display_object, 12u << 16 | get_registry_opcode, registry_object,
        display_object, 12u << 16 | sync_opcode,         callback_object,
    };
    if (!send_all(socket.fd(), request, std::size(request), deadline)) return false;

    std::vector<char> answer;
    std::size_t next = 0;  // where the next message starts
    for (;;) {
        // Every whole message so far: well-formed, and the callback's done
        // ends the round trip.
        while (answer.size() - next >= 8) {
            const std::uint32_t object = word_at(answer, next);
            const std::uint32_t size = word_at(answer, next + 4) >> 16;
            const std::uint32_t opcode = word_at(answer, next + 4) & 0xFFFF;
            if (object < display_object || object > callback_object) return false;
            if (size < 8 || size % 4 != 0 || size > max_message) return false;
            if (answer.size() - next < size) break;
            if (object == display_object && opcode == error_opcode) return false;
            if (object == callback_object && opcode == done_opcode) return true;
            next += size;
        }
        if (answer.size() >= max_answer || !wait_for(socket.fd(), POLLIN, deadline)) return false;
        char buffer[4096];
        const ssize_t got = recv(socket.fd(), buffer, sizeof buffer, 0);
        if (got == 0) return false;
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return false;
        }
        answer.insert(answer.end(), buffer, buffer + got);
    }
}

}  // namespace korvane::sdl
