// Replaying a kept game's journal or recording headless, in this process:
// reading it, and the summary of the run it replays to.
#pragma once

#include <string>

#include "game_summary.h"
#include "record/script.h"

namespace korvane::app {

// Reads the kept game at `path` as a journal (record/reader.h), opened as
// the state directory's files are; its text into `text`.
recording::ScriptResult read_recording(const std::string& path, std::string& text);

// The summary of the game `script` replays, played out headless at full
// speed (the run ends where the script does), writing no file.
GameSummary replayed_summary(const recording::ScriptResult& script);

}  // namespace korvane::app
