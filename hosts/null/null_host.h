// The null host: nothing shown, nothing sounded, no input. The smallest
// host there is, and the one a new host is copied from: implement
// host::Host (a host on a virtual clock derives from host::VirtualHost, one
// in real time from host::LiveHost), give it a factory, and give it a row
// in app/host_table.cpp.
#pragma once

#include <memory>

#include "host/host.h"

namespace korvane::null {

// The clock moves only as the PC waits; the run ends (status 0) the first
// time the game looks for input and finds none.
std::unique_ptr<host::Host> make_null_host();

}  // namespace korvane::null
