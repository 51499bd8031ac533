// Symbols mode: the emulated screen drawn with Unicode block and line
// symbols in colour, by chafa.
//
// The screen is first halved both ways in linear light. A fill pattern
// repeats every 8 pixels and its finest dots every 2, so a 2 x 2 box keeps
// each pattern's tile whole: the close dots become an even fill of their
// true brightness and the hatch keeps its lattice, which is what tells the
// two sides' circles apart at a few pixels per cell. Thin white lines keep
// their brightness too.
#pragma once

#include <memory>

#include "cell_grid.h"
#include "host/picture.h"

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
    std::unique_ptr<Chafa> chafa_;
    Colours colours_;
};

}  // namespace korvane::term
