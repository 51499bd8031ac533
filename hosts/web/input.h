// The page's input as the emulated PC receives it: keys from the document
// (through the shared PC key table), the mouse and touch over the canvas
// mapped onto the mouse driver's 640 x 200 screen (onto the board's cell
// under them, as every host maps the pointer), a tap as a click where
// the finger touched (on a text page, a tap is a key instead), and the
// characters the page's controls type. Events are queued in the order they
// came; the mouse driver itself sees a press only after the pointer move
// before it.
#pragma once

#include <cstdint>
#include <map>

#include "canvas.h"
#include "host/gamepad.h"
#include "host/host.h"
#include "host/input_queue.h"
#include "host/view.h"

namespace korvane::web {

class Input {
  public:
    // What the host does about what came in.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void arrived() = 0;  // events were queued
        // The text page is on the screen (a tap there is a key).
        virtual bool on_text_page() const = 0;
        // Alt+D: the board is to be said.
        virtual void describe_board() = 0;
    };

    // The pointer selects the cells of `board`, kept by the host.
    Input(host::InputQueue& queue, const Canvas& canvas, const host::BoardCells& board,
          Listener& listener)
        : queue_(queue), canvas_(canvas), board_(board), listener_(listener) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Has the page listen for its events (keys on the document, the mouse
    // and touch on the canvas, the window losing the focus).
    void attach();

    // The handlers' work: a key pressed (true when the game takes it, so
    // that the browser does nothing more with it), the mouse at (x, y) CSS
    // pixels from the canvas's top left (true when the browser is to do
    // nothing more with it), a touch there, the focus lost.
    bool key(const char* value, bool shift, bool ctrl, bool alt, bool meta, bool repeat);
    enum class MouseEvent { down, up, move };
    bool mouse(MouseEvent kind, int x, int y, int dom_button_number);
    enum class TouchEvent { start, move, end, cancel };
    void touch(TouchEvent kind, int x, int y);
    void release_all();

    // A character typed by the page's own controls, as the keyboard types it.
    void typed(char c);
    // Gamepad `index` now holds `state` (the page polls them); gone, it is
    // forgotten.
    void pad(int index, const host::PadState& state);
    void pad_gone(int index) { pads_.erase(index); }
    // The key a tap on a text page gives, as the page's "Continue" does.
    static constexpr char continue_key = ' ';

  private:
    void push(const host::InputEvent& event);
    void pointer(int x, int y);
    void button(host::Button button, bool down);
    // A touch begins (`start`), moves or ends; false when the touch is a
    // key, not the pointer.
    bool touch_is_pointer(bool start, bool end);

    host::InputQueue& queue_;
    const Canvas& canvas_;
    const host::BoardCells& board_;
    Listener& listener_;
    host::DriverPoint last_{-1, -1};
    int held_ = 0;               // a bit per button held down
    bool touch_is_key_ = false;  // the current touch began on a text page
    std::map<int, host::PadKeys> pads_;
};

}  // namespace korvane::web
