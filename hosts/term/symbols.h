// Symbols mode: the emulated screen drawn with Unicode block and line
// symbols in colour, by chafa.
//
// The screen is first halved both ways in linear light. A fill pattern
// repeats every 8 pixels and its finest dots every 2, so a 2 x 2 box keeps
// each pattern's tile whole: the close dots become an even fill of their
// true brightness and the hatch keeps its lattice, which is what tells the
// two sides' circles apart at a few pixels per cell. Thin white lines keep
// their brightness too. The halved screen is then scaled to 8 x 8 pixels a
// cell (chafa's own cell), each cell from its own part of the screen only.
//
// The work follows the change: only the cells whose part of the screen
// changed since the last picture are made again, and a cell's symbol and
// colours are kept by its 8 x 8 pixels (the board repeats the same cells
// many times), so chafa is asked only about pixels it has not seen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cell_grid.h"
#include "host/picture.h"
#include "resample.h"

namespace korvane::term {

class SymbolRenderer {
  public:
    // `ascii`: ASCII characters only, for a terminal without UTF-8.
    SymbolRenderer(Colours colours, bool ascii);
    ~SymbolRenderer();
    SymbolRenderer(const SymbolRenderer&) = delete;
    SymbolRenderer& operator=(const SymbolRenderer&) = delete;

    // `picture` drawn into `grid` at (left, top), columns x rows cells.
    void draw(const host::Picture& picture, int columns, int rows, CellGrid& grid, int left,
              int top);

  private:
    struct Chafa;
    // Starts afresh for a picture of another size or palette, or another area.
    void restart(const host::Picture& picture, int columns, int rows);
    // Marks what changed from the last picture: the halved pixels made
    // again, the cells they lie in to be made again.
    void mark_changes(const host::Picture& picture);
    void halve_run(const host::Picture& picture, int half_row, int first, int last);
    void mark_cells(int half_row, int first, int last);
    // The 8 x 8 RGB pixels of a cell.
    void cell_pixels(int column, int row, std::uint8_t* out) const;
    // Makes the marked cells, through chafa for pixels not seen before.
    void make_cells();
    void ask_chafa(const std::vector<int>& cells, const std::vector<std::string>& blocks);

    std::unique_ptr<Chafa> chafa_;
    Colours colours_;
    host::Picture shown_;  // the picture the cells were made from
    int columns_ = 0;
    int rows_ = 0;
    int half_width_ = 0;
    int half_height_ = 0;
    std::vector<float> half_;          // the halved picture in linear light, RGB
    std::vector<Span> across_;         // per pixel column of the cells, its halved pixels
    std::vector<Span> down_;           // and per pixel row
    std::vector<Cell> cells_;          // columns_ x rows_
    std::vector<std::uint8_t> stale_;  // per cell: to be made again
    std::unordered_map<std::string, Cell> known_;  // by a cell's 8 x 8 pixels
};

}  // namespace korvane::term
