// Where the window's and the terminal's games are kept: the journal of each
// game in progress and the recordings of the games played, in the user's
// state directory.
//
// A game in progress writes its journal, NAME.journal, and holds a lock on
// it for as long as it runs. A game that ends by itself (finished, quit,
// ended on an error) is kept as the recording NAME.rec; a journal that no
// running game holds is an unfinished game (its window was closed, its
// terminal lost, its process killed) that --resume continues. NAME is the
// start's time in UTC and the process, 2026-12-20_150012_4242, so names sort
// by age; only names of exactly that form are games. The directory is the
// user's alone (0700), and so are the files (0600). At most kept_games_limit
// recordings are kept, the oldest removed first; an unfinished game stays
// until it is resumed.
//
// What the directory holds is data from outside: a game is a regular file
// of the user's, opened without following a link and without waiting (a
// FIFO); anything else at a game's name is no game and is left alone.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

namespace korvane::app {

constexpr std::size_t kept_games_limit = 50;

// "$XDG_STATE_HOME/korvane", or "$HOME/.local/state/korvane" when that is
// unset, empty or not absolute; empty when there is no home either.
std::string state_directory();

// Makes `dir` and any missing parents, each new one 0700; false (error set
// to "DIR: REASON") when it cannot be made, or when it is there but not the
// user's. The user's own that others may open is made 0700.
bool make_private_directory(const std::string& dir, std::string& error);

// Why the kept games in `dir` cannot be read ("cannot read DIR: REASON", or
// that there is no state directory when `dir` is empty); empty when they
// can, or when there is no such directory (none are kept).
std::string unreadable_directory(const std::string& dir);

struct KeptGame {
    std::string path;
    std::time_t started = 0;  // from the name
    bool unfinished = false;  // a journal no running game holds
};

// The kept games in `dir`, newest first. Journals of games still running,
// and empty ones, are not among them; what has a game's name but is no game
// is passed over, and said in `passed_over` when given.
std::vector<KeptGame> kept_games(const std::string& dir,
                                 std::vector<std::string>* passed_over = nullptr);

// Removes the oldest recordings beyond the newest `keep`; unfinished games
// stay.
void prune_kept_games(const std::string& dir, std::size_t keep = kept_games_limit);

// "2026-12-20 16:00", the local time of `when`.
std::string local_date(std::time_t when);

// The journal of the game this process runs, locked while it is open.
class JournalFile {
  public:
    JournalFile() = default;
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // A new, empty journal in `dir` (made if missing), named by `started`;
    // false with `error` set when it cannot be made.
    bool create(const std::string& dir, std::time_t started, std::string& error);
    // Takes over the unfinished journal at `path`; false when another game
    // holds it or it is gone, or (with `why` saying why) when it cannot be
    // opened to be written.
    bool take_over(const std::string& path, std::string& why);

    const std::string& path() const { return path_; }
    // The journal, open and locked; -1 when there is none.
    int descriptor() const { return lock_; }

    // Keeps the game as a recording: `last_line` appended, the journal
    // renamed NAME.rec and the oldest games beyond the limit removed. False
    // with `error` set when that fails; the journal then stays unfinished.
    bool keep(const std::string& last_line, std::string& error);

  private:
    void release();

    int lock_ = -1;
    std::string path_;
};

}  // namespace korvane::app
