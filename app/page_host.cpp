// The page's host's row.
#include "page_host.h"

#include "options.h"

namespace korvane::app {
namespace {

const OptionRow* const web_options[] = {&mute_option, &epoch_option, &frozen_time_option,
                                        &mouse_mapping_option, &contrast_option};

}  // namespace

HostRow page_host_row(MadeHost (*make)(Run& run)) {
    // The text page is on the canvas; nothing goes to the console.
    return {.name = "web",
            .wrappers = wraps::record,
            .options = web_options,
            .make = make,
            .echo = false};
}

}  // namespace korvane::app
