// What the executable and the page do alike: say what went wrong, set the
// PC up as the options ask, name the recording's maker, and run the game.
#pragma once

#include <string>

#include "host/host.h"
#include "host/status.h"
#include "machine/machine.h"
#include "options.h"
#include "record/recorder.h"

namespace korvane::app {

// One line on standard error. The message may hold text from outside (a
// script line, a file name, an option), shown escaped.
void say(const std::string& message);
// That line as say() writes it, without its line end.
std::string said(const std::string& message);

// Says `what`; the usage status.
int usage_error(const std::string& what);

// The PC the options and the chosen host ask for.
pc::MachineConfig machine_config(const Options& o);

// The settings a recording of this run starts with.
recording::RecordingSettings recording_settings(const Options& o);

// Powers the PC on over `host` and runs the game to its end; its status.
// The PC stays on (the page keeps its last picture).
int run_game(host::Host& host, const Options& o);

}  // namespace korvane::app
