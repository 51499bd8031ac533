// Writing and reading the summary line of a kept game's recording.
#include "record/summary.h"

#include <cstdio>

namespace korvane::recording {
namespace {

constexpr std::string_view summary_mark = "# summary ";

// What the line can say: the computer's levels, and a side's count of the
// board's cells.
constexpr int lowest_level = 1;
constexpr int highest_level = 4;
constexpr int board_cells = 88;

}  // namespace

std::optional<int> plain_number(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Written with snprintf rather than std::string's pieces: the page's
// download carries this too.
std::string summary_line(const SummaryLine& s) {
    char player_field[24] = "";
    char pc_field[24] = "";
    if (s.player) std::snprintf(player_field, sizeof player_field, " player=%d", *s.player);
    if (s.pc) std::snprintf(pc_field, sizeof pc_field, " pc=%d", *s.pc);
    char text[128];
    std::snprintf(text, sizeof text, "%slevel=%d%s%s end=%s%s", summary_mark.data(), s.level,
                  player_field, pc_field, s.over ? "finished" : "quit", s.demo ? " demo=1" : "");
    return text;
}

std::optional<SummaryLine> summary_of(std::string_view text) {
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::size_t start = text.rfind('\n');
    std::string_view rest = start == std::string_view::npos ? text : text.substr(start + 1);
    if (rest.substr(0, summary_mark.size()) != summary_mark) return std::nullopt;
    rest.remove_prefix(summary_mark.size());
    SummaryLine summary;
    // Each field once, as summary_line() writes it: a line that says
    // otherwise, or a level or a count the game never has, is none of the
    // program's, and the game is summed up from its replay instead.
    std::string seen;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::string_view field = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view name = field.substr(0, equals);
        const std::string_view value = field.substr(equals + 1);
        const std::string tag = " " + std::string(name) + " ";
        if (seen.find(tag) != std::string::npos) return std::nullopt;
        seen += tag;
        if (name == "end") {
            if (value != "finished" && value != "quit") return std::nullopt;
            summary.over = value == "finished";
            continue;
        }
        const std::optional<int> n = plain_number(value);
        if (!n) return std::nullopt;
        if (name == "demo") {
            if (*n != 0 && *n != 1) return std::nullopt;
            summary.demo = *n == 1;
        } else if (name == "level" && *n >= lowest_level && *n <= highest_level) {
            summary.level = *n;
        } else if ((name == "player" || name == "pc") && *n <= board_cells) {
            (name == "player" ? summary.player : summary.pc) = n;
        } else {
            return std::nullopt;
        }
    }
    return summary;
}

}  // namespace korvane::recording
