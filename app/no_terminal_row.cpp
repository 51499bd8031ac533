// Where the hosts in a terminal are not built (Windows): no rows for them,
// and a window that cannot be opened is not replaced by a terminal.
#include "terminal_row.h"

namespace korvane::app {

std::span<const HostRow> terminal_rows() {
    return {};
}

std::string_view terminal_instead(Options&) {
    return {};
}

std::string_view terminal_absence() {
    return "\nThe hosts in a terminal (--host=term, --host=text) are not part of the Windows "
           "program.\n";
}

}  // namespace korvane::app
