// Turning what a host is told into sentences for a player who cannot see.
#include "host/announcer.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "host/screen_text.h"

namespace korvane::host {

namespace {

// The game's two tones: the short high one confirms (a level, the sound
// switched on, a cursor move blocked), the low one refuses (a placement,
// a pass while a placement is there to make).
constexpr int confirm_hz = 1200;
constexpr int refusal_hz = 800;

// The most placements read from one change of the board: the player's and
// the computer's answer, in the demo both sides twice.
constexpr std::size_t longest_story = 4;

bool is_direction(char command) {
    return command == 't' || command == 'y' || command == 'f' || command == 'h' || command == 'v' ||
           command == 'b';
}

}  // namespace

void Announcer::seen(const Screen& screen) {
    fresh_ = true;
    on_page_ = screen.text != nullptr;
    const ScreenText words = screen_text(screen);
    if (on_page_) {
        page_ = words.message;
        return;
    }
    message_ = words.message;
    message_last_ = message_drawn_last(screen);
    cells_.update(screen);
    ellipses_.assign(screen.ellipses.begin(), screen.ellipses.end());
}

void Announcer::taken(const InputEvent& key) {
    // A key without a character is read twice; the game acts on the second
    // read, its scan code.
    const int code = key.ascii != 0 ? key.ascii : key.scan;
    keys_.push_back({static_cast<char>(std::tolower(code & 0xFF)), 0});
}

void Announcer::tone(int hz) {
    if (keys_.empty()) {
        loose_tone_ = hz;
    } else {
        keys_.back().tone = hz;
    }
}

std::vector<Said> Announcer::settle() {
    std::vector<Said> out;
    if (!fresh_ && keys_.empty() && loose_tone_ == 0) return out;
    fresh_ = false;
    if (on_page_) {
        settle_page(out);
    } else {
        settle_board(out);
    }
    keys_.clear();
    loose_tone_ = 0;
    return out;
}

void Announcer::settle_page(std::vector<Said>& out) {
    board_said_ = false;
    // Text written on after what was said is said on from there; a page
    // written afresh from its top.
    std::string added;
    if (page_.starts_with(page_said_) && !page_said_.empty()) {
        added = page_.substr(page_said_.size());
    } else if (!page_.empty()) {
        added = "\n" + page_;
    }
    page_said_ = page_;
    // A game ended with keys typed ahead closes without its end's message:
    // the score is said before its farewell.
    if (!cells_.empty() && !over_said_ && added.find("Thanks for playing") != std::string::npos) {
        out.push_back({"The game is over. " + scores(board_), false});
        over_said_ = true;
    }
    if (!added.empty()) out.push_back({std::move(added), true});
}

void Announcer::settle_board(std::vector<Said>& out) {
    auto say = [&out](std::string text) { out.push_back({std::move(text), false}); };
    const bool learnt = cells_.revision() != revision_said_;
    revision_said_ = cells_.revision();
    // The message written again since the last settle, after the panels:
    // the same words may be news (a pass after the player's placement that
    // followed a pass, "PC's turn..." before it never shown).
    const bool rewritten = message_last_ && !message_last_said_;
    message_last_said_ = message_last_;
    if (cells_.empty()) {
        if (!message_.empty() && message_ != message_said_) say(message_);
        message_said_ = message_;
        return;
    }
    BoardState now = learnt ? BoardState{} : board_;
    const int cursor_before = now.cursor;
    now.cursor = -1;
    read_board(cells_, ellipses_, now);
    const bool cursor_shown = now.cursor >= 0;
    if (!cursor_shown) now.cursor = cursor_before;

    // The board appears (the first time, or back from a text page): the
    // message, the score and where the cursor stands.
    if (learnt || !board_said_) {
        board_said_ = true;
        board_ = now;
        messages_said_.clear();
        if (!message_.empty()) say(message_);
        message_said_ = message_;
        say(now.cursor >= 0 ? scores(now) + " " + cursor_sentence(now) : scores(now));
        return;
    }

    bool force_message = false;
    bool direction = false;
    bool refused = loose_tone_ == refusal_hz;
    std::vector<std::string> after;
    for (const Key& k : keys_) {
        if (k.command == 'p') {
            if (k.tone == refusal_hz) {
                force_message = true;
            } else {
                say("You pass.");
            }
        } else if (k.command >= '1' && k.command <= '4') {
            force_message = true;
        } else if (k.command == 's') {
            after.push_back(k.tone == confirm_hz ? "Sound on." : "Sound off.");
        } else if (k.command == '+' || k.command == '=') {
            after.push_back("Demo: the computer plays both sides.");
        } else if (k.command == 'g') {
            refused = refused || k.tone == refusal_hz;
        } else if (is_direction(k.command)) {
            direction = true;
        }
    }

    bool taken_back = false;
    for (std::size_t i = 0; i < now.holders.size(); ++i) {
        if (board_.holders[i] != Holder::empty && now.holders[i] == Holder::empty)
            taken_back = true;
    }
    std::vector<Move> moves;
    const bool board_changed = now.holders != board_.holders;
    if (taken_back) {
        // The board as it was before the player's last placement, drawn
        // without the cursor.
        if (!cursor_shown) now.cursor = -1;
        say("Move taken back. " + scores(now));
    } else if (board_changed) {
        if (story(board_, now, moves)) {
            for (const Move& m : moves) {
                say(std::string(m.side == Holder::yours ? "You: " : "PC: ") +
                    place_name(cells_, m.index, false) + ". " + std::to_string(m.turned) +
                    " turned. You " + std::to_string(m.yours) + ", PC " +
                    std::to_string(m.computers) + ".");
            }
        } else {
            say(scores(now));
        }
    }
    if (refused && now.cursor >= 0) say("Not a legal move. " + cursor_sentence(now));
    for (std::string& s : after) say(std::move(s));

    // After each of its placements the game writes whose turn it is anew:
    // said each time, so that a pass that must follow another is heard.
    if (!moves.empty() && moves.back().side == Holder::computers) force_message = true;
    if (!keys_.empty() || board_changed) messages_said_.clear();
    const bool repeated =
        std::find(messages_said_.begin(), messages_said_.end(), message_) != messages_said_.end();
    if (!message_.empty() &&
        (force_message || ((message_ != message_said_ || rewritten) && !repeated))) {
        const bool over = message_.starts_with("The game is over");
        over_said_ = over_said_ || over;
        say(over ? message_ + " " + scores(now) : message_);
        if (!repeated) messages_said_.push_back(message_);
    }
    message_said_ = message_;

    if (moves.empty() && !taken_back && !refused && now.cursor >= 0) {
        if (now.cursor != board_.cursor) {
            say(cursor_sentence(now));
        } else if (direction) {
            say("Blocked. " + cursor_sentence(now));
        }
    }
    board_ = now;
}

bool Announcer::story(const BoardState& before, const BoardState& after,
                      std::vector<Move>& moves) const {
    std::vector<int> placed;
    for (std::size_t i = 0; i < after.holders.size(); ++i) {
        if (before.holders[i] == Holder::empty && after.holders[i] != Holder::empty)
            placed.push_back(static_cast<int>(i));
    }
    if (placed.empty() || placed.size() > longest_story) return false;

    // Every order and side of the placements that turns `before` into
    // `after`. The best ends where the cursor now stands (each placement
    // moves it there) and takes turns; among equals, the player's first.
    std::vector<Holder> board = before.holders;
    std::vector<bool> used(placed.size(), false);
    std::vector<Move> trail;
    int best = -1;
    std::function<void()> search = [&] {
        if (best == 0) return;
        if (trail.size() == placed.size()) {
            if (board != after.holders) return;
            int cost = trail.back().index == after.cursor ? 0 : 2;
            for (std::size_t k = 1; k < trail.size(); ++k)
                cost += trail[k].side == trail[k - 1].side;
            if (best < 0 || cost < best) {
                best = cost;
                moves = trail;
            }
            return;
        }
        for (std::size_t k = 0; k < placed.size(); ++k) {
            if (used[k]) continue;
            for (Holder side : {Holder::yours, Holder::computers}) {
                const std::vector<int> turned = turned_by(cells_, board, placed[k], side);
                if (turned.empty()) continue;
                const std::vector<Holder> kept = board;
                board[static_cast<std::size_t>(placed[k])] = side;
                for (int c : turned) board[static_cast<std::size_t>(c)] = side;
                const auto yours =
                    static_cast<int>(std::count(board.begin(), board.end(), Holder::yours));
                const auto computers =
                    static_cast<int>(std::count(board.begin(), board.end(), Holder::computers));
                trail.push_back(
                    {placed[k], side, static_cast<int>(turned.size()), yours, computers});
                used[k] = true;
                search();
                used[k] = false;
                trail.pop_back();
                board = kept;
            }
        }
    };
    search();
    return best >= 0;
}

std::string Announcer::cursor_sentence(const BoardState& state) const {
    return place_name(cells_, state.cursor, true) + ": " +
           holder_name(state.holders[static_cast<std::size_t>(state.cursor)]);
}

std::string Announcer::scores(const BoardState& state) const {
    return counts(state) + ".";
}

std::string Announcer::counts(const BoardState& state) {
    return "You " + std::to_string(state.count(Holder::yours)) + ", PC " +
           std::to_string(state.count(Holder::computers));
}

std::string Announcer::describe() const {
    if (cells_.empty()) return "There is no board yet.";
    std::string out;
    for (Holder side : {Holder::yours, Holder::computers}) {
        out += side == Holder::yours ? "Yours: " : " The computer's: ";
        std::string rows;
        int row = 0;
        std::vector<int> places;
        auto end_row = [&] {
            if (places.empty()) return;
            if (!rows.empty()) rows += "; ";
            rows += "row " + std::to_string(row) + (places.size() == 1 ? " cell " : " cells ");
            for (std::size_t k = 0; k < places.size(); ++k)
                rows += (k ? ", " : "") + std::to_string(places[k]);
            places.clear();
        };
        for (int i = 0; i < cells_.size(); ++i) {
            if (board_.holders[static_cast<std::size_t>(i)] != side) continue;
            if (cells_.row_of(i) != row) end_row();
            row = cells_.row_of(i);
            places.push_back(cells_.place_in_row(i));
        }
        end_row();
        out += (rows.empty() ? "none" : rows) + ".";
    }
    out += " " + counts(board_) + ", " + std::to_string(board_.count(Holder::empty)) + " empty.";
    if (board_.cursor >= 0) out += " The cursor: " + place_name(cells_, board_.cursor, false) + ".";
    return out;
}

}  // namespace korvane::host
