// The results at each level, counted from the kept games' summaries.
#include "results.h"

#include <algorithm>
#include <cstdio>

#include "journal_replay.h"
#include "journal_store.h"
#include "play_versions.h"

namespace korvane::app {

// Turns kept recordings into per-level counts and prints them. finished_games reads each finished
// recording, gets its summary through kept_summary and keeps those that pass counts_for_results.
// results_of tallies that list into one row per level, and results_text and results_json format
// the rows. The list must be oldest first, since streaks depend on its order.
constexpr int lowest_level = 1;
constexpr int highest_level = 4;

// The player and pc tests ask only whether a count is present, so a count of 0 still passes;
// results_of relies on them before it dereferences both.
bool counts_for_results(const GameSummary& game) {
    return game.over && !game.demo && game.player && game.pc && game.level >= lowest_level &&
           game.level <= highest_level;
}

std::optional<GameSummary> kept_summary(const KeptGame& game, const std::string& text,
                                        const recording::ScriptResult& script) {
    if (!script.ok()) return std::nullopt;
    if (!game.unfinished) {
        if (std::optional<GameSummary> kept = GameSummary::of_recording(text)) return kept;
    }
    // Another version's game replays only as that version plays.
    if (script.settings.version && !plays_as_this_version(*script.settings.version)) {
        return std::nullopt;
    }
    return replayed_summary(script);
}

std::vector<LevelResults> results_of(std::span<const GameSummary> games) {
    std::vector<LevelResults> levels;
    for (int level = lowest_level; level <= highest_level; ++level) {
        LevelResults r;
        r.level = level;
        int run = 0;
        for (const GameSummary& game : games) {
            // Games at other levels are skipped without touching run, so they don't break a
            // streak.
            if (!counts_for_results(game) || game.level != level) continue;
            const int player = *game.player;
            const int pc = *game.pc;
            if (player > pc) {
                ++r.won;
                // The first win is compared with itself, so best stays empty until then.
                r.best = std::max(r.best.value_or(player), player);
                // Win, win, tie, win takes run through 1, 2, 0, 1 and leaves streak at 2.
                r.streak = std::max(r.streak, ++run);
            } else {
                ++(player < pc ? r.lost : r.tied);
                run = 0;
            }
        }
        levels.push_back(r);
    }
    return levels;
}

std::string results_text(std::span<const LevelResults> levels) {
    std::string text =
        "Results at each level, from the kept games played to their end (demos not counted):\n"
        "  level  won  lost  tied  best  streak\n";
    for (const LevelResults& r : levels) {
        char line[96];
        const std::string best = r.best ? std::to_string(*r.best) : "-";
        std::snprintf(line, sizeof line, "  %5d  %3d  %4d  %4d  %4s  %6d\n", r.level, r.won, r.lost,
                      r.tied, best.c_str(), r.streak);
        text += line;
    }
    return text + "best: your highest count in a game won; streak: the most games won in a row.\n";
}

std::string results_json(std::span<const LevelResults> levels) {
    std::string text = "[";
    for (const LevelResults& r : levels) {
        char item[160];
        const std::string best = r.best ? std::to_string(*r.best) : "null";
        // The text holds just "[" before the first item, so only later items get a comma.
        std::snprintf(item, sizeof item,
                      "%s{\"level\":%d,\"won\":%d,\"lost\":%d,\"tied\":%d,\"best\":%s,"
                      "\"streak\":%d}",
                      text.size() > 1 ? "," : "", r.level, r.won, r.lost, r.tied, best.c_str(),
                      r.streak);
        text += item;
    }
    return text + "]\n";
}

std::vector<GameSummary> finished_games(const std::string& dir) {
    std::vector<GameSummary> games;
    for (const KeptGame& game : kept_games(dir)) {
        // Skipped before the file is read, so no unfinished game is replayed here.
        if (game.unfinished) continue;
        std::string text;
        const recording::ScriptResult script = read_recording(game.path, text);
        const std::optional<GameSummary> summary = kept_summary(game, text, script);
        if (summary && counts_for_results(*summary)) games.push_back(*summary);
    }
    // Puts the oldest game first, as results_of needs.
    std::reverse(games.begin(), games.end());
    return games;
}

}  // namespace korvane::app
