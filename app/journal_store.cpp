// The kept games' directory: naming, locking, listing and pruning.
#include "journal_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kept_files.h"

namespace korvane::app {
namespace {

// Keeps the directory of games, where a file's name and its lock carry the state: the suffix tells
// a journal from a recording, the stamp gives the age, and a held lock marks a game still running.
// JournalFile creates or takes over one journal and holds its lock through the open descriptor
// until keep renames it to a recording and prunes old ones. kept_games reads the same names back
// and tests the locks, and pruning works from its list.
constexpr const char* journal_suffix = ".journal";
constexpr const char* recording_suffix = ".rec";

bool ends_with(const std::string& s, const std::string& end) {
    // Strictly longer, so a name that is nothing but the suffix does not match.
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A game's name, without its suffix: the start's time in UTC and the process.
std::string name_for(std::time_t started, long pid = getpid()) {
    const std::tm t = platform::utc_calendar(started);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &t);
    return std::string(stamp) + "_" + std::to_string(pid);
}

// The start time a kept game's name holds; false when it is not a name this
// program writes, to the character (the rotation removes only those).
bool started_from_name(const std::string& name, std::time_t& started) {
    std::tm t{};
    long pid = 0;
    int used = 0;
    // The %n is not counted among the 7 conversions; it leaves in `used` where the suffix must
    // begin.
    if (std::sscanf(name.c_str(), "%4d-%2d-%2d_%2d%2d%2d_%ld%n", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &pid, &used) != 7 ||
        pid <= 0) {
        return false;
    }
    const std::string rest = name.substr(static_cast<std::size_t>(used));
    if (rest != journal_suffix && rest != recording_suffix) return false;
    // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    started = platform::utc_time(t);
    // sscanf is lenient about widths and padding, so the name is built again and compared:
    // 2026-1-5_150012_7.journal parses, but comes back as 2026-01-05_150012_7.journal and is
    // refused.
    return started != -1 && name == name_for(started, pid) + rest;
}

std::string error_of(const std::string& what, int error_number) {
    return what + ": " + std::strerror(error_number);
}

}  // namespace

std::string state_directory() {
    return platform::state_directory();
}

bool make_private_directory(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = platform::no_state_directory;
        return false;
    }
    return platform::make_private_directory(dir, error);
}

std::string unreadable_directory(const std::string& dir) {
    if (dir.empty()) return platform::no_state_directory;
    DIR* d = opendir(dir.c_str());
    if (d) {
        closedir(d);
        return {};
    }
    // A directory that does not exist yet holds no games, which is no error.
    return errno == ENOENT ? std::string() : "cannot read " + error_of(dir, errno);
}

std::vector<KeptGame> kept_games(const std::string& dir, std::vector<std::string>* passed_over) {
    std::vector<KeptGame> games;
    DIR* d = opendir(dir.c_str());
    if (!d) return games;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(d)) names.emplace_back(entry->d_name);
    closedir(d);
    // Newest first: the names begin with the start's time.
    std::sort(names.begin(), names.end(), std::greater<>());
    for (const std::string& name : names) {
        KeptGame game;
        if (!started_from_name(name, game.started)) continue;
        game.path = dir + platform::path_separator + name;
        game.unfinished = ends_with(name, journal_suffix);
        std::string why;
        const int fd = platform::open_kept_file(game.path, platform::Opening::read, why);
        if (fd < 0) {
            if (passed_over && !why.empty()) {
                passed_over->push_back(game.path + " is no kept game (" + why +
                                       "); it is left alone");
            }
            continue;
        }
        // A journal a running game holds is its own; an empty one is
        // nothing to continue (its game ended before its first line).
        struct stat st {};
        // The lock is only a test: getting it shows that no running game holds the journal, and
        // the close below gives it up again. Recordings skip the test.
        const bool game_of_its_own = !game.unfinished || (fstat(fd, &st) == 0 && st.st_size > 0 &&
                                                          platform::lock(fd, false));
        close(fd);
        if (game_of_its_own) games.push_back(std::move(game));
    }
    return games;
}

void prune_kept_games(const std::string& dir, std::size_t keep) {
    std::size_t kept = 0;
    for (const KeptGame& game : kept_games(dir)) {
        // An unfinished game is kept nowhere else: it stays until resumed.
        if (game.unfinished) continue;
        // The list is newest first, so with a keep of 50 the 51st recording and those after it go;
        // unfinished games do not use up the count.
        if (++kept > keep) unlink(game.path.c_str());
    }
}

std::string local_date(std::time_t when) {
    const std::tm t = platform::local_calendar(when);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &t);
    return text;
}

JournalFile::~JournalFile() {
    release();
}

// Closing the descriptor is what drops the lock. The -1 makes a second call harmless, so create,
// take_over and the destructor can call this in any state.
void JournalFile::release() {
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}

bool JournalFile::create(const std::string& dir, std::time_t started, std::string& error) {
    release();
    if (!make_private_directory(dir, error)) return false;
    // Made and locked under a name no listing takes, then given its own.
    const std::string path = dir + platform::path_separator + name_for(started) + journal_suffix;
    // The extra ending makes started_from_name refuse the file until the rename, so no listing can
    // find the journal before it is locked.
    const std::string making = path + ".new";
    lock_ = platform::create_kept_file(making);
    if (lock_ < 0) {
        error = error_of(making, errno);
        return false;
    }
    if (!platform::lock(lock_, true) || rename(making.c_str(), path.c_str()) != 0) {
        // The message is built before unlink and release, which may change errno.
        error = error_of(path, errno);
        unlink(making.c_str());
        release();
        return false;
    }
    path_ = path;
    return true;
}

bool JournalFile::take_over(const std::string& path, std::string& why) {
    release();
    lock_ = platform::open_kept_file(path, platform::Opening::read_write, why);
    if (lock_ < 0) return false;
    if (!platform::lock(lock_, true)) {
        release();
        return false;
    }
    path_ = path;
    return true;
}

bool JournalFile::keep(const std::string& last_line, std::string& error) {
    if (lock_ < 0) {
        error = "no journal";
        return false;
    }
    const std::string line = last_line + "\n";
    // Cleared first, so that an append failing without setting errno is reported as EIO and not
    // with an older, unrelated error.
    errno = 0;
    if (!platform::append(lock_, line)) {
        error = error_of(path_, errno ? errno : EIO);
        return false;
    }
    // Relies on path_ ending in the journal suffix, whose length is cut off unchecked:
    // NAME.journal loses 8 characters and becomes NAME.rec.
    const std::string kept =
        path_.substr(0, path_.size() - std::strlen(journal_suffix)) + recording_suffix;
    // Renamed while the lock is still held; released earlier, the finished game could be listed as
    // unfinished and taken over by another process.
    if (rename(path_.c_str(), kept.c_str()) != 0) {
        error = error_of(kept, errno);
        return false;
    }
    release();
    path_ = kept;
    const std::size_t slash = kept.rfind(platform::path_separator);
    prune_kept_games(kept.substr(0, slash == std::string::npos ? 0 : slash));
    return true;
}

}  // namespace korvane::app
