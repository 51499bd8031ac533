// The board as the screen shows it, read for the hosts that tell it (the
// text host, the page's list of cells): on the cells found on the screen
// (board_cells.h), who holds each, from the pattern it is filled with (the
// player's hatch, the computer's close dots, or none), and the cursor, a
// smaller filled circle on a cell. Nothing here knows the game beyond what
// its screen shows, and the rule by which a placement turns circles.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/board_cells.h"
#include "host/host.h"

namespace korvane::host {

enum class Holder : std::uint8_t { empty, yours, computers };

// Who holds each cell (in the cells' order: row by row) and where the
// cursor stands (-1: unknown).
struct BoardState {
    std::vector<Holder> holders;
    int cursor = -1;
    bool operator==(const BoardState&) const = default;

    int count(Holder holder) const;
};

// Reads `ellipses` into `state`: a cell they do not show keeps its holder,
// a cursor they do not show keeps its place. Sized to the board.
void read_board(const BoardCells& cells, std::span<const FilledEllipse> ellipses,
                BoardState& state);

// The cells `side` turns by placing on `index` of `holders`: none when the
// cell is taken or the placement encloses nothing.
std::vector<int> turned_by(const BoardCells& cells, const std::vector<Holder>& holders, int index,
                           Holder side);

// "Row 4, cell 6" (or "row 4, ..."), and who holds a cell: "yours", "the
// computer's", "empty".
std::string place_name(const BoardCells& cells, int index, bool capital);
const char* holder_name(Holder holder);

}  // namespace korvane::host
