// Where the program keeps what it keeps between runs: the folder of its
// games, made the user's alone, the files in it opened and locked while a
// game runs (the lock goes when the process ends, however it ends), and the
// player's settings file.
#pragma once

#include <ctime>
#include <string>

namespace korvane::platform {

// Between a folder's name and a name in it.
extern const char path_separator;

// The folder where the program keeps its games ("$XDG_STATE_HOME/korvane",
// or "$HOME/.local/state/korvane"; "%LOCALAPPDATA%\korvane" on Windows);
// empty when the environment names none.
std::string state_directory();

// The file of the player's settings ("$XDG_CONFIG_HOME/korvane/korvane.conf",
// or under "$HOME/.config"; "%APPDATA%\korvane\korvane.conf" on Windows);
// empty when the environment names no place for it.
std::string config_file();

// Why state_directory() is empty.
extern const char* const no_state_directory;

// Makes `dir` and any missing parents, each new one the user's alone; false
// (error set to "DIR: REASON") when it cannot be made, is no directory, or
// is there but not the user's. The user's own that others may open is made
// the user's alone.
bool make_private_directory(const std::string& dir, std::string& error);

enum class Opening {
    read,        // to look at
    read_write,  // to write
};

// A descriptor for the kept game at `path` (for read(), write(), lseek()
// and close()), opened neither through a link nor waiting for a writer,
// so that it may be renamed and removed while open, its writes (and those
// of a stream opened "a" on it) going to its end; -1 (`why` saying why,
// empty when it is gone) when it is no regular file of the user's.
int open_kept_file(const std::string& path, Opening how, std::string& why);

// Makes the new file `path` (never an existing one, nor through a link),
// the user's alone, open to read and write as open_kept_file's are; -1
// with errno set when it cannot be made.
int create_kept_file(const std::string& path);

// Locks the open file `fd` without waiting, shared or exclusive; false when
// another open file holds a lock that excludes it.
bool lock(int fd, bool exclusive);

// Writes `text` at the end of the open file `fd`; false with errno set
// (or 0 for a write cut short) when not all of it was written.
bool append(int fd, const std::string& text);

// Cuts the file at `path` to its first `size` bytes; false with errno set.
bool cut_file(const std::string& path, long long size);

// The calendar of `when` in UTC and in local time, and the time of a UTC
// calendar (-1 when it is none).
std::tm utc_calendar(std::time_t when);
std::tm local_calendar(std::time_t when);
std::time_t utc_time(std::tm calendar);

}  // namespace korvane::platform
