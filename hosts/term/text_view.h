// Text as real characters in the terminal: the 80 x 25 text page, and the
// small print of the graphics screen (the message line, the panel labels)
// written over the picture where the picture's cells are too coarse to
// read it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cell_grid.h"
#include "host/host.h"
#include "layout.h"

namespace korvane::term {

inline constexpr int page_columns = 80;
inline constexpr int page_rows = 25;

// The text page's characters in `ink` on `paper`, from the grid's top-left.
void draw_text_page(const char* characters, std::uint32_t ink, std::uint32_t paper, CellGrid& grid);

// The page as lines of plain text, trailing blanks and blank rows at the
// end left out: what the terminal keeps on its normal screen afterwards.
std::string text_page_lines(const char* characters);

// A label of the graphics screen, copied.
struct Label {
    int x = 0;
    int y = 0;
    int scale = 1;
    std::uint32_t ink = 0;  // the colour in the grid's terms
    std::string text;
    bool operator==(const Label&) const = default;
};

// Whether a label of character size 8 * scale is drawn as text over an
// area of `rows` rows showing a picture `picture_height` pixels tall: when
// its characters would be less than three rows tall.
bool label_as_text(int scale, int rows, int picture_height);

// Writes each label centred on where the screen shows it, in its ink on
// `paper`, after blanking the cells the pixels of all of them covered (so
// that a label whose box reaches another's row leaves that one's text be).
// The picture is picture_width x picture_height pixels shown in `area`.
void draw_labels(std::span<const Label> labels, int picture_width, int picture_height,
                 const CellRect& area, std::uint32_t paper, CellGrid& grid);

}  // namespace korvane::term
