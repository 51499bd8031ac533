// A host that hands every call on to another host: the base of the hosts
// that wrap another one (recording, tracing, keeping the display open) and
// change only some of its answers.
#pragma once

#include <concepts>

#include "host/host.h"

namespace korvane::host {

class Forwarding : public Host {
  public:
    // Around `inner`, any host. A wrapper given is wrapped, never copied: a
    // copy would forward past it, to what it wraps.
    template <std::derived_from<Host> Inner>
    explicit Forwarding(Inner& inner) : inner_(inner) {}
    Forwarding(const Forwarding&) = delete;
    Forwarding& operator=(const Forwarding&) = delete;

    bool open_display() override { return inner_.open_display(); }
    void close_display() override { inner_.close_display(); }
    void present(const Screen& screen) override { inner_.present(screen); }
    bool poll(InputEvent& event) override { return inner_.poll(event); }
    void key_taken() override { inner_.key_taken(); }
    void keys_waiting(int count) override { inner_.keys_waiting(count); }
    void wait(int ms) override { inner_.wait(ms); }
    void idle() override { inner_.idle(); }
    void tone_on(int hz) override { inner_.tone_on(hz); }
    void tone_off() override { inner_.tone_off(); }
    void show_pointer(bool shown) override { inner_.show_pointer(shown); }
    std::uint64_t millis() override { return inner_.millis(); }
    std::int64_t seconds() override { return inner_.seconds(); }
    void trace(std::string_view event) override { inner_.trace(event); }

  protected:
    Host& inner() { return inner_; }

  private:
    Host& inner_;
};

}  // namespace korvane::host
