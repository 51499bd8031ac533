// Listing the kept games: the results they hold, then each recording's
// settings and summary, and for an unfinished game what a headless replay of
// its journal shows.
#include "games_listing.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "game_summary.h"
#include "journal_replay.h"
#include "journal_store.h"
#include "play_versions.h"
#include "record/script.h"
#include "results.h"

namespace korvane::app {
namespace {

// "3:07", or "1:02:03" for an hour or more.
std::string played_time(std::int64_t ms) {
    // Whole seconds, rounded down: 59999 ms shows as "0:59", and a negative time as "0:00".
    const std::int64_t s = ms < 0 ? 0 : ms / 1000;
    char text[32];
    if (s >= 3600) {
        // 3723000 ms is 3723 s: 3723 / 3600 = 1, 62 % 60 = 2 and 3723 % 60 = 3, giving "1:02:03".
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
    }
    return text;
}

// A side whose score was never drawn shows as "?", so a game left early may read "12-? quit".
std::string score_text(const GameSummary& summary) {
    std::string text = (summary.player ? std::to_string(*summary.player) : "?") + "-" +
                       (summary.pc ? std::to_string(*summary.pc) : "?");
    return summary.over ? text : text + " quit";
}

// The game's line; its summary goes into `finished` when it counts for the
// results.
std::string game_line(std::size_t number, const KeptGame& game,
                      std::vector<GameSummary>& finished) {
    std::string text;
    // Fills `text` as well as `script`; kept_summary needs both, so this comes first.
    const recording::ScriptResult script = read_recording(game.path, text);
    const std::optional<GameSummary> summary = kept_summary(game, text, script);
    if (summary && !game.unfinished && counts_for_results(*summary)) finished.push_back(*summary);
    // These stand when the recording cannot be read; the level also stays "?" for another
    // version's game or one without a summary.
    std::string adapter = "?";
    std::string level = "?";
    std::string score;
    std::int64_t real = 0;
    if (script.ok()) {
        adapter = script.settings.adapter.value_or("vga");
        // The length is the highest real time of the events, 0 when there are none.
        for (const recording::ScriptEvent& e : script.events) real = std::max(real, e.real);
    }
    // The order matters: a summary's score is shown only for a recording that reads and plays as
    // this version.
    if (!script.ok()) {
        score = "unreadable";
    } else if (script.settings.version && !plays_as_this_version(*script.settings.version)) {
        // Another version's game: this one would replay it otherwise.
        score = "KORVANE " + *script.settings.version;
    } else if (summary) {
        level = std::to_string(summary->level);
        score = game.unfinished ? "unfinished" : score_text(*summary);
    }
    char line[160];
    // The widths match the heading line in games_listing; change both together.
    std::snprintf(line, sizeof line, "%3zu  %s  %-7s  %-5s  %-11s  %7s%s\n", number,
                  local_date(game.started).c_str(), adapter.c_str(), level.c_str(), score.c_str(),
                  played_time(real).c_str(), summary && summary->demo ? "  demo" : "");
    return line;
}

}  // namespace

std::string games_listing(const std::string& dir, std::vector<std::string>& passed_over) {
    const std::vector<KeptGame> games = kept_games(dir, &passed_over);
    if (games.empty()) return "No games kept in " + dir + "\n";
    std::string text = "Games kept in " + dir + ", newest first (--replay=N shows one):\n" +
                       "  #  started           adapter  level  score         length\n";
    std::vector<GameSummary> finished;
    // Numbered from 1, as kept_game_path counts; the loop also fills `finished`, which the results
    // below need.
    for (std::size_t i = 0; i < games.size(); ++i) text += game_line(i + 1, games[i], finished);
    // The games were gathered newest first; results_of gets them oldest first.
    std::reverse(finished.begin(), finished.end());
    return results_text(results_of(finished)) + "\n" + text;
}

std::optional<std::string> kept_game_path(const std::string& dir, const std::string& number) {
    std::size_t n = 0;
    // The whole of `number` must be digits: "3x", "-1", an empty text or a number too large for
    // size_t names no game.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), n);
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    // The directory is read again, so the number counts in the list as it is now; a game kept
    // since the list was printed shifts the older ones down by one.
    const std::vector<KeptGame> games = kept_games(dir);
    if (n < 1 || n > games.size()) return std::nullopt;
    return games[n - 1].path;
}

}  // namespace korvane::app
