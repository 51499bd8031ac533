// The journal of a game in the window or the terminal, from its start to
// its end: made in the state directory when the game starts (or taken over
// from the unfinished game that --resume continues), written by the run's
// recorder, kept as a recording when the game ends by itself, and left for
// --resume when the run is cut short (the window closed, the terminal lost,
// the process killed). What goes wrong with it is said once on standard
// error, and the game plays on.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game_summary.h"
#include "journal_store.h"
#include "record/recorder.h"
#include "record/script.h"

namespace korvane::app {

// An unfinished game taken over to be continued.
struct UnfinishedGame {
    std::string text;  // the journal as it was left
    recording::ScriptResult script;
};

class GameJournal {
  public:
    explicit GameJournal(std::string dir) : dir_(std::move(dir)) {}
    // A journal made but never written to is removed.
    ~GameJournal();
    GameJournal(const GameJournal&) = delete;
    GameJournal& operator=(const GameJournal&) = delete;

    // Makes a new game's journal; false when it cannot be (warning() says why).
    bool start(std::time_t now);
    // Takes over the newest unfinished game whose journal can be read;
    // nullopt (with `error` set) when there is none. Each newer one that
    // cannot be read is passed over, and why goes into `passed_over`.
    std::optional<UnfinishedGame> take_over_last(std::vector<std::string>& passed_over,
                                                 std::string& error);

    // The recorder writes the run to the journal from here on.
    bool attach(recording::Recorder& recorder, bool continued);

    // After the run: a game that ended by itself (the display opened) is
    // kept as a recording with its summary; one the host cut short is left
    // unfinished; a new game that never reached the board leaves nothing,
    // and a resumed one its journal as it was.
    void end(recording::Recorder& recorder, const GameSummary& summary, bool cut_short,
             bool reached_board);

    // What went wrong and is not said yet, said now; empty when nothing.
    std::string unsaid_warning();

  private:
    void warn(const std::string& why, bool after_the_game = false);

    std::string dir_;
    JournalFile file_;
    bool made_ = false;
    bool attached_ = false;
    bool continued_ = false;  // the journal is an unfinished game's
    std::string warning_;
    bool said_ = false;
};

// The unfinished game the window and the terminal mention at start-up: its
// start's date, nullopt when there is none. What has a game's name but is
// no game is said in `passed_over`.
std::optional<std::string> unfinished_game_date(const std::string& dir,
                                                std::vector<std::string>& passed_over);

}  // namespace korvane::app
