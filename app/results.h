// The player's results against the computer at each level, from the games
// kept: won, lost and tied, the best score and the longest run of wins.
//
// A game counts at the level last chosen in it (the level --games shows);
// only a game played to its end counts, so a game quit part-way or left
// unfinished is no loss, and a demo (the computer against itself) is none
// of the player's. "best" is the player's highest final count in a game won
// at that level; "streak" the most games won in a row there, in the order
// they were played, broken by a loss or a tie at that level only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game_summary.h"
#include "journal_store.h"
#include "record/script.h"

namespace korvane::app {

struct LevelResults {
    int level = 0;
    int won = 0;
    int lost = 0;
    int tied = 0;
    std::optional<int> best;  // none before a game is won
    int streak = 0;
};

// Levels 1 to 4 from `games`, the oldest first.
std::vector<LevelResults> results_of(std::span<const GameSummary> games);

// The table as --results prints it, and as one JSON array for scripts:
// [{"level":1,"won":2,"lost":0,"tied":1,"best":55,"streak":2}, ...] (best
// null before a game is won).
std::string results_text(std::span<const LevelResults> levels);
std::string results_json(std::span<const LevelResults> levels);

// Whether a game counts: played to its end by the player, at a level of 1
// to 4.
bool counts_for_results(const GameSummary& game);

// What the kept `game` (its recording's `text`, parsed as `script`) says of
// itself: its last line's summary, else (an unfinished game, one kept
// without it) what a headless replay shows; nullopt for an unreadable one,
// and for one without a summary from a version whose play differs.
std::optional<GameSummary> kept_summary(const KeptGame& game, const std::string& text,
                                        const recording::ScriptResult& script);

// The summaries of the games kept in `dir` that count for the results, the
// oldest first.
std::vector<GameSummary> finished_games(const std::string& dir);

}  // namespace korvane::app
