// Text from outside (script lines, file names, option values) made safe to
// show: in a message on the terminal or in a trace line, every byte that is
// not printable ASCII is written as an escape, so that no control character
// reaches the terminal and no NUL byte cuts the text short.
#pragma once

#include <string>
#include <string_view>

namespace korvane::host {

// "\n", "\t" and "\\" escaped as in C, `quote` (when given) as "\" + quote,
// every other byte outside printable ASCII as \xHH.
std::string escaped(std::string_view text, char quote = '\0');

}  // namespace korvane::host
