// The page's one host's row: its name, the wrappers it takes and its own
// options, all but how the host is made, which only the page's build can
// do (its main gives it). Declared here so that the executable's build, and
// its tests, see the page's row as well.
#pragma once

#include "host_table.h"

namespace korvane::app {

HostRow page_host_row(MadeHost (*make)(Run& run));

}  // namespace korvane::app
