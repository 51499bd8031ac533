// Reading a game's summary from its events; its line is the recording's.
#include "game_summary.h"

namespace korvane::app {
namespace {

bool starts_with(std::string_view s, std::string_view start) {
    return s.substr(0, start.size()) == start;
}

// The whole of `text` as a number, as the game draws its numbers.
std::optional<int> number(std::string_view text) {
    return recording::plain_number(text);
}

// Splits off the first word of `s`, up to a blank.
std::string_view word(std::string_view& s) {
    // With "36 79" this returns "36" and leaves "79". Without a blank the whole string is the word
    // and `s` becomes empty, so later calls give empty words, which number() refuses.
    const std::size_t blank = s.find(' ');
    const std::string_view w = s.substr(0, blank);
    s = blank == std::string_view::npos ? std::string_view() : s.substr(blank + 1);
    return w;
}

}  // namespace

void GameSummary::take(std::string_view event) {
    if (word(event) != "outtext") return;
    const std::optional<int> x = number(word(event));
    word(event);  // y
    const std::optional<int> size = number(word(event));
    // The texts looked for are plain: no escapes within the quotes.
    if (!x || !size || event.size() < 2 || event.front() != '"' || event.back() != '"') return;
    const std::string_view text = event.substr(1, event.size() - 2);
    const std::optional<int> score = number(text);
    if (demo_key_ && !(score && *size > 1)) {
        demo_key_ = false;
        // The demo plays at level 4 for the computer's side.
        if (text == "PC's turn...") {
            demo = true;
            level = 4;
        }
    }
    constexpr std::string_view level_set = "Switched to Level ";
    if (starts_with(text, level_set)) {
        if (const std::optional<int> n = number(text.substr(level_set.size()))) level = *n;
    } else if (starts_with(text, "The game is over.")) {
        over = true;
    } else if (score && *size > 1) {
        // The score display: each side's score always drawn at its own
        // place, the player's on the left.
        for (Score& side : scores_) {
            if (side.x >= 0 && side.x != *x) continue;
            side = {*x, *score};
            break;
        }
        const bool swapped = scores_[1].x >= 0 && scores_[1].x < scores_[0].x;
        const Score& left = scores_[swapped ? 1 : 0];
        const Score& right = scores_[swapped ? 0 : 1];
        if (left.x >= 0) player = left.value;
        if (right.x >= 0) pc = right.value;
    }
}

void GameSummary::key_arrived(int ascii) {
    keys_ += static_cast<char>(ascii);
}

void GameSummary::key_taken() {
    if (keys_.empty()) return;
    const char key = keys_.front();
    keys_.erase(0, 1);
    if (key == '+' || key == '=') demo_key_ = true;
}

std::string GameSummary::line() const {
    return recording::summary_line(*this);
}

std::optional<GameSummary> GameSummary::of_recording(std::string_view text) {
    const std::optional<recording::SummaryLine> line = recording::summary_of(text);
    if (!line) return std::nullopt;
    GameSummary summary;
    static_cast<recording::SummaryLine&>(summary) = *line;
    return summary;
}

bool SummaryWatch::open_display() {
    const bool opened = Forwarding::open_display();
    displayed_ = displayed_ || opened;
    return opened;
}

bool SummaryWatch::poll(host::InputEvent& event) {
    if (!Forwarding::poll(event)) return false;
    if (event.kind == host::InputEvent::Kind::end) ended_by_host_ = true;
    if (event.kind == host::InputEvent::Kind::key) summary_.key_arrived(event.ascii);
    return true;
}

void SummaryWatch::key_taken() {
    summary_.key_taken();
    Forwarding::key_taken();
}

void SummaryWatch::trace(std::string_view event) {
    // take() cuts words off its own copy of the view, so the host still gets the whole event.
    summary_.take(event);
    Forwarding::trace(event);
}

}  // namespace korvane::app
