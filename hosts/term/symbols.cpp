// Symbols mode through chafa's canvas, read back cell by cell.
#include "symbols.h"

#include <chafa.h>

#include "resample.h"

namespace korvane::term {

struct SymbolRenderer::Chafa {
    ChafaSymbolMap* symbols = nullptr;
    ChafaCanvasConfig* config = nullptr;
    ChafaCanvas* canvas = nullptr;
    int columns = 0;
    int rows = 0;

    ~Chafa() {
        if (canvas) chafa_canvas_unref(canvas);
        if (config) chafa_canvas_config_unref(config);
        if (symbols) chafa_symbol_map_unref(symbols);
    }
};

SymbolRenderer::SymbolRenderer(Colours colours, bool ascii)
    : chafa_(std::make_unique<Chafa>()), colours_(colours) {
    // The pictures are small and change in small parts: starting threads
    // for each would cost more than it saves.
    chafa_set_n_threads(1);
    Chafa& c = *chafa_;
    // Blocks and line symbols, narrow only: every cell is one column wide.
    // Without UTF-8, the ASCII characters' shapes.
    c.symbols = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(
        c.symbols,
        ascii ? CHAFA_SYMBOL_TAG_ASCII
              : static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                             CHAFA_SYMBOL_TAG_SPACE));
    chafa_symbol_map_remove_by_tags(
        c.symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_INVERTED));
    c.config = chafa_canvas_config_new();
    chafa_canvas_config_set_canvas_mode(
        c.config, colours == Colours::direct    ? CHAFA_CANVAS_MODE_TRUECOLOR
                  : colours == Colours::palette ? CHAFA_CANVAS_MODE_INDEXED_240
                                                : CHAFA_CANVAS_MODE_INDEXED_16);
    chafa_canvas_config_set_pixel_mode(c.config, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_symbol_map(c.config, c.symbols);
    chafa_canvas_config_set_color_space(c.config, CHAFA_COLOR_SPACE_RGB);
    chafa_canvas_config_set_dither_mode(c.config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(c.config, FALSE);
    chafa_canvas_config_set_work_factor(c.config, 0.5f);
}

SymbolRenderer::~SymbolRenderer() = default;

void SymbolRenderer::draw(const host::Picture& picture, int columns, int rows, CellGrid& grid,
                          int left, int top) {
    if (picture.empty() || columns <= 0 || rows <= 0) return;
    Chafa& c = *chafa_;
    if (!c.canvas || c.columns != columns || c.rows != rows) {
        if (c.canvas) chafa_canvas_unref(c.canvas);
        chafa_canvas_config_set_geometry(c.config, columns, rows);
        c.canvas = chafa_canvas_new(c.config);
        c.columns = columns;
        c.rows = rows;
    }
    const RgbImage half = resample(picture, picture.width / 2, picture.height / 2);
    chafa_canvas_draw_all_pixels(c.canvas, CHAFA_PIXEL_RGB8, half.rgb.data(), half.width,
                                 half.height, half.width * 3);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            Cell cell;
            cell.symbol = static_cast<char32_t>(chafa_canvas_get_char_at(c.canvas, x, y));
            gint fg = 0;
            gint bg = 0;
            if (colours_ == Colours::direct) {
                chafa_canvas_get_colors_at(c.canvas, x, y, &fg, &bg);
                cell.fg = static_cast<std::uint32_t>(fg) & 0xFFFFFF;
                cell.bg = static_cast<std::uint32_t>(bg) & 0xFFFFFF;
            } else {
                chafa_canvas_get_raw_colors_at(c.canvas, x, y, &fg, &bg);
                const std::uint32_t kind =
                    colours_ == Colours::palette ? indexed_colour : basic_colour;
                cell.fg = kind | (static_cast<std::uint32_t>(fg) & 0xFF);
                cell.bg = kind | (static_cast<std::uint32_t>(bg) & 0xFF);
            }
            // A blank's foreground is never seen: one colour for it keeps
            // unchanged blanks from being written again.
            if (cell.symbol == U' ') cell.fg = cell.bg;
            grid.put(left + x, top + y, cell);
        }
    }
}

}  // namespace korvane::term
