// Reading trace lines back: the time, the event, and quoted texts.
#pragma once

#include <string>
#include <string_view>

namespace korvane::testing {

// "1250 print \".\"" -> "print \".\"".
std::string without_time(std::string_view line);

// The text of a C-escaped quoted string as the trace writes it
// ("\"a\\nb\"" -> "a\nb"); the quotes are optional.
std::string unquote(std::string_view quoted);

}  // namespace korvane::testing
