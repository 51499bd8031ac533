// Text as it appears in trace lines: in double quotes, C-escaped.
#pragma once

#include <string>
#include <string_view>

namespace korvane::pc {

// "\n", "\t", "\"" and "\\" escaped as in C, every other byte outside
// printable ASCII as \xHH; the result in double quotes.
std::string quoted(std::string_view text);

}  // namespace korvane::pc
