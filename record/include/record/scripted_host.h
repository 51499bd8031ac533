// A host that plays a script on a virtual clock (the headless host is one):
// what a replay shown on another host needs to know of it besides the host
// interface and the clock, that is which scripted event comes next.
#pragma once

#include "host/virtual_host.h"
#include "record/script.h"

namespace korvane::recording {

class ScriptedHost : public host::VirtualHost {
  public:
    // The next scripted event (input or shot), null when none is left.
    virtual const ScriptEvent* upcoming() const = 0;

  protected:
    using VirtualHost::VirtualHost;
};

}  // namespace korvane::recording
