// A default board built and drawn on an emulated PC with a chosen adapter,
// as start-up leaves the screen (board, panels, scores, cursor on cell 1).
#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "pc/graphics.h"
#include "screen/cursor.h"
#include "screen/draw.h"
#include "tests/support/emulated_pc.h"
#include "tests/support/start_board.h"

namespace korvane::testing {

inline EmulatedPc::Options on(pc::Adapter adapter, const std::string& script = "") {
    EmulatedPc::Options o;
    o.adapter = adapter;
    o.script = script;
    return o;
}

struct DrawnBoard {
    explicit DrawnBoard(pc::Adapter adapter, const std::string& script = "")
        : pc(on(adapter, script)) {
        start_board(board);
        drawcircs(&board);
        drawcursor(&board);
    }

    // The drawing colour: the highest colour of the adapter.
    int white() const { return getmaxx() == 719 ? 1 : 15; }

    std::vector<std::uint8_t> region(int x0, int y0, int x1, int y1) const {
        std::vector<std::uint8_t> out;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) out.push_back(pc.pixel(x, y));
        }
        return out;
    }
    std::vector<std::uint8_t> screen() const { return region(0, 0, getmaxx(), getmaxy()); }

    // Events traced since `mark` (an earlier events().size()).
    std::vector<std::string> since(size_t mark) const {
        std::vector<std::string> all = pc.events();
        return std::vector<std::string>(all.begin() + static_cast<long>(mark), all.end());
    }

    EmulatedPc pc;
    circarray board{};
};

}  // namespace korvane::testing
