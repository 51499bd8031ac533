// The list of kept games that --games prints, and the game --replay=N names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvane::app {

// The results at each level that the games kept in `dir` hold, then one
// line per game, newest first and numbered from 1: the start's date, the
// adapter, the computer's level, the final score (the player's first) or
// "unfinished", the time it was played, and "demo" for a demo game. What
// has a game's name but is no game is said in `passed_over`.
std::string games_listing(const std::string& dir, std::vector<std::string>& passed_over);

// The path of game `number` of the list; nullopt when there is none.
std::optional<std::string> kept_game_path(const std::string& dir, const std::string& number);

}  // namespace korvane::app
