// A game's journal from its start to its end.
#include "journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include "journal_replay.h"
#include "platform/kept_files.h"
#include "record/script.h"

namespace korvane::app {

// Carries one game's journal file through its life: created by start() or claimed by
// take_over_last(), handed to the recorder by attach(), and settled by end(), which removes it,
// keeps it as a recording or leaves it to be resumed. Failures pass through warn(), which holds on
// to the first one only, until unsaid_warning() hands it out once.
void GameJournal::warn(const std::string& why, bool after_the_game) {
    if (!warning_.empty()) return;
    warning_ = after_the_game ? "the game was not kept (" + why + ")"
                              : "the game is not kept (" + why + "); it plays on";
}

std::string GameJournal::unsaid_warning() {
    if (said_) return {};
    // Asking while there is nothing to say does not use up the one report.
    said_ = !warning_.empty();
    return warning_;
}

GameJournal::~GameJournal() {
    // A journal that was taken over has `made_` false, so an unfinished game is not deleted here
    // even if attach() was never reached.
    if (made_ && !attached_) unlink(file_.path().c_str());
}

bool GameJournal::start(std::time_t now) {
    std::string error;
    made_ = file_.create(dir_, now, error);
    if (!made_) warn(error);
    return made_;
}

std::optional<UnfinishedGame> GameJournal::take_over_last(std::vector<std::string>& passed_over,
                                                          std::string& error) {
    // The game goes on in the directory: it is made the user's alone first.
    if (!make_private_directory(dir_, error)) return std::nullopt;
    // Games that cannot be read are not "no game".
    error = unreadable_directory(dir_);
    if (!error.empty()) return std::nullopt;
    for (const KeptGame& game : kept_games(dir_, &passed_over)) {
        if (!game.unfinished) continue;
        // Another game may take it first; one that may not be written
        // (a read-only file or file system) cannot go on.
        std::string why;
        if (!file_.take_over(game.path, why)) {
            if (!why.empty()) {
                passed_over.push_back(
                    game.path + ": " + why +
                    "; that game cannot be resumed, and its file is left as it is");
            }
            continue;
        }
        UnfinishedGame unfinished;
        unfinished.script = read_recording(game.path, unfinished.text);
        if (!unfinished.script.ok()) {
            // Left for the player to look into; an older game may still go on.
            passed_over.push_back(unfinished.script.error +
                                  "; that game cannot be resumed, and its file is left as it is");
            continue;
        }
        // The game goes on after its last input: a cut last line was
        // dropped, and so are the wait and real lines of an input that was
        // never written (a crash or a full disk between the recorder's
        // lines), which the continued journal would contradict.
        unfinished.text = recording::played_part(unfinished.text, std::nullopt);
        struct stat st {};
        if (stat(game.path.c_str(), &st) == 0 &&
            static_cast<std::size_t>(st.st_size) > unfinished.text.size() &&
            !platform::cut_file(game.path, static_cast<long long>(unfinished.text.size()))) {
            error = game.path + ": its last line is cut short, and it cannot be mended";
            return std::nullopt;
        }
        return unfinished;
    }
    error = "there is no unfinished game to resume in " + dir_;
    return std::nullopt;
}

bool GameJournal::attach(recording::Recorder& recorder, bool continued) {
    if (file_.path().empty()) return false;
    continued_ = continued;
    attached_ = recorder.journal_to(file_.descriptor(), file_.path(), continued);
    if (!attached_) warn(recorder.journal_error());
    return attached_;
}

void GameJournal::end(recording::Recorder& recorder, const GameSummary& summary, bool cut_short,
                      bool reached_board) {
    if (!attached_) return;
    if (!recorder.finish_journal()) {
        warn(recorder.journal_error(), true);
        return;
    }
    if (recorder.journal_full() && warning_.empty()) {
        warning_ = "the game is kept only up to where its record reached the " +
                   std::to_string(recording::max_script_bytes) +
                   " bytes a recording may hold; the rest of it was not kept";
    }
    std::string error;
    // A resumed game is removed only once it is kept as a recording.
    if (!reached_board) {
        if (!continued_) unlink(file_.path().c_str());
    } else if (!cut_short && !file_.keep(summary.line(), error)) {
        warn(error, true);
    }
}

std::optional<std::string> unfinished_game_date(const std::string& dir,
                                                std::vector<std::string>& passed_over) {
    for (const KeptGame& game : kept_games(dir, &passed_over)) {
        if (game.unfinished) return local_date(game.started);
    }
    return std::nullopt;
}

}  // namespace korvane::app
