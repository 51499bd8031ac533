// The kept games' folder and files on a POSIX system: the XDG state
// directory, modes 0700 and 0600, flock(2).
#include "platform/kept_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace korvane::platform {

// Finds the state folder and settings file from the environment, makes the folder, and opens,
// locks, extends and cuts the files in it by direct system calls. The descriptors from
// open_kept_file and create_kept_file are what lock and append work on, and closing them is left
// to the caller; cut_file goes by path instead. No state is kept here between calls.
const char path_separator = '/';
const char* const no_state_directory =
    "no state directory (neither XDG_STATE_HOME nor HOME is set)";

std::string state_directory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative value is passed over as if unset, as the XDG rules ask, so "state" falls through
    // to HOME.
    if (state && state[0] == '/') return std::string(state) + "/korvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/state/korvane";
    return {};
}

namespace {

// What a file that is no kept game is, for the player.
std::string no_game(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    return "not the user's";
}

}  // namespace

std::string config_file() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    if (config && config[0] == '/') {
        dir = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::string(home) + "/.config";
    } else {
        return {};
    }
    return dir + "/korvane/korvane.conf";
}

bool make_private_directory(const std::string& dir, std::string& error) {
    auto failed = [&](const std::string& what, int error_number) {
        error = what + ": " + std::strerror(error_number);
        return false;
    };
    // The search starts at 1 to step over the root slash: "/home/u/g" makes "/home", then
    // "/home/u", then the whole name once find gives npos. A part already there is no failure; the
    // checks below judge the last one.
    for (std::size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string part = dir.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return failed(part, errno);
        if (end == std::string::npos) break;
    }
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return failed(dir, errno);
    if (!S_ISDIR(st.st_mode)) return failed(dir, ENOTDIR);
    // Another's directory could hold anything, and the user's own is kept
    // from other eyes.
    if (st.st_uid != geteuid()) {
        error = dir + ": not the user's (its owner is " + std::to_string(st.st_uid) + ")";
        return false;
    }
    // Any group or other bit counts: 0755 & 077 is 055, so the mode is cut to 0700, while a
    // directory at 0700 is left alone.
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return failed(dir, errno);
    return true;
}

int open_kept_file(const std::string& path, Opening how, std::string& why) {
    why.clear();
    const int flags = how == Opening::read ? O_RDONLY : O_RDWR;
    // O_NOFOLLOW makes a link as the last part fail with ELOOP, and O_NONBLOCK lets a pipe without
    // a writer open at once, to be turned away below.
    const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        if (errno == ELOOP && lstat(path.c_str(), &st) == 0) {
            why = no_game(st);
        } else if (errno != ENOENT) {
            why = std::strerror(errno);
        }
        return -1;
    }
    // Asked of the descriptor, not the path, so what is checked is what was opened even if the
    // name changes hands meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        why = no_game(st);
        close(fd);
        return -1;
    }
    // Reads and writes may wait from here on: it is a file.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int create_kept_file(const std::string& path) {
    return open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool lock(int fd, bool exclusive) {
    // flock ties the lock to one opening of the file, so a second opening conflicts even within
    // the same process.
    return flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

bool append(int fd, const std::string& text) {
    return lseek(fd, 0, SEEK_END) >= 0 &&
           write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool cut_file(const std::string& path, long long size) {
    return truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

std::tm utc_calendar(std::time_t when) {
    std::tm t{};
    gmtime_r(&when, &t);
    return t;
}

std::tm local_calendar(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    return t;
}

std::time_t utc_time(std::tm calendar) {
    return timegm(&calendar);
}

}  // namespace korvane::platform
