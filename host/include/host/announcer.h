// What a player who cannot see the screen is told as the game goes, in short
// plain sentences: where the cursor went ("Row 4, cell 6: empty"), each
// placement with what it turned and the score ("You: row 4, cell 6. 3
// turned. You 6, PC 1."), the computer's the same way ("PC: ..."), passes,
// the sound switch, the message line as the game writes it (the level
// switches, the end of the game with the score), and the text pages as they
// are written; the whole board only on demand (describe()).
//
// It is made from what a host is told: the screens it is shown (the board
// read from their filled ellipses, the message line from their text), the
// keys the game took and the tones it sounded. A host feeds it as these come
// and asks what to say whenever the game pauses (waits, or polls and finds
// nothing to do), so that all a key did is said at once, once.
#pragma once

#include <string>
#include <vector>

#include "host/board_reading.h"
#include "host/host.h"

namespace korvane::host {

struct Said {
    std::string text;
    // New text of the text page, as the game wrote it (it may begin or end
    // within a line); otherwise one sentence or a few, a line of their own.
    bool page = false;
};

class Announcer {
  public:
    void seen(const Screen& screen);
    void taken(const InputEvent& key);
    void tone(int hz);

    // What changed since the game last paused, in the order it happened.
    std::vector<Said> settle();

    // Each side's cells row by row, the counts and the cursor's place.
    std::string describe() const;

    // The board as last said, for hosts that also show it as a list.
    const BoardCells& cells() const { return cells_; }
    const BoardState& board() const { return board_; }
    // Whether the text page shows, and its lines.
    bool on_text_page() const { return on_page_; }
    const std::string& page() const { return page_; }

  private:
    struct Key {
        char command = 0;  // what the game acts on: the character, or a
                           // two-read key's second read
        int tone = 0;      // the last tone that sounded after it
    };
    struct Move {
        int index = 0;
        Holder side = Holder::empty;
        int turned = 0;
        int yours = 0;  // the counts after it
        int computers = 0;
    };

    void settle_page(std::vector<Said>& out);
    void settle_board(std::vector<Said>& out);
    // The placements that lead from `before` to `after`, in order; false
    // when none do.
    bool story(const BoardState& before, const BoardState& after, std::vector<Move>& moves) const;
    std::string cursor_sentence(const BoardState& state) const;
    // "You 6, PC 1", and with a full stop.
    static std::string counts(const BoardState& state);
    std::string scores(const BoardState& state) const;

    BoardCells cells_;
    int revision_said_ = 0;  // of the cells, when the board was last said
    BoardState board_;
    // As last seen.
    std::vector<FilledEllipse> ellipses_;
    std::string message_;
    bool message_last_ = false;  // drawn after the panels' words
    std::string page_;
    bool on_page_ = false;
    bool fresh_ = false;  // seen since the last settle
    // As last said.
    std::string page_said_;
    std::string message_said_;
    bool message_last_said_ = false;
    std::vector<std::string> messages_said_;  // since the last key or move
    bool board_said_ = false;                 // the board was shown since the last page
    bool over_said_ = false;                  // the end of the game was said
    // Since the last settle.
    std::vector<Key> keys_;
    int loose_tone_ = 0;  // a tone with no key before it
};

}  // namespace korvane::host
