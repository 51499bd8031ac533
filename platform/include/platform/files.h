// The files of a run as the system keeps them: opened to be read, and
// written whole or not at all. One implementation for POSIX systems
// (platform/posix), one for Windows (platform/windows); the build takes the
// one of the system it builds for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace korvane::platform {

// Opens `path` to be read (as bytes, never handed to a child process); a
// descriptor for read() and close(), or -1 with errno set.
int open_to_read(const std::string& path);

// Opens `path` to be read as open_to_read does, without waiting for a
// writer (a FIFO put in a file's place) and never as the program's
// controlling terminal; -1 with errno set. The descriptor is non-blocking.
int open_to_read_at_once(const std::string& path);

// Writes a file through `write` (which writes to the open stream, and says
// whether it could), so that a write that fails (a full disk) leaves an
// older file of that name as it was and no new one: a regular file is
// written under a temporary name in its own directory and renamed into
// place once whole, keeping the older file's permissions. A device or a
// pipe is written as it is. False, with errno set, when that fails.
bool write_whole_file(const std::string& path, const std::function<bool(std::FILE*)>& write);

// Errno for why `path` could not be opened to write, or 0. Nothing is
// written and nothing is left behind: a file made to tell is removed, and a
// pipe or a device is not opened at all (a pipe's reader would see its end,
// and a device may act on it).
int write_error(const std::string& path);

// What a name names, for telling whether two names are one file.
struct FileIdentity {
    bool regular = false;      // a regular file (not a directory, a device, a pipe)
    std::uint64_t device = 0;  // the file system's number and the file's in it
    std::uint64_t number = 0;
};

// The identity of the file at `path`; false with errno set when there is
// none (ENOENT) or it cannot be told.
bool identify(const std::string& path, FileIdentity& identity);

}  // namespace korvane::platform
