// What the terminal host draws, as bytes for the terminal: the text page as
// real text, the graphics screen as coloured symbols (with its small print
// written as text over them) or as sixel or kitty pictures, centred in its
// 4:3 area. It keeps what the terminal shows, so that each new screen sends
// only what changed, and nothing at all when nothing did.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cell_grid.h"
#include "discs.h"
#include "host/host.h"
#include "host/picture.h"
#include "layout.h"
#include "mode.h"
#include "text_view.h"

namespace korvane::term {

class SymbolRenderer;
class PixelRenderer;

class Painter {
  public:
    // `ascii`: characters only of ASCII (the locale has no UTF-8).
    Painter(TermMode mode, Colours colours, const TermSize& size, bool ascii = false);
    Painter(TermMode mode, bool truecolour, const TermSize& size)
        : Painter(mode, truecolour ? Colours::direct : Colours::palette, size) {}
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The bytes that clear the terminal; what it showed is forgotten.
    std::string clear();
    // The bytes that bring the terminal from what it shows to `screen`:
    // none when it shows that already.
    std::string show(const host::Screen& screen);
    // The terminal is now of `size` (or was cleared behind our back): the
    // bytes that clear it and draw the last screen again to fit.
    std::string refit(const TermSize& size);

    // A line of the program's own for the viewer, on the terminal's bottom
    // row from now on, the picture fitted above it: the bytes that clear the
    // terminal and draw the last screen again with it.
    std::string set_notice(std::string line);

    // The cells the mouse driver's range lies over: the picture's area, or
    // on the text page its 80 x 25 cells.
    CellRect pointer_area() const;
    // The last text page shown, as lines of plain text (see text_page_lines).
    std::string final_page() const;

    TermMode mode() const { return mode_; }
    const TermSize& size() const { return size_; }

  private:
    std::string draw();
    std::uint32_t black() const { return terminal_colour(0x000000, colours_); }
    // The notice's row: its characters from the left, clipped to the width,
    // in the text page's colours; into the grid, or as bytes of their own
    // (beside pictures, which the grid does not hold).
    Cell notice_cell(int column) const;
    void put_notice(CellGrid& grid) const;
    std::string notice_row() const;
    void make_renderer();

    TermMode mode_;
    Colours colours_;
    bool ascii_;
    TermSize size_;
    std::unique_ptr<SymbolRenderer> symbols_;
    std::unique_ptr<PixelRenderer> pixels_;
    GridWriter writer_;
    CellRect area_;
    bool shown_ = false;  // a screen has been drawn
    bool text_ = false;   // it was the text page
    host::Picture picture_;
    std::vector<Label> labels_;
    std::vector<Disc> discs_;
    std::string page_;  // the last text page's 80 x 25 characters
    std::string notice_;
    bool notice_sent_ = false;  // beside pictures: written since the last clear
};

}  // namespace korvane::term
