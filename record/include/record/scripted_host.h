// A host that plays a script on a virtual clock (the headless host is one):
// what a replay shown on another host needs to know of it besides the host
// interface, that is which scripted event comes next and when it is now.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "record/script.h"

namespace korvane::recording {

class ScriptedHost : public host::Host {
  public:
    // The virtual clock, in milliseconds.
    virtual std::uint64_t now() const = 0;
    // The next scripted event (input or shot), null when none is left.
    virtual const ScriptEvent* upcoming() const = 0;
};

}  // namespace korvane::recording
