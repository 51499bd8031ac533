// The game's records. Every field is a signed 16-bit integer and no record
// holds a reference, so copying a record's value copies all of it (the
// take-back copy relies on this). Arrays numbered from 1 leave element 0
// unused; in neighbour links and cell lists, 0 means "no cell".
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

using int16 = std::int16_t;

// An integer result kept as the 16-bit original keeps it: the low 16 bits,
// read as signed, so a sum or product past the range wraps around. Applied
// where the original stores or divides an intermediate value. Values
// computed in floating point are truncated with a plain cast instead.
constexpr int16 wrap16(std::int32_t value) {
    return static_cast<int16>(value);
}

// One cell of the board.
struct onecirc {
    int16 x;     // centre, pixels
    int16 y;     // centre, pixels, growing downward
    int16 f;     // owner code: 0 empty, pf1 or pf2 (also the fill pattern)
    int16 w;     // weight for the computer's choice at levels 3 and 4
    int16 n[6];  // neighbour in direction 0 right, 1 down-right, 2 down-left,
                 // 3 left, 4 up-left, 5 up-right; 0 off the board
    int16 at;    // anchor mark for `turn`: 0 none, 1 anchored and owned, 2 would be
    int16 atf;   // anchor mark for `nturn`
    int16 nn;    // carried, never used
};

// The whole game state.
struct circarray {
    int16 nrows;    // board rows (9)
    int16 ncols;    // cells in the middle row (12)
    int16 ncircs;   // cells, entries 1..ncircs of xy (88)
    int16 r;        // cell radius along x
    int16 pf1;      // owner code of the human's side (7)
    int16 pf2;      // owner code of the computer's side (11)
    int16 turn;     // side to move
    int16 nturn;    // side not to move
    int16 icirc;    // cell under the cursor
    int16 npasses;  // passes in a row
    int16 nbutts;   // mouse buttons: 0 no mouse, 2 or 3
    int16 cf;       // owner code the computer plays
    int16 level;    // computer's level 1..4
    int16 levela;   // level of the human's side in demo play
    int16 sound;    // 1 sound on, 0 off
    int16 pf0c;     // empty cells
    int16 pf1c;     // cells of pf1
    int16 pf2c;     // cells of pf2
    int16 passleg;  // 1 when the side to move has no legal placement
    int16 demo;     // 1 in demo play
    onecirc xy[100];
};

// Cells captured by one placement, direction 0..5, nearest first.
struct takearray {
    int16 ntakes;
    int16 takes[100];
};

struct leginfo {
    int16 ncirc;   // cell of a legal placement
    int16 ntakes;  // carried, never used
};

// Legal placements of one side, ascending cell numbers.
struct legalarray {
    int16 nlegals;
    leginfo legals[100];
};

// One screen row of the mouse hit map.
struct rowofboxes {
    int16 mcols;
    int16 circnum[15];  // cells from the left
};

// The mouse hit map: board rows from the top.
struct mousemap {
    int16 mrows;
    rowofboxes boxes[15];
};

// One reading of the mouse.
struct MOUSE {
    int16 x;
    int16 y;
    int16 left_button;
    int16 right_button;
    int16 middle_button;
};

static_assert(std::is_trivially_copyable_v<circarray>);
static_assert(sizeof(onecirc) == 13 * sizeof(int16));

}  // namespace korvane
