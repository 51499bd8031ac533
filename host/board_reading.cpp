// Reading who holds the board's cells from the screen's filled ellipses.
#include "host/board_reading.h"

#include <algorithm>

namespace korvane::host {

namespace {

// The fill patterns of the two sides' circles: the player's hatch and the
// computer's close dots. Any other fill is an empty cell.
constexpr int yours_pattern = 7;
constexpr int computers_pattern = 11;

Holder holder_of(int pattern) {
    if (pattern == yours_pattern) return Holder::yours;
    if (pattern == computers_pattern) return Holder::computers;
    return Holder::empty;
}

Holder opponent(Holder side) {
    return side == Holder::yours ? Holder::computers : Holder::yours;
}

}  // namespace

int BoardState::count(Holder holder) const {
    return static_cast<int>(std::count(holders.begin(), holders.end(), holder));
}

void read_board(const BoardCells& cells, std::span<const FilledEllipse> ellipses,
                BoardState& state) {
    state.holders.resize(static_cast<std::size_t>(cells.size()), Holder::empty);
    if (state.cursor >= cells.size()) state.cursor = -1;
    for (const FilledEllipse& e : ellipses) {
        const int index = cells.index_at(e.x, e.y);
        if (index >= 0 && e.x_radius == cells.x_radius())
            state.holders[static_cast<std::size_t>(index)] = holder_of(e.pattern);
    }
    // The cursor's dot: solid on an empty cell, empty on a taken one. An
    // empty dot left on a cell that is empty now shows nothing.
    for (const FilledEllipse& e : ellipses) {
        const int index = cells.index_at(e.x, e.y);
        if (index < 0 || e.x_radius >= cells.x_radius()) continue;
        if (e.pattern != 0 || state.holders[static_cast<std::size_t>(index)] != Holder::empty)
            state.cursor = index;
    }
}

std::vector<int> turned_by(const BoardCells& cells, const std::vector<Holder>& holders, int index,
                           Holder side) {
    std::vector<int> turned;
    if (index < 0 || index >= cells.size() ||
        holders[static_cast<std::size_t>(index)] != Holder::empty)
        return turned;
    const Holder other = opponent(side);
    for (int d = 0; d < BoardCells::directions; ++d) {
        std::vector<int> run;
        int c = cells.next(index, d);
        while (c >= 0 && holders[static_cast<std::size_t>(c)] == other) {
            run.push_back(c);
            c = cells.next(c, d);
        }
        if (!run.empty() && c >= 0 && holders[static_cast<std::size_t>(c)] == side)
            turned.insert(turned.end(), run.begin(), run.end());
    }
    return turned;
}

std::string place_name(const BoardCells& cells, int index, bool capital) {
    return std::string(capital ? "Row " : "row ") + std::to_string(cells.row_of(index)) +
           ", cell " + std::to_string(cells.place_in_row(index));
}

const char* holder_name(Holder holder) {
    switch (holder) {
        case Holder::yours:
            return "yours";
        case Holder::computers:
            return "the computer's";
        case Holder::empty:
            break;
    }
    return "empty";
}

}  // namespace korvane::host
