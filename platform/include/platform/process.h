// The program's process as each system has it: its standard streams, where
// its own file is, and modules (shared libraries) loaded while it runs.
#pragma once

#include <string>

namespace korvane::platform {

// Sets the process up before anything is opened: a standard stream that is
// closed is opened on the null device (or the next file opened would take
// its place and get the game's output); a write to a pipe whose reader has
// gone, or past the size a file may have, fails with its error instead of
// ending the program unannounced; the standard streams carry bytes as the
// program writes them.
void prepare_process();

// Whether standard output is a terminal (a console on Windows).
bool output_is_terminal();

// The directory of the running executable, ending in its separator; empty
// when it cannot be told.
std::string executable_directory();

// Whether there is a file at `path`.
bool file_exists(const std::string& path);

// Loads the module at `path` and keeps it loaded; null with `error` set
// when it cannot be.
void* load_module(const std::string& path, std::string& error);

// The function the loaded `module` exports as `name`; null when none.
void* module_function(void* module, const char* name);

}  // namespace korvane::platform
