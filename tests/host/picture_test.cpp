// A host's copy of the emulated screen: it outlives the screen's changes, and
// a picture that differs in any pixel, colour or size is told apart.
#include "host/picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace korvane::host {

using host::Picture;
using host::Screen;
namespace {

class PictureCopy : public ::testing::Test {
  protected:
    PictureCopy() : pixels(640 * 350, 0) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = 0x111111u * static_cast<std::uint32_t>(i);
        pixels[1234] = 15;
        picture.copy_from(screen());
    }
    Screen screen() { return Screen{640, 350, pixels.data(), palette.data(), nullptr}; }

    std::vector<std::uint8_t> pixels;
    std::array<std::uint32_t, 16> palette{};
    Picture picture;
};

TEST_F(PictureCopy, KeepsThePictureAfterTheScreenChanges) {
    EXPECT_TRUE(picture.same_as(screen()));
    pixels[1234] = 0;
    EXPECT_FALSE(picture.same_as(screen()));
    EXPECT_EQ(picture.pixels[1234], 15);
}

TEST_F(PictureCopy, NoticesEveryKindOfChange) {
    pixels.back() = 1;  // the last pixel
    EXPECT_FALSE(picture.same_as(screen()));
    pixels.back() = 0;
    palette[1] = 0x0000aa;
    EXPECT_FALSE(picture.same_as(screen()));
    palette[1] = 0x111111;
    EXPECT_TRUE(picture.same_as(screen()));
    // The same bytes as a different shape (a mode change).
    EXPECT_FALSE(picture.same_as(Screen{350, 640, pixels.data(), palette.data(), nullptr}));
    EXPECT_FALSE(picture.same_as(Screen{}));
}

TEST_F(PictureCopy, AnEmptyScreenGivesAnEmptyPicture) {
    picture.copy_from(Screen{});
    EXPECT_TRUE(picture.empty());
    EXPECT_TRUE(picture.same_as(Screen{}));
    EXPECT_FALSE(picture.same_as(screen()));
}

}  // namespace
}  // namespace korvane::host
