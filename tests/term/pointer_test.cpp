// The terminal's mouse reports as the driver's pointer and button events
// over the drawn screen.
#include "term/pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane::term {
namespace {

using host::Button;
using host::InputEvent;
using A = TermEvent::Action;

TermEvent report(int button, int column, int row, A action) {
    TermEvent e;
    e.kind = TermEvent::Kind::mouse;
    e.button = button;
    e.column = column;
    e.row = row;
    e.action = action;
    return e;
}

struct Seen {
    char kind;  // 'p' pointer, 'b' button
    int x = 0, y = 0;
    Button button = Button::left;
    bool down = false;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    if (s.kind == 'p') return out << "pointer(" << s.x << "," << s.y << ")";
    return out << "button(" << static_cast<int>(s.button) << (s.down ? " down)" : " up)");
}

Seen pointer(int x, int y) {
    return {'p', x, y};
}
Seen button(Button b, bool down) {
    return {'b', 0, 0, b, down};
}

std::vector<Seen> seen(const std::vector<InputEvent>& events) {
    std::vector<Seen> out;
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::pointer) out.push_back(pointer(e.x, e.y));
        if (e.kind == InputEvent::Kind::button) out.push_back(button(e.button, e.down));
    }
    return out;
}

// The picture of a 160 x 50 terminal: 133 columns from column 14 (1-based).
const CellRect board{13, 0, 133, 50};

TEST(Pointer, AClickMovesThePointerThenPressesAndReleases) {
    PointerTracker tracker;
    std::vector<InputEvent> out;
    tracker.report(report(0, 80, 26, A::press), board, out);
    tracker.report(report(0, 80, 26, A::release), board, out);
    EXPECT_EQ(seen(out), (std::vector<Seen>{pointer(320, 102), button(Button::left, true),
                                            button(Button::left, false)}));
}

TEST(Pointer, MotionMovesThePointerOnlyWhenThePointChanges) {
    PointerTracker tracker;
    std::vector<InputEvent> out;
    tracker.report(report(3, 14, 1, A::motion), board, out);
    tracker.report(report(3, 14, 1, A::motion), board, out);    // the same cell again
    tracker.report(report(0, 146, 50, A::motion), board, out);  // dragging with the left button
    EXPECT_EQ(seen(out), (std::vector<Seen>{pointer(2, 2), pointer(637, 198)}));
}

TEST(Pointer, MiddleAndRightButtons) {
    PointerTracker tracker;
    std::vector<InputEvent> out;
    tracker.report(report(1, 80, 26, A::press), board, out);
    tracker.report(report(2, 80, 26, A::press), board, out);
    tracker.report(report(1, 80, 26, A::release), board, out);
    tracker.report(report(2, 80, 26, A::release), board, out);
    EXPECT_EQ(seen(out),
              (std::vector<Seen>{pointer(320, 102), button(Button::middle, true),
                                 button(Button::right, true), button(Button::middle, false),
                                 button(Button::right, false)}));
}

TEST(Pointer, OnTheTextPageEachCellIsEightByEightPixels) {
    PointerTracker tracker;
    std::vector<InputEvent> out;
    tracker.report(report(0, 1, 1, A::press), CellRect{0, 0, 80, 25}, out);
    tracker.report(report(0, 80, 25, A::motion), CellRect{0, 0, 80, 25}, out);
    EXPECT_EQ(seen(out),
              (std::vector<Seen>{pointer(4, 4), button(Button::left, true), pointer(636, 196)}));
}

// A lost release: whatever comes next that shows the button is up (a motion
// report without a button, a key, the same button pressed again) releases
// it first, once; a release that comes late after all changes nothing.
TEST(Pointer, AButtonWhoseReleaseIsLostIsReleasedByWhatComesNext) {
    struct Case {
        const char* name;
        std::vector<TermEvent> after;  // the reports after a left press at (80, 26)
        bool key;                      // then a key
        std::vector<Seen> events;      // what follows the pointer move and the press
    };
    const Seen up = button(Button::left, false);
    const Seen down = button(Button::left, true);
    const std::vector<Case> cases = {
        {"motion without a button", {report(3, 80, 26, A::motion)}, false, {up}},
        {"motion elsewhere", {report(3, 14, 1, A::motion)}, false, {pointer(2, 2), up}},
        {"a key", {}, true, {up}},
        {"pressed again", {report(0, 80, 26, A::press)}, false, {up, down}},
        {"the late release",
         {report(3, 80, 26, A::motion), report(0, 80, 26, A::release)},
         false,
         {up}},
        {"a drag keeps it held", {report(0, 14, 1, A::motion)}, true, {pointer(2, 2), up}},
    };
    for (const Case& c : cases) {
        PointerTracker tracker;
        std::vector<InputEvent> out;
        tracker.report(report(0, 80, 26, A::press), board, out);
        for (const TermEvent& e : c.after) tracker.report(e, board, out);
        if (c.key) tracker.release_all(out);
        std::vector<Seen> expected{pointer(320, 102), down};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(seen(out), expected) << c.name;
    }
}

}  // namespace
}  // namespace korvane::term
