// Drawing the emulated screen into the terminal, sending only the changes.
#include "painter.h"

#include "kitty.h"
#include "pixels.h"
#include "symbols.h"

namespace korvane::term {

namespace {

// The text page's colours: light grey on black.
constexpr std::uint32_t page_ink = 0xAAAAAA;

}  // namespace

// Only prepares state; the first bytes for the terminal come from clear() or show().
// make_renderer() reads mode_ and size_, which the initialiser list has already set.
Painter::Painter(TermMode mode, Colours colours, const TermSize& size, bool ascii)
    : mode_(mode), colours_(colours), ascii_(ascii), size_(size) {
    make_renderer();
    writer_.reset(size_.columns, size_.rows);
}

// Defined here because the header only declares the two renderers, and unique_ptr needs their
// complete types to destroy them.
Painter::~Painter() = default;

// Sets exactly one of symbols_ and pixels_, so the other methods test pixels_ to tell the modes
// apart. The symbol renderer does not depend on the cell's pixel size and is kept; the pixel
// renderer takes that size when built, so each call replaces it.
void Painter::make_renderer() {
    if (mode_ == TermMode::symbols) {
        if (!symbols_) symbols_ = std::make_unique<SymbolRenderer>(colours_, ascii_);
        return;
    }
    pixels_ = std::make_unique<PixelRenderer>(
        mode_ == TermMode::sixel ? PixelProtocol::sixel : PixelProtocol::kitty, size_.cell_width,
        size_.cell_height);
}

std::string Painter::clear() {
    // Cleared in black (terminals erase in the background colour set), so
    // that the border around a picture is black as on a monitor, whatever
    // the terminal's own background.
    std::string bytes = "\x1b[0m\x1b[" + colour_parameters("48", black()) + "m\x1b[2J\x1b[0m";
    if (mode_ == TermMode::kitty) bytes += kitty_delete_all;
    // Every record of what the terminal shows is dropped together with the erase; one left behind
    // would make the next draw skip cells that are now blank. The screen itself (shown_, picture_,
    // page_) stays, for refit() to draw again.
    writer_.reset(size_.columns, size_.rows);
    if (pixels_) pixels_->reset();
    notice_sent_ = false;
    return bytes;
}

std::string Painter::show(const host::Screen& screen) {
    const bool text = screen.text != nullptr;
    std::vector<Label> labels;
    std::vector<Disc> discs;
    if (!text) {
        // Colours are converted before the comparison below, so labels and discs are compared in
        // the form they are sent. Without a palette every index gives white.
        auto colour = [&](int index) {
            return terminal_colour(screen.palette ? screen.palette[index & 15] : 0xFFFFFF,
                                   colours_);
        };
        for (const host::TextLabel& l : screen.labels)
            labels.push_back(Label{l.x, l.y, l.scale, colour(l.colour), std::string(l.text)});
        for (const host::FilledEllipse& e : screen.ellipses) {
            discs.push_back(Disc{e, colour(e.colour), colour(e.outline), colour(0)});
        }
    }
    if (shown_ && text == text_) {
        const bool same =
            text ? page_.compare(0, std::string::npos, screen.text, page_columns * page_rows) == 0
                 : picture_.same_as(screen) && labels == labels_ && discs == discs_;
        if (same) return {};
    }
    // Only the pixel modes need a clear on a switch; in symbols mode page and picture go through
    // the same grid, and writer_ sends the cells that differ.
    std::string out;
    // Pictures are not text: going from one to the other starts afresh.
    if (shown_ && text != text_ && pixels_) out += clear();
    // Both flags and the kept screen must be set before draw(), which takes no arguments and reads
    // only members.
    shown_ = true;
    text_ = text;
    if (text) {
        page_.assign(screen.text, static_cast<std::size_t>(page_columns * page_rows));
    } else {
        picture_.copy_from(screen);
        labels_ = std::move(labels);
        discs_ = std::move(discs);
    }
    out += draw();
    return out;
}

std::string Painter::refit(const TermSize& size) {
    const bool cells_changed =
        size.cell_width != size_.cell_width || size.cell_height != size_.cell_height;
    // Stored first, because make_renderer() and clear() both work from size_.
    size_ = size;
    if (cells_changed && pixels_) make_renderer();
    std::string out = clear();
    if (shown_) out += draw();
    return out;
}

std::string Painter::set_notice(std::string line) {
    notice_ = std::move(line);
    // The size is unchanged, so the renderer is kept, but everything is cleared and drawn again.
    // An empty line gives the bottom row back.
    return refit(size_);
}

Cell Painter::notice_cell(int column) const {
    const auto at = static_cast<std::size_t>(column);
    // Past the end of the text come blanks, so the row is painted over its full width.
    const char32_t symbol = at < notice_.size() ? static_cast<unsigned char>(notice_[at]) : U' ';
    return Cell{symbol, terminal_colour(page_ink, colours_), black()};
}

void Painter::put_notice(CellGrid& grid) const {
    if (notice_.empty()) return;
    for (int column = 0; column < size_.columns; ++column) {
        grid.put(column, size_.rows - 1, notice_cell(column));
    }
}

std::string Painter::notice_row() const {
    if (notice_.empty() || notice_sent_) return {};
    const Cell first = notice_cell(0);
    // Cursor rows count from 1, so size_.rows is the same bottom row that put_notice() calls
    // size_.rows - 1. The first cell's colours serve for the whole row, as notice_cell() gives
    // every column the same ones.
    std::string bytes = "\x1b[" + std::to_string(size_.rows) + ";1H\x1b[0m\x1b[" +
                        colour_parameters("38", first.fg) + ";" +
                        colour_parameters("48", first.bg) + "m";
    for (int column = 0; column < size_.columns; ++column) {
        append_utf8(notice_cell(column).symbol, bytes);
    }
    return bytes + "\x1b[0m";
}

std::string Painter::draw() {
    CellGrid grid(size_.columns, size_.rows, Cell{U' ', black(), black()});
    if (text_) {
        draw_text_page(page_.c_str(), terminal_colour(page_ink, colours_), black(), grid);
        put_notice(grid);
        return writer_.update(grid);
    }
    if (pixels_) {
        // The bottom row stays free: a picture that ends on it would scroll.
        area_ = picture_area(size_, 1);
        std::string bytes = pixels_->update(picture_, area_) + notice_row();
        // Set only after notice_row() has read it; later updates then leave the row alone until
        // clear() resets it.
        notice_sent_ = !notice_.empty();
        return bytes;
    }
    area_ = picture_area(size_, notice_.empty() ? 0 : 1);
    symbols_->draw(picture_, area_.columns, area_.rows, grid, area_.left, area_.top);
    if (ascii_)
        draw_discs_in_ascii(discs_, picture_.width, picture_.height, area_, grid);
    else if (discs_as_characters(discs_, area_.rows, picture_.height))
        draw_discs(discs_, picture_.width, picture_.height, area_, false, grid);
    std::vector<Label> as_text;
    for (const Label& label : labels_) {
        if (label_as_text(label.scale, area_.rows, picture_.height)) as_text.push_back(label);
    }
    // Later writes to the grid win: labels go over discs and picture, and the notice over them
    // all.
    draw_labels(as_text, picture_.width, picture_.height, area_, black(), grid);
    put_notice(grid);
    return writer_.update(grid);
}

CellRect Painter::pointer_area() const {
    // The text page does not set area_, which still holds the last picture's place.
    if (text_) return CellRect{0, 0, page_columns, page_rows};
    return area_;
}

std::string Painter::final_page() const {
    // page_ outlives a switch to graphics, so this gives the last text page even while a picture
    // is shown.
    return page_.empty() ? std::string() : text_page_lines(page_.c_str());
}

}  // namespace korvane::term
