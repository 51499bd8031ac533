// Sixel and kitty modes: the emulated screen as a real picture, scaled to
// the pixels of its cell area in linear light. The area is cut into tiles
// (bands of whole cell rows, cut across into runs of columns), and only the
// tiles whose pixels changed are sent again, each placed at its first cell;
// a tile that shows again what it showed before (the cursor moved off it)
// reuses its encoding.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/picture.h"
#include "layout.h"
#include "resample.h"

namespace korvane::term {

enum class PixelProtocol { sixel, kitty };

// Cell rows in one band: for sixels a band's height must be a whole number
// of six-pixel sixel rows, so that bands do not overlap.
int band_rows(PixelProtocol protocol, int cell_height);
// Columns in one tile.
inline constexpr int tile_columns = 16;

class PixelRenderer {
  public:
    PixelRenderer(PixelProtocol protocol, int cell_width, int cell_height);
    ~PixelRenderer();
    PixelRenderer(const PixelRenderer&) = delete;
    PixelRenderer& operator=(const PixelRenderer&) = delete;

    // Forgets what is shown (after a clear or a resize).
    void reset();
    // The bytes that show `picture` over `area`, sending only the changed bands.
    std::string update(const host::Picture& picture, const CellRect& area);

  private:
    std::string encode(const RgbImage& band, int columns, int rows, unsigned id);
    std::string sixels(const RgbImage& band, int columns, int rows);

    struct Chafa;
    std::unique_ptr<Chafa> chafa_;
    PixelProtocol protocol_;
    int cell_width_;
    int cell_height_;
    CellRect area_{};
    std::vector<RgbImage> shown_;  // each tile as last sent, band by band
    host::Picture last_;           // the picture the bands were made from
    // Tiles' encodings (sixels, kitty's payload) by their pixels and cells.
    std::unordered_map<std::string, std::string> encoded_;
    static constexpr std::size_t most_encoded = 128;
};

}  // namespace korvane::term
