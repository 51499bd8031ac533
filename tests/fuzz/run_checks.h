// What every fuzzed run must satisfy: an exit status of 0 (quit key, closed
// window), 1 (a finished game) or 124 (the script ran out); nothing at all on
// standard error, so no sanitizer report either; a trace that ends with the
// exit; and shown scores that are each 0..88 and, once both fields of a
// recount are drawn, add up to no more than the 88 cells.
#pragma once

#include <string>
#include <vector>

#include "tests/fuzz/headless_run.h"

namespace korvane::fuzz {

// Where an adapter's board shows the two scores: the centre and text size
// of the human's field (drawn first) and of the computer's.
struct ScoreFields {
    int left_x, left_y, right_x, right_y, size;
};
ScoreFields score_fields(const std::string& adapter);

// The problems found in one run; empty when the run is sound.
std::vector<std::string> check_run(const Outcome& run, const std::string& adapter);

// Whether the run's scores ever changed from the opening 2 and 2: a circle
// was placed (for the summary of how much play the streams reached).
bool scores_changed(const Outcome& run, const std::string& adapter);

}  // namespace korvane::fuzz
