// Which recordings this program replays exactly: those of its own version,
// and of the earlier ones whose play it has kept unchanged. A recording's
// version line says which program made it; one without (the format before
// the line came) is of 0.93, whose play this version keeps.
#pragma once

#include <string_view>

namespace korvane::app {

bool plays_as_this_version(std::string_view version);

}  // namespace korvane::app
