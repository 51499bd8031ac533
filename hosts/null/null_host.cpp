// The null host: what it adds to a virtual clock's host is its input,
// which is none: the run ends the first time the game waits for input.
#include "null_host.h"

#include "host/status.h"
#include "host/virtual_host.h"

namespace korvane::null {
namespace {

class NullHost final : public host::VirtualHost {
  public:
    // The calendar stays at 0.
    NullHost() : VirtualHost({.epoch = 0, .settings = {}, .frozen = true}) {}

    bool poll(host::InputEvent& event) override {
        if (!waiting_) return false;
        event = host::InputEvent::end_of_run(host::quit_status);
        return true;
    }
    void idle() override { waiting_ = true; }

  private:
    void waiting_for_input() override { waiting_ = true; }

    bool waiting_ = false;  // the game looked for input: nothing will come
};

}  // namespace

std::unique_ptr<host::Host> make_null_host() {
    return std::make_unique<NullHost>();
}

}  // namespace korvane::null
