// The narrow interface between the emulated PC and the machine that shows it.
//
// A host presents the emulated screen, hands over input events, waits, turns
// the speaker tone on and off and tells the time. Everything PC-like (video
// memory, the text page, the keyboard buffer, the mouse driver) lives above
// this line in the emulation, so a new host (a browser, a terminal) only has
// to implement this class, and have a row in the executable's host table
// (app/host_table.cpp); hosts/null is the smallest, to copy from. A host
// sees nothing but this interface and the other headers of host/.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace korvane::host {

// Text that graphics mode drew and that the screen still shows exactly as
// drawn: the top-left pixel of its first character, the character size (8 x 8
// pixels times `scale`), the ink's palette index and the characters. A host
// that cannot show such small print legibly (a terminal's coarse cells) may
// write it as text instead; the pixels show it either way.
struct TextLabel {
    int x = 0;
    int y = 0;
    int scale = 1;
    std::uint8_t colour = 0;
    std::string_view text;
};

// A filled ellipse that graphics mode drew and that the screen still shows
// as drawn (perhaps with ellipses drawn inside it on top): its centre and
// radii in pixels, the fill pattern's number (0 the background, 1 solid, 7
// hatch, 11 close dots, ...), the fill's and the outline's palette indices.
// A host whose cells are too coarse to show a pattern (a small terminal)
// may draw the ellipse its own way; the pixels show it either way.
struct FilledEllipse {
    int x = 0;
    int y = 0;
    int x_radius = 0;
    int y_radius = 0;
    int pattern = 0;
    std::uint8_t colour = 0;
    std::uint8_t outline = 0;
    bool operator==(const FilledEllipse&) const = default;
};

// The picture the emulated display shows right now. The pointers stay valid
// until the emulation next draws or changes mode; a host that keeps a picture
// for later must copy it.
struct Screen {
    int width = 0;  // pixels
    int height = 0;
    const std::uint8_t* pixels = nullptr;    // width * height palette indices, row by row
    const std::uint32_t* palette = nullptr;  // 16 entries, 0xRRGGBB
    // Set while the text page is shown: its 80 x 25 characters, row by row,
    // for hosts that would rather draw text themselves. `pixels` holds the
    // page rendered as the emulation shows it either way.
    const char* text = nullptr;
    // In graphics mode: the text drawn on the screen that is still intact,
    // in the order it was drawn. Hosts that draw pixels only ignore it.
    std::span<const TextLabel> labels{};
    // In graphics mode: the filled ellipses still intact, in the order they
    // were drawn (a later one on top of an earlier one it lies in).
    std::span<const FilledEllipse> ellipses{};
};

enum class Button { left = 0, right = 1, middle = 2 };

struct InputEvent {
    enum class Kind { key, pointer, button, end };
    Kind kind = Kind::key;
    // key: `ascii` is the character code, 0 for a key without one; `scan` is
    // the PC scan code (needed only when `ascii` is 0).
    int ascii = 0;
    int scan = 0;
    // pointer: position in the mouse driver's coordinates, x 0..639, y 0..199.
    int x = 0;
    int y = 0;
    // button: which one, pressed or released.
    Button button = Button::left;
    bool down = false;
    // end: the run is over (the window was closed, the display lost, the
    // script used up); the program ends with `status` at once.
    int status = 0;

    static InputEvent pointer_at(int x, int y) {
        InputEvent e;
        e.kind = Kind::pointer;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent button_change(Button which, bool pressed) {
        InputEvent e;
        e.kind = Kind::button;
        e.button = which;
        e.down = pressed;
        return e;
    }
    static InputEvent end_of_run(int exit_status) {
        InputEvent e;
        e.kind = Kind::end;
        e.status = exit_status;
        return e;
    }
};

class Host {
  public:
    virtual ~Host() = default;

    // Opens the display (the window) when graphics starts; false when no
    // display can be opened. Closing it again is harmless when it is closed.
    virtual bool open_display() = 0;
    virtual void close_display() = 0;

    // Shows `screen`. The emulation calls this whenever the picture changed,
    // before every poll and wait; the host may throttle, but it must have
    // shown the latest picture before it blocks.
    virtual void present(const Screen& screen) = 0;

    // Takes the next input event that is due. Never blocks.
    virtual bool poll(InputEvent& event) = 0;

    // The game took a key from the PC's keyboard buffer. The PC's buffer
    // held 15 keys, so a host with a live keyboard counts the keys it handed
    // over that the game has not taken yet, and drops a key that comes while
    // 15 wait; a host whose input is scripted hands over every key.
    virtual void key_taken() {}
    // `count` keys this host never handed over wait in the PC's keyboard
    // buffer, ahead of any it hands over (a resumed game's, replayed from
    // its journal): they count against the 15 as its own would, and the
    // game's next `count` takes are theirs.
    virtual void keys_waiting(int /*count*/) {}

    // Waits at most `ms` milliseconds and returns early when input arrives;
    // a negative `ms` waits until input arrives.
    virtual void wait(int ms) = 0;

    // The game polled the keyboard or the mouse and found nothing to do (the
    // PC does not call this while input typed ahead waits for the game). A
    // real host sleeps briefly (or until input) so that polling does not spin;
    // a virtual clock moves on by one millisecond.
    virtual void idle() = 0;

    // The PC speaker: a square wave of `hz` until tone_off.
    virtual void tone_on(int hz) = 0;
    virtual void tone_off() = 0;

    // Shows or hides the system pointer over the display.
    virtual void show_pointer(bool shown) = 0;

    // Milliseconds since the host started (monotonic) and calendar seconds.
    virtual std::uint64_t millis() = 0;
    virtual std::int64_t seconds() = 0;

    // One event of the run, already formatted (`print "..."`, `mode text`,
    // `tone 800 200`, `exit 0`, ...). Hosts that record runs write it down
    // with the time; the others ignore it.
    virtual void trace(std::string_view /*event*/) {}
};

}  // namespace korvane::host
