// Where the terminal host is not built (Windows): no row for it, and a
// window that cannot be opened is not replaced by a terminal.
#include "terminal_row.h"

namespace korvane::app {

std::span<const HostRow> terminal_rows() {
    return {};
}

std::string_view terminal_instead(Options&) {
    return {};
}

std::string_view terminal_absence() {
    return "\nThe terminal host (--host=term) is not part of the Windows program.\n";
}

}  // namespace korvane::app
