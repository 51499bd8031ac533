// The null host's answers: a display that takes every picture and shows
// none, a clock that moves by the waits, and the end at the first wait for
// input.
#include "null_host.h"

#include "host/status.h"

namespace korvane::null {
namespace {

class NullHost final : public host::Host {
  public:
    bool open_display() override { return true; }
    void close_display() override {}
    void present(const host::Screen&) override {}
    bool poll(host::InputEvent& event) override {
        if (!waiting_) return false;
        event = host::InputEvent::end_of_run(host::quit_status);
        return true;
    }
    void wait(int ms) override {
        if (ms < 0) {
            waiting_ = true;
        } else {
            now_ += static_cast<unsigned>(ms);
        }
    }
    void idle() override { waiting_ = true; }
    void tone_on(int) override {}
    void tone_off() override {}
    void show_pointer(bool) override {}
    std::uint64_t millis() override { return now_; }
    std::int64_t seconds() override { return 0; }

  private:
    std::uint64_t now_ = 0;
    bool waiting_ = false;  // the game looked for input: nothing will come
};

}  // namespace

std::unique_ptr<host::Host> make_null_host() {
    return std::make_unique<NullHost>();
}

}  // namespace korvane::null
