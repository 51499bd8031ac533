// The SDL host's event translation: what the game receives for the window's
// key, text, pointer, button and close events, and what stays with the window.
#include "sdl/events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvane::sdl {

using host::Button;
using host::InputEvent;
namespace {

using Kind = InputEvent::Kind;

SDL_Event key_down(SDL_Keycode key, Uint16 mods, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mods;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event key_up(SDL_Keycode key) {
    SDL_Event e = key_down(key, KMOD_NONE);
    e.type = SDL_KEYUP;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A button event carries its own position, so a test can click somewhere the pointer has not yet
// been reported.
SDL_Event button(Uint8 which, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The translator remembers the last pointer position and whether the end was sent, so the order of
// feeds within a test matters. Each test gets a fresh one, and `out` collects the events of all
// its feeds.
class Translation : public ::testing::Test {
  protected:
    WindowChange feed(const SDL_Event& e) { return translator.translate(e, area, out); }

    EventTranslator translator;
    // The picture fills columns 80 to 719, leaving a bar of 80 columns on either side.
    Rect area{80, 0, 640, 480};  // an 800 x 480 window
    std::vector<InputEvent> out;
};

// The key press must yield nothing here, since the text event that follows brings the character;
// passing both on would type g twice.
TEST_F(Translation, APrintableKeyReachesTheGameOnceThroughItsText) {
    feed(key_down(SDLK_g, KMOD_NONE));
    feed(text("g"));
    feed(key_up(SDLK_g));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::key);
    EXPECT_EQ(out[0].ascii, 'g');
}

TEST_F(Translation, AKeyWithoutCharacterArrivesAsZeroAndScanCode) {
    feed(key_down(SDLK_UP, KMOD_NONE));
    feed(key_down(SDLK_UP, KMOD_NONE, true));  // held: the PC repeats it too
    ASSERT_EQ(out.size(), 2u);
    for (const InputEvent& e : out) {
        EXPECT_EQ(e.kind, Kind::key);
        EXPECT_EQ(e.ascii, 0);
        EXPECT_EQ(e.scan, 72);
    }
}

TEST_F(Translation, AltEnterTogglesFullscreenOnceAndIsNotPassedOn) {
    EXPECT_TRUE(feed(key_down(SDLK_RETURN, KMOD_LALT)).toggle_fullscreen);
    // A held Alt+Enter repeats, and acting on the repeats would flip the window back and forth.
    EXPECT_FALSE(feed(key_down(SDLK_RETURN, KMOD_LALT, true)).toggle_fullscreen);
    EXPECT_TRUE(out.empty());
    feed(key_down(SDLK_RETURN, KMOD_NONE));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].ascii, 13);
}

// Window x loses the left bar's 80 (400 becomes 320), and y is divided by 2.4 and rounded down:
// 240 and 241 both give 100, 479 gives 199. Column 30 lies left of the picture and is held at 0.
TEST_F(Translation, PointerMovesAreMappedAndSentOnlyWhenTheDriverPositionChanges) {
    feed(motion(400, 240));
    feed(motion(400, 241));  // the same driver row (2.4 window rows per driver row)
    feed(motion(30, 479));   // over the left bar
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::pointer);
    EXPECT_EQ(out[0].x, 320);
    EXPECT_EQ(out[0].y, 100);
    EXPECT_EQ(out[1].x, 0);
    EXPECT_EQ(out[1].y, 199);
}

// Column 720 is one past the picture, so it is held at 639. The first press sends that position
// ahead of the button; the release, at the same place, sends the button alone. The X1 press is
// dropped along with its position, otherwise it and the middle press after it would each add a
// pointer event and the count would exceed four.
TEST_F(Translation, AButtonComesWithItsPositionAndOnlyTheThreeButtonsCount) {
    feed(button(SDL_BUTTON_RIGHT, true, 720, 0));
    feed(button(SDL_BUTTON_RIGHT, false, 720, 0));
    feed(button(SDL_BUTTON_X1, true, 400, 240));
    feed(button(SDL_BUTTON_MIDDLE, true, 720, 0));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, Kind::pointer);
    EXPECT_EQ(out[0].x, 639);
    EXPECT_EQ(out[0].y, 0);
    EXPECT_EQ(out[1].kind, Kind::button);
    EXPECT_EQ(out[1].button, Button::right);
    EXPECT_TRUE(out[1].down);
    EXPECT_EQ(out[2].kind, Kind::button);
    EXPECT_FALSE(out[2].down);
    EXPECT_EQ(out[3].button, Button::middle);
}

// SDL follows the close of the last window with a quit event, so both arrive for one close and the
// second must add nothing.
TEST_F(Translation, ClosingTheWindowEndsTheGameOnce) {
    feed(window_event(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed(quit);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::end);
}

TEST_F(Translation, AWindowThatLostItsPictureAsksForARedraw) {
    EXPECT_TRUE(feed(window_event(SDL_WINDOWEVENT_EXPOSED)).redraw);
    EXPECT_TRUE(feed(window_event(SDL_WINDOWEVENT_SIZE_CHANGED)).redraw);
    EXPECT_FALSE(feed(window_event(SDL_WINDOWEVENT_FOCUS_LOST)).redraw);
    // A device reset invalidates the textures themselves, so drawing again is not enough and the
    // caller is told to rebuild them too.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    WindowChange change = feed(reset);
    EXPECT_TRUE(change.redraw);
    EXPECT_TRUE(change.textures_lost);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace korvane::sdl
