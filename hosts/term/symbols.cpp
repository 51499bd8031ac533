// Symbols mode through chafa's canvas, cell by cell as the picture changes.
#include "symbols.h"

#include <chafa.h>

#include <algorithm>
#include <cstring>

namespace korvane::term {

namespace {

constexpr int cell_pixels_across = 8;  // chafa's cell
constexpr int cell_pixels_down = 8;
// 8 x 8 pixels of 3 bytes, 192 in all: the length of each key in known_.
constexpr std::size_t block_bytes = cell_pixels_across * cell_pixels_down * 3;
// Cells chafa is asked about at once, side by side on a canvas of one row.
constexpr int batch_cells = 64;
// Cells kept by their pixels; past this many they are forgotten.
constexpr std::size_t most_known = 1 << 14;

}  // namespace

// Owns one reference to each chafa object. The destructor tests each pointer because they start
// null and are filled one after another.
struct SymbolRenderer::Chafa {
    ChafaSymbolMap* symbols = nullptr;
    ChafaCanvasConfig* config = nullptr;
    ChafaCanvas* canvas = nullptr;  // batch_cells x 1

    ~Chafa() {
        if (canvas) chafa_canvas_unref(canvas);
        if (config) chafa_canvas_config_unref(config);
        if (symbols) chafa_symbol_map_unref(symbols);
    }
};

SymbolRenderer::SymbolRenderer(Colours colours, bool ascii)
    : chafa_(std::make_unique<Chafa>()), colours_(colours) {
    // The cells asked about at once are few: starting threads for them
    // would cost more than it saves.
    chafa_set_n_threads(1);
    Chafa& c = *chafa_;
    // Blocks and line symbols, narrow only: every cell is one column wide.
    // Without UTF-8, the ASCII characters' shapes.
    c.symbols = chafa_symbol_map_new();
    if (ascii) {
        // A few characters by how much of the cell they cover, not the
        // whole of ASCII, whose best fits read as a soup of punctuation.
        for (const gunichar symbol : {U' ', U'.', U':', U'#'})
            chafa_symbol_map_add_by_range(c.symbols, symbol, symbol);
    } else {
        chafa_symbol_map_add_by_tags(
            c.symbols,
            static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                         CHAFA_SYMBOL_TAG_SPACE));
    }
    // Taken out after the adding above, so it applies to either choice; a wide symbol would spill
    // into the next column.
    chafa_symbol_map_remove_by_tags(
        c.symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_INVERTED));
    c.config = chafa_canvas_config_new();
    // This must agree with ask_chafa(), which reads RGB values for direct colours and palette
    // indices for the other two.
    chafa_canvas_config_set_canvas_mode(
        c.config, colours == Colours::direct    ? CHAFA_CANVAS_MODE_TRUECOLOR
                  : colours == Colours::palette ? CHAFA_CANVAS_MODE_INDEXED_240
                                                : CHAFA_CANVAS_MODE_INDEXED_16);
    chafa_canvas_config_set_pixel_mode(c.config, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_symbol_map(c.config, c.symbols);
    chafa_canvas_config_set_color_space(c.config, CHAFA_COLOR_SPACE_RGB);
    // Dithering could make a cell depend on its place or its neighbours, while known_ relies on
    // the same pixels giving the same cell wherever they stand.
    chafa_canvas_config_set_dither_mode(c.config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(c.config, FALSE);
    chafa_canvas_config_set_work_factor(c.config, 0.5f);
    // The geometry stays fixed whatever the terminal's size; ask_chafa() passes any number of
    // cells through it in batches.
    chafa_canvas_config_set_geometry(c.config, batch_cells, 1);
    c.canvas = chafa_canvas_new(c.config);
}

SymbolRenderer::~SymbolRenderer() = default;

// Rebuilds everything that depends on the picture's size, its palette or the cell area. known_ is
// kept, since its answers depend on a cell's pixels alone.
void SymbolRenderer::restart(const host::Picture& picture, int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // A 640 x 350 picture is kept as 320 x 175 linear-light pixels; the lower bound of 1 keeps a
    // one-pixel picture from having no pixels at all.
    half_width_ = std::max(1, picture.width / 2);
    half_height_ = std::max(1, picture.height / 2);
    half_.assign(static_cast<std::size_t>(half_width_) * static_cast<std::size_t>(half_height_) * 3,
                 0.0f);
    // The spans depend only on the sizes, so they are worked out once for each sample column and
    // row. With 80 columns there are 640 sample columns, and over 320 halved pixels each covers
    // half of one.
    across_.clear();
    for (int x = 0; x < columns * cell_pixels_across; ++x)
        across_.push_back(area_span(x, columns * cell_pixels_across, half_width_));
    down_.clear();
    for (int y = 0; y < rows * cell_pixels_down; ++y)
        down_.push_back(area_span(y, rows * cell_pixels_down, half_height_));
    cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), Cell{});
    // 1 means the cell must be made again, 0 that it is up to date, and make_cells() uses 2 for a
    // cell waiting on its twin. All start at 1, so the halving below needs no mark_cells().
    stale_.assign(cells_.size(), 1);
    for (int y = 0; y < half_height_; ++y) halve_run(picture, y, 0, half_width_ - 1);
}

// Recomputes halved pixels first to last, both included, of one halved row, each as the mean of a
// 2 x 2 block. The mean is taken on linear values, so the palette's 16 entries are converted first
// and then looked up for each pixel.
void SymbolRenderer::halve_run(const host::Picture& picture, int half_row, int first, int last) {
    float linear[16][3];
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint32_t c = picture.palette[i];
        linear[i][0] = to_linear(static_cast<std::uint8_t>(c >> 16));
        linear[i][1] = to_linear(static_cast<std::uint8_t>(c >> 8));
        linear[i][2] = to_linear(static_cast<std::uint8_t>(c));
    }
    const auto width = static_cast<std::size_t>(picture.width);
    const std::uint8_t* top =
        picture.pixels.data() + static_cast<std::size_t>(half_row) * 2 * width;
    // With a single row the top row stands in for the missing one, so the four-part mean keeps its
    // weight; the right column is treated alike.
    const std::uint8_t* bottom = 2 * half_row + 1 < picture.height ? top + width : top;
    for (int x = first; x <= last; ++x) {
        const auto left = static_cast<std::size_t>(2 * x);
        const std::size_t right = 2 * x + 1 < picture.width ? left + 1 : left;
        float* out = half_.data() + (static_cast<std::size_t>(half_row) * half_width_ + x) * 3;
        for (int k = 0; k < 3; ++k) {
            out[k] = 0.25f * (linear[top[left] & 15][k] + linear[top[right] & 15][k] +
                              linear[bottom[left] & 15][k] + linear[bottom[right] & 15][k]);
        }
    }
}

void SymbolRenderer::mark_cells(int half_row, int first, int last) {
    // The cells whose halved pixels [first, last] x half_row lie in: those
    // whose share of the halved picture overlaps them.
    auto cells_over = [](int from, int to, int cells, int pixels, int& lo, int& hi) {
        // Rounds the start down and the end up, so partly covered cells count. With 80 cells over
        // 320 pixels, pixels 5 to 9 give lo = 400 / 320 = 1 and hi = (800 + 319) / 320 - 1 = 2.
        // The products are taken as long long so that they cannot overflow an int.
        lo = static_cast<int>(static_cast<long long>(from) * cells / pixels);
        hi = static_cast<int>((static_cast<long long>(to + 1) * cells + pixels - 1) / pixels) - 1;
        hi = std::min(hi, cells - 1);
    };
    int row_lo, row_hi, column_lo, column_hi;
    cells_over(half_row, half_row, rows_, half_height_, row_lo, row_hi);
    cells_over(first, last, columns_, half_width_, column_lo, column_hi);
    for (int row = row_lo; row <= row_hi; ++row) {
        std::fill_n(stale_.begin() + static_cast<std::ptrdiff_t>(row) * columns_ + column_lo,
                    column_hi - column_lo + 1, std::uint8_t{1});
    }
}

// Compares with shown_, so it must run before draw() replaces it, and only when size and palette
// are unchanged: the rows are compared byte by byte as colour indices.
void SymbolRenderer::mark_changes(const host::Picture& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    // Source rows are taken in pairs because each pair feeds one halved row.
    for (int half_row = 0; half_row < half_height_; ++half_row) {
        // The changed pixels of this pair of rows, from first to last.
        std::size_t first = width, last = 0;
        for (int y = 2 * half_row; y < std::min(2 * half_row + 2, picture.height); ++y) {
            const std::uint8_t* now = picture.pixels.data() + static_cast<std::size_t>(y) * width;
            const std::uint8_t* was = shown_.pixels.data() + static_cast<std::size_t>(y) * width;
            if (std::memcmp(now, was, width) == 0) continue;
            // memcmp has found a difference, so both scans stop inside the row.
            std::size_t a = 0, b = width - 1;
            while (now[a] == was[a]) ++a;
            while (now[b] == was[b]) --b;
            // The two rows' ranges are joined into one: changes at 10 to 12 above and 15 to 20
            // below give 10 to 20, thus halved pixels 5 to 10. The unchanged ones between are
            // merely worked out again.
            first = std::min(first, a);
            last = std::max(last, b);
        }
        // The starting values, first = width and last = 0, remain only when neither row changed.
        if (first > last) continue;
        const int half_first = static_cast<int>(first / 2);
        const int half_last = std::min(static_cast<int>(last / 2), half_width_ - 1);
        // The halved pixels are brought up to date here, while the marked cells are made later by
        // make_cells(), once all rows are done.
        halve_run(picture, half_row, half_first, half_last);
        mark_cells(half_row, half_first, half_last);
    }
}

// Writes the cell's 192 bytes to `out`, row by row. Each sample is a weighted sum over the halved
// pixels its two spans cover, a pixel's weight being the product of its row and column shares. The
// sum is made in linear light and turned into sRGB only at the end.
void SymbolRenderer::cell_pixels(int column, int row, std::uint8_t* out) const {
    for (int j = 0; j < cell_pixels_down; ++j) {
        const Span& down = down_[static_cast<std::size_t>(row * cell_pixels_down + j)];
        for (int i = 0; i < cell_pixels_across; ++i) {
            const Span& across = across_[static_cast<std::size_t>(column * cell_pixels_across + i)];
            float sum[3] = {0, 0, 0};
            for (std::size_t v = 0; v < down.weights.size(); ++v) {
                const float* line =
                    half_.data() + static_cast<std::size_t>(down.first + static_cast<int>(v)) *
                                       static_cast<std::size_t>(half_width_) * 3;
                for (std::size_t u = 0; u < across.weights.size(); ++u) {
                    const float w = down.weights[v] * across.weights[u];
                    const float* p =
                        line + static_cast<std::size_t>(across.first + static_cast<int>(u)) * 3;
                    sum[0] += p[0] * w;
                    sum[1] += p[1] * w;
                    sum[2] += p[2] * w;
                }
            }
            for (int k = 0; k < 3; ++k) *out++ = to_srgb(sum[k]);
        }
    }
}

// The two lists run in parallel: blocks[n] holds the pixels of cell cells[n]. There may be at most
// batch_cells of them, the canvas's width. Each answer goes both into cells_ and into known_.
void SymbolRenderer::ask_chafa(const std::vector<int>& cells,
                               const std::vector<std::string>& blocks) {
    Chafa& c = *chafa_;
    constexpr int width = batch_cells * cell_pixels_across;
    // A short batch leaves the rest of the canvas black, and those cells are never read back.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * cell_pixels_down * 3, 0);
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        for (int j = 0; j < cell_pixels_down; ++j) {
            // Blocks lie side by side, so each is copied a row at a time: row 1 of block 2 starts
            // at pixel 512 + 16 = 528, byte 1584.
            std::memcpy(
                pixels.data() + (static_cast<std::size_t>(j) * width + n * cell_pixels_across) * 3,
                blocks[n].data() + static_cast<std::size_t>(j) * cell_pixels_across * 3,
                cell_pixels_across * 3);
        }
    }
    chafa_canvas_draw_all_pixels(c.canvas, CHAFA_PIXEL_RGB8, pixels.data(), width, cell_pixels_down,
                                 width * 3);
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const int x = static_cast<int>(n);
        Cell cell;
        cell.symbol = static_cast<char32_t>(chafa_canvas_get_char_at(c.canvas, x, 0));
        gint fg = 0;
        gint bg = 0;
        if (colours_ == Colours::direct) {
            chafa_canvas_get_colors_at(c.canvas, x, 0, &fg, &bg);
            cell.fg = static_cast<std::uint32_t>(fg) & 0xFFFFFF;
            cell.bg = static_cast<std::uint32_t>(bg) & 0xFFFFFF;
        } else {
            // The raw colours are palette indices here; `kind` is joined to the index to record
            // which palette it belongs to.
            chafa_canvas_get_raw_colors_at(c.canvas, x, 0, &fg, &bg);
            const std::uint32_t kind = colours_ == Colours::palette ? indexed_colour : basic_colour;
            cell.fg = kind | (static_cast<std::uint32_t>(fg) & 0xFF);
            cell.bg = kind | (static_cast<std::uint32_t>(bg) & 0xFF);
        }
        // A blank's foreground is never seen: one colour for it keeps
        // unchanged blanks from being written again.
        if (cell.symbol == U' ') cell.fg = cell.bg;
        cells_[static_cast<std::size_t>(cells[n])] = cell;
        // Emptied as a whole before the insertion, so the store never exceeds its limit. This can
        // happen in the middle of a batch, which is why make_cells() must cope with a twin's
        // answer being gone.
        if (known_.size() >= most_known) known_.clear();
        known_.emplace(blocks[n], cell);
    }
}

// Brings every stale cell up to date in two passes. The first takes cells from known_ where it can
// and queues the others for chafa; the second fills in the cells whose pixels were already queued.
void SymbolRenderer::make_cells() {
    std::vector<int> asked;
    std::vector<std::string> blocks;
    std::string block(block_bytes, '\0');
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const std::size_t i = static_cast<std::size_t>(row * columns_ + column);
            if (!stale_[i]) continue;
            // Cleared at once, since each path below either fills the cell, queues it or marks it
            // again with 2.
            stale_[i] = 0;
            cell_pixels(column, row, reinterpret_cast<std::uint8_t*>(block.data()));
            if (auto seen = known_.find(block); seen != known_.end()) {
                cells_[i] = seen->second;
                continue;
            }
            // The same pixels twice in one batch are asked about once.
            const auto twin = std::find(blocks.begin(), blocks.end(), block);
            if (twin != blocks.end()) {
                stale_[i] = 2;  // made from its twin's answer below
                continue;
            }
            asked.push_back(static_cast<int>(i));
            blocks.push_back(block);
            // Sent as soon as the canvas is full. Later cells with the same pixels then normally
            // find them in known_, so only the current batch needs searching for twins.
            if (blocks.size() == batch_cells) {
                ask_chafa(asked, blocks);
                asked.clear();
                blocks.clear();
            }
        }
    }
    // The last, partly filled batch must be answered before the second pass looks for its cells.
    if (!blocks.empty()) ask_chafa(asked, blocks);
    // The twins, now that their pixels are known.
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const std::size_t i = static_cast<std::size_t>(row * columns_ + column);
            if (stale_[i] != 2) continue;
            stale_[i] = 0;
            // The twin's pixels were not kept, but half_ has not changed since, so the same block
            // comes out again.
            cell_pixels(column, row, reinterpret_cast<std::uint8_t*>(block.data()));
            if (auto seen = known_.find(block); seen != known_.end()) {
                cells_[i] = seen->second;
            } else {  // forgotten meanwhile (the store was full)
                ask_chafa({static_cast<int>(i)}, {block});
            }
        }
    }
}

void SymbolRenderer::draw(const host::Picture& picture, int columns, int rows, CellGrid& grid,
                          int left, int top) {
    // With nothing to draw, the grid and the remembered picture both stay as they were.
    if (picture.empty() || columns <= 0 || rows <= 0) return;
    // The palette counts as well, because half_ holds colours rather than indices: a palette
    // change alters the halved picture even where no pixel index did.
    const bool same_kind = columns == columns_ && rows == rows_ && picture.width == shown_.width &&
                           picture.height == shown_.height && picture.palette == shown_.palette;
    if (same_kind) {
        mark_changes(picture);
    } else {
        restart(picture, columns, rows);
    }
    // Replaced only after mark_changes() has compared the old picture with the new one.
    shown_ = picture;
    make_cells();
    // Every cell is put, not only those just made: the caller starts from a blank grid each time
    // and leaves it to its writer to find what changed.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            grid.put(left + column, top + row,
                     cells_[static_cast<std::size_t>(row * columns + column)]);
}

}  // namespace korvane::term
