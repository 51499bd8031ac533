// Reading a whole game back from the trace of an end-to-end run: the texts
// shown on the message line, the two scores after every count, and whether
// the scores moved as moves can move them.
#pragma once

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_korvane.h"
#include "tests/support/trace_text.h"

namespace korvane::testing {

// A script's first line: the board is up and the command loop reads keys
// from 2000 ms on.
inline const std::string start = "wait 2500\n";

// The two tones as traced: the short confirming one and the refusal.
inline const std::string shortbeep = "tone 1200 50";
inline const std::string refusal = "tone 800 200";

// The trace line of `text` shown on VGA's message line.
inline std::string message(const std::string& text) {
    return "outtext 319 472 1 \"" + text + "\"";
}

// How often `line` stands among the events; whether it does at all.
inline long countof(const std::vector<std::string>& events, const std::string& line) {
    return std::count(events.begin(), events.end(), line);
}
inline bool has(const std::vector<std::string>& events, const std::string& line) {
    return countof(events, line) > 0;
}

// One line of text drawn with outtext: where, in which size, and what.
struct ShownText {
    int x = 0;
    int y = 0;
    int size = 0;
    std::string text;
};

// The outtext events of a run, in order.
inline std::vector<ShownText> showntexts(const Run& run) {
    std::vector<ShownText> out;
    for (const std::string& e : run.events) {
        if (e.rfind("outtext ", 0) != 0) continue;
        std::istringstream in(e.substr(8));
        ShownText t;
        in >> t.x >> t.y >> t.size;
        std::string rest;
        std::getline(in, rest);
        t.text = unquote(rest.substr(rest.find('"')));
        out.push_back(t);
    }
    return out;
}

// The texts drawn centred on (x, y), the message line of one screen.
inline std::vector<std::string> messages(const Run& run, int x, int y) {
    std::vector<std::string> out;
    for (const ShownText& t : showntexts(run)) {
        if (t.x == x && t.y == y) out.push_back(t.text);
    }
    return out;
}

// The circles of each side as shown after one count: the human's on the
// left, the computer's on the right.
struct Scores {
    int player = 0;
    int pc = 0;
    bool operator==(const Scores&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Scores& s) {
    return out << s.player << ":" << s.pc;
}

// Every count shown: the scores are the only texts made of digits alone,
// drawn left field first, then the right one further right.
inline std::vector<Scores> shownscores(const Run& run) {
    std::vector<Scores> out;
    const ShownText* left = nullptr;
    const std::vector<ShownText> texts = showntexts(run);
    for (const ShownText& t : texts) {
        const bool digits =
            !t.text.empty() && std::all_of(t.text.begin(), t.text.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            });
        if (!digits) continue;
        if (!left) {
            left = &t;
            continue;
        }
        if (t.x > left->x && t.y == left->y) {
            out.push_back({std::stoi(left->text), std::stoi(t.text)});
        }
        left = nullptr;
    }
    return out;
}

// Whether each count follows from the one before by one move: the mover
// gains the cell placed on plus the k >= 1 cells it took, the other side
// loses those k. Returns the index of the first count that breaks this,
// or -1.
inline int firstimpossiblecount(const std::vector<Scores>& counts) {
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const Scores a = counts[i - 1];
        const Scores b = counts[i];
        const int gained1 = b.player - a.player;
        const int gained2 = b.pc - a.pc;
        const bool byplayer = gained2 <= -1 && gained1 == 1 - gained2;
        const bool bypc = gained1 <= -1 && gained2 == 1 - gained1;
        if (!byplayer && !bypc) return static_cast<int>(i);
    }
    return -1;
}

// The result message that the final counts call for.
inline std::string resultfor(Scores s) {
    if (s.player == s.pc) return "The game is over. It's a tie!";
    if (s.player > s.pc) return "The game is over. You win.";
    return "The game is over. I win! You lose!";
}

}  // namespace korvane::testing
