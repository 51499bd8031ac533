// The script a run takes, the headless host's --script or a --replay:
// loaded, its stated settings checked against the command line, and made
// into the headless host's input.
#pragma once

#include <string>

#include "headless/headless_host.h"
#include "options.h"
#include "record/reader.h"
#include "record/script.h"

namespace korvane::app {

// Reads the script at `path` (a file read as `what`, or a link to a
// recorded game, which is always a recording: record/link.h) into `read`
// and takes the settings its first lines state into `o`; false (with the
// message said) when it cannot be read, holds what it may not, or the
// command line says otherwise.
bool load_script_into(const std::string& path, recording::Reading what, Options& o,
                      recording::Recording& read);

// Takes the settings `script` states into `o`; false (with the message
// said, naming the script `name`) when they cannot be: the command line says
// otherwise, or the script is of a version whose play differs.
bool take_settings(const std::string& name, const recording::ScriptResult& script, Options& o);

// The headless host's options that play `script` with the options' calendar.
headless::HeadlessOptions scripted(recording::ScriptResult script, const Options& o);

}  // namespace korvane::app
