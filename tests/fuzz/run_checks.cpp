// Checking one fuzzed run from its status, standard error and trace.
#include "tests/fuzz/run_checks.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace korvane::fuzz {
namespace {

struct Score {
    bool left = false;  // the human's field, else the computer's
    std::string text;   // as drawn
};

// The score drawn by the trace line "TIME outtext X Y SIZE \"TEXT\"", if the
// line draws text in one of the two score fields.
std::optional<Score> score_of(std::string_view line, const ScoreFields& f) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    line.remove_prefix(space + 1);
    constexpr std::string_view verb = "outtext ";
    if (line.substr(0, verb.size()) != verb) return std::nullopt;
    line.remove_prefix(verb.size());
    int n[3] = {};
    // Reads X, Y and SIZE in turn, each of which must be followed by a space. For `2000 outtext 36
    // 79 3 "2"` this leaves n = {36, 79, 3} and `"2"` in `line`. The end of the text is tested
    // before `*end` is read.
    for (int& v : n) {
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), v);
        if (error != std::errc() || end == line.data() + line.size() || *end != ' ') {
            return std::nullopt;
        }
        line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
    }
    if (n[2] != f.size) return std::nullopt;
    Score s;
    if (n[0] == f.left_x && n[1] == f.left_y) {
        s.left = true;
    } else if (n[0] != f.right_x || n[1] != f.right_y) {
        return std::nullopt;
    }
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        line = line.substr(1, line.size() - 2);
    }
    s.text = std::string(line);
    return s;
}

// A shown score read back as a count of cells, or -1 when it is not one.
int count_of(const std::string& text) {
    int value = -1;
    // from_chars may stop early, so the whole text has to be used up: "12a" gives -1. A minus sign
    // does parse, which is why "-1" is turned down by the range test, as "89" is.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return -1;
    return value < 0 || value > 88 ? -1 : value;
}

}  // namespace

ScoreFields score_fields(const std::string& adapter) {
    if (adapter == "ega") return {24, 58, 615, 58, 2};
    if (adapter == "herc") return {24, 57, 695, 57, 2};
    // Any other adapter name gets the VGA fields.
    return {36, 79, 603, 79, 3};
}

std::vector<std::string> check_run(const Outcome& run, const std::string& adapter) {
    std::vector<std::string> problems;
    if (run.status != 0 && run.status != 1 && run.status != 124) {
        problems.push_back("exit status " + std::to_string(run.status));
    }
    if (!run.err.empty()) problems.push_back("standard error: " + run.err.substr(0, 4000));
    const std::string last = "exit " + std::to_string(run.status);
    const std::string& end = run.trace.empty() ? std::string() : run.trace.back();
    // The sizes are compared first because the subtraction would wrap round for a line shorter
    // than `last`. Only the tail counts, so the time in `9000 exit 0` is ignored.
    if (end.size() < last.size() || end.compare(end.size() - last.size(), last.size(), last)) {
        problems.push_back("the trace does not end with '" + last + "'");
    }

    const ScoreFields fields = score_fields(adapter);
    // A left score is held here until the right one completes the pair. Checking the sum earlier
    // would mix a new left score with the old right one: going from 70 and 15 to 80 and 8 would
    // look like 95. A left score still waiting when the trace ends is not reported.
    int left = -1;  // the human's score of the recount being drawn, -1 for none
    for (const std::string& line : run.trace) {
        const std::optional<Score> s = score_of(line, fields);
        if (!s) continue;
        const int count = count_of(s->text);
        if (count < 0) {
            problems.push_back("a score of \"" + s->text + "\" (not 0..88): " + line);
            // An unreadable score drops the pending left one too, so no sum is made with it.
            left = -1;
            continue;
        }
        if (s->left) {
            if (left >= 0) problems.push_back("the human's score drawn twice running: " + line);
            // After a repeated left score the newer one is kept for the pair.
            left = count;
            continue;
        }
        if (left < 0) {
            problems.push_back("the computer's score drawn without the human's: " + line);
        } else if (left + count > 88) {
            problems.push_back("scores " + std::to_string(left) + " and " + std::to_string(count) +
                               " add up to more than 88: " + line);
        }
        left = -1;
    }
    return problems;
}

bool scores_changed(const Outcome& run, const std::string& adapter) {
    const ScoreFields fields = score_fields(adapter);
    for (const std::string& line : run.trace) {
        const std::optional<Score> s = score_of(line, fields);
        // The first score other than 2 settles it, so taking the move back to 2 and 2 later still
        // counts as changed.
        if (s && s->text != "2") return true;
    }
    return false;
}

}  // namespace korvane::fuzz
