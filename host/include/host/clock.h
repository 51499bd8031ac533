// The monotonic clock of a host that runs in real time: microseconds since
// the host started. The native hosts read the system's steady clock; the
// page reads the browser's; tests set the time themselves.
#pragma once

#include <chrono>
#include <cstdint>

namespace korvane::host {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t now_us() = 0;
};

class SteadyClock final : public Clock {
  public:
    std::int64_t now_us() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace korvane::host
