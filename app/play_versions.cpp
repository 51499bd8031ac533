// The versions whose play this one keeps.
#include "play_versions.h"

#include "control/startup.h"

namespace korvane::app {

bool plays_as_this_version(std::string_view version) {
    // Every version so far plays as 0.93 did; one that changes the play
    // takes the earlier versions off this list.
    constexpr std::string_view same_play[] = {"0.93"};
    if (version == korvane::version) return true;
    for (std::string_view v : same_play) {
        if (version == v) return true;
    }
    return false;
}

}  // namespace korvane::app
