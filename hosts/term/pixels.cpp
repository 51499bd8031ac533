// Sixel (through chafa) and kitty output of the picture, band by band.
#include "pixels.h"

#include <chafa.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "kitty.h"

namespace korvane::term {

// Sends a picture as separately encoded tiles, so that a small change costs few bytes. update cuts
// the area into bands and tiles, compares the source pixels behind a tile with those in last_,
// scales a changed one with resample_area, and passes it to encode, which reuses a kept encoding
// or makes one. shown_ and last_ must agree with the terminal, so reset has to go with whatever
// clears it. Chafa's objects are made for sixels alone; kitty output does not use them.
struct PixelRenderer::Chafa {
    ChafaTermInfo* info = nullptr;
    ChafaCanvasConfig* config = nullptr;
    // A canvas per tile size (most tiles are of one), made once.
    std::map<std::pair<int, int>, ChafaCanvas*> canvases;

    ~Chafa() {
        for (auto& [size, canvas] : canvases) chafa_canvas_unref(canvas);
        if (config) chafa_canvas_config_unref(config);
        if (info) chafa_term_info_unref(info);
    }
};

int band_rows(PixelProtocol protocol, int cell_height) {
    if (protocol == PixelProtocol::kitty || cell_height <= 0) return 2;
    // With 16-pixel cells, 16 and 32 are not multiples of 6 but 48 is, so a band is 3 rows; six
    // rows fit any height, so the loop finds an answer by then.
    for (int rows = 1; rows <= 6; ++rows)
        if ((rows * cell_height) % 6 == 0) return rows;
    return 6;
}

// Without a reported cell size, 8 x 16 pixels are assumed, so the divisions and scaling in update
// work with sizes above zero.
PixelRenderer::PixelRenderer(PixelProtocol protocol, int cell_width, int cell_height)
    : chafa_(std::make_unique<Chafa>()),
      protocol_(protocol),
      cell_width_(cell_width > 0 ? cell_width : 8),
      cell_height_(cell_height > 0 ? cell_height : 16) {
    if (protocol_ == PixelProtocol::sixel) {
        chafa_set_n_threads(1);  // tiles are small: threads would cost more than they save
        // The sixel sequences themselves, whatever the terminal database knows.
        chafa_->info = chafa_term_info_new();
        chafa_term_info_set_seq(chafa_->info, CHAFA_TERM_SEQ_BEGIN_SIXELS, "\x1bP%1;%2;%3q",
                                nullptr);
        chafa_term_info_set_seq(chafa_->info, CHAFA_TERM_SEQ_END_SIXELS, "\x1b\\", nullptr);
        chafa_->config = chafa_canvas_config_new();
        chafa_canvas_config_set_canvas_mode(chafa_->config, CHAFA_CANVAS_MODE_TRUECOLOR);
        chafa_canvas_config_set_pixel_mode(chafa_->config, CHAFA_PIXEL_MODE_SIXELS);
        chafa_canvas_config_set_cell_geometry(chafa_->config, cell_width_, cell_height_);
        chafa_canvas_config_set_dither_mode(chafa_->config, CHAFA_DITHER_MODE_NONE);
    }
}

PixelRenderer::~PixelRenderer() = default;

// Encodings stay, as they depend on a tile's pixels and cells and not on what is on the screen.
void PixelRenderer::reset() {
    shown_.clear();
    last_ = host::Picture{};
}

namespace {

// Whether the part [left, right) x [top, bottom) of the two pictures of one
// size is the same.
bool same_part(const host::Picture& a, const host::Picture& b, int left, int right, int top,
               int bottom) {
    // A new palette changes colours without changing pixel indices, so it counts as a difference
    // everywhere.
    if (a.width != b.width || a.height != b.height || a.palette != b.palette) return false;
    left = std::clamp(left, 0, a.width);
    right = std::clamp(right, left, a.width);
    top = std::clamp(top, 0, a.height);
    bottom = std::clamp(bottom, top, a.height);
    const auto w = static_cast<std::size_t>(a.width);
    for (int y = top; y < bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(left);
        if (std::memcmp(a.pixels.data() + at, b.pixels.data() + at,
                        static_cast<std::size_t>(right - left)) != 0)
            return false;
    }
    return true;
}

// The source pixels [first, end) that output pixels [from, from + count) of
// `out_size` are made from, along an axis of `in_size` source pixels.
void source_range(long long from, long long count, long long out_size, int in_size, int& first,
                  int& end) {
    // Rounds outward: output pixels 128 to 255 of 720, made from 320 source pixels, start at 56.9
    // and end at 113.8, giving [56, 114), so partly covered pixels are compared too.
    first = static_cast<int>(from * in_size / out_size);
    end = static_cast<int>(((from + count) * in_size + out_size - 1) / out_size);
}

}  // namespace

std::string PixelRenderer::encode(const RgbImage& band, int columns, int rows, unsigned id) {
    // A tile shows again what it showed before (the cursor moved off it):
    // its encoding is kept by its pixels.
    std::string key(reinterpret_cast<const char*>(band.rgb.data()), band.rgb.size());
    // The pixel bytes alone do not tell a 16x1 tile from an 8x2 one, which hold equally many.
    key += std::to_string(columns) + "x" + std::to_string(rows);
    auto kept = encoded_.find(key);
    if (kept == encoded_.end()) {
        if (encoded_.size() >= most_encoded) encoded_.clear();
        const std::string made =
            protocol_ == PixelProtocol::kitty ? kitty_payload(band) : sixels(band, columns, rows);
        kept = encoded_.emplace(std::move(key), made).first;
    }
    // The payload is kept without the id, so tiles with equal pixels in different places share it.
    if (protocol_ == PixelProtocol::kitty)
        return kitty_command(kept->second, band.width, band.height, columns, rows, id);
    return kept->second;
}

std::string PixelRenderer::sixels(const RgbImage& band, int columns, int rows) {
    // A reference into the map: a new size gets a null entry, which is filled in below and
    // released by ~Chafa.
    ChafaCanvas*& canvas = chafa_->canvases[{columns, rows}];
    if (!canvas) {
        chafa_canvas_config_set_geometry(chafa_->config, columns, rows);
        canvas = chafa_canvas_new(chafa_->config);
    }
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, band.rgb.data(), band.width, band.height,
                                 band.width * 3);
    GString* printed = chafa_canvas_print(canvas, chafa_->info);
    std::string out(printed->str, printed->len);
    g_string_free(printed, TRUE);
    return out;
}

std::string PixelRenderer::update(const host::Picture& picture, const CellRect& area) {
    std::string out;
    if (picture.empty() || area.columns <= 0 || area.rows <= 0) return out;
    // A moved or resized area changes where tiles lie, so none of the earlier ones counts as
    // shown.
    if (!(area == area_)) {
        area_ = area;
        shown_.clear();
    }
    const int per_band = band_rows(protocol_, cell_height_);
    // Rounded up: 25 rows in bands of 3 make 9 bands, the last of a single row.
    const int bands = (area.rows + per_band - 1) / per_band;
    const int tiles = (area.columns + tile_columns - 1) / tile_columns;
    shown_.resize(static_cast<std::size_t>(bands * tiles));
    const int width = area.columns * cell_width_;
    const int height = area.rows * cell_height_;
    for (int band = 0; band < bands; ++band) {
        const int first_row = band * per_band;
        const int rows = std::min(per_band, area.rows - first_row);
        int source_top, source_bottom;
        source_range(static_cast<long long>(first_row) * cell_height_,
                     static_cast<long long>(rows) * cell_height_, height, picture.height,
                     source_top, source_bottom);
        for (int t = 0; t < tiles; ++t) {
            const std::size_t index = static_cast<std::size_t>(band * tiles + t);
            const int first_column = t * tile_columns;
            const int columns = std::min(tile_columns, area.columns - first_column);
            // The source pixels this tile is made from; unchanged, so is the tile.
            int source_left, source_right;
            source_range(static_cast<long long>(first_column) * cell_width_,
                         static_cast<long long>(columns) * cell_width_, width, picture.width,
                         source_left, source_right);
            RgbImage& shown = shown_[index];
            // An empty image marks a tile not yet sent over this area, which has to go out
            // whatever last_ holds.
            if (!shown.rgb.empty() &&
                same_part(picture, last_, source_left, source_right, source_top, source_bottom))
                continue;
            RgbImage tile =
                resample_area(picture, width, height, first_column * cell_width_,
                              columns * cell_width_, first_row * cell_height_, rows * cell_height_);
            // Changed source pixels can still round to the same output.
            if (tile == shown) continue;
            out += "\x1b[" + std::to_string(area.top + first_row + 1) + ";" +
                   std::to_string(area.left + first_column + 1) + "H";
            // The id follows from the tile's place, from 1 up, so a changed tile is sent under the
            // id it had.
            out += encode(tile, columns, rows, static_cast<unsigned>(index + 1));
            shown = std::move(tile);
        }
    }
    // Set after the loop, as the tiles compare against the previous picture; skipped tiles still
    // match the new one.
    last_ = picture;
    return out;
}

}  // namespace korvane::term
