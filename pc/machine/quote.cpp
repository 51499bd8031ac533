// C-style escaping for trace lines.
#include "machine/quote.h"

#include "host/escape.h"

namespace korvane::pc {

std::string quoted(std::string_view text) {
    return '"' + host::escaped(text, '"') + '"';
}

}  // namespace korvane::pc
