// The kitty graphics protocol's transmit-and-show command for an RGB image,
// compressed and in chunks, under an image id of its own: sending an image
// with an id again replaces the one shown before.
#pragma once

#include <string>

#include "resample.h"

namespace korvane::term {

// `image` compressed and in base64, as the command carries it.
std::string kitty_payload(const RgbImage& image);

// The command that shows the image of `payload`, width x height pixels, over
// columns x rows cells from the cursor, as image `id`, leaving the cursor
// where it is.
std::string kitty_command(const std::string& payload, int width, int height, int columns, int rows,
                          unsigned id);

inline std::string kitty_image(const RgbImage& image, int columns, int rows, unsigned id) {
    return kitty_command(kitty_payload(image), image.width, image.height, columns, rows, id);
}

// Deletes every image kitty shows.
inline constexpr const char* kitty_delete_all = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace korvane::term
