// The terminal's input bytes as events: typed characters and keys (the
// cursor and function keys' escape sequences become the PC's two-read keys,
// from the key table every host shares), SGR mouse reports, and the
// terminal's answers to the host's queries.
//
// Bytes are fed as they arrive, so a sequence may come in pieces; an
// incomplete one is kept for the next feed. A lone ESC cannot be told from
// the start of a sequence until a moment has passed: the host calls expire()
// once no more bytes came for escape_timeout_ms, and the pending bytes are
// then taken as typed. Malformed and unknown sequences are dropped whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/pc_keys.h"

namespace korvane::host {

inline constexpr int escape_timeout_ms = 80;

struct TermEvent {
    enum class Kind { key, mouse, device_attributes, kitty_reply, cell_size };
    enum class Action { press, release, motion };
    Kind kind = Kind::key;
    PcKey key;         // key
    bool alt = false;  // key: typed with Alt (ESC before it)
    // mouse: the cell (from 1), the button (0 left, 1 middle, 2 right, 3 none)
    int column = 0;
    int row = 0;
    int button = 0;
    Action action = Action::press;
    // device_attributes: the terminal's parameters (4 = sixel graphics);
    // kitty_reply: whether the graphics query was answered OK;
    // cell_size: width and height in pixels (in column and row).
    std::vector<int> parameters;
    bool ok = false;

    bool operator==(const TermEvent&) const = default;
};

class InputParser {
  public:
    // Parses `bytes` after what was pending and appends the complete events.
    void feed(std::string_view bytes, std::vector<TermEvent>& out);
    // Whether bytes are waiting that may be a bare ESC or a split sequence
    // (or an overlong reply is being skipped).
    bool pending() const { return !pending_.empty() || skipping_ != Skipping::none; }
    // No more bytes came: the pending ones are what was typed (ESC as the Esc
    // key), and an overlong reply that never ended is over.
    void expire(std::vector<TermEvent>& out);

  private:
    // Parses one item at `at`: its length, or 0 when it is incomplete.
    std::size_t parse_one(std::string_view bytes, std::size_t at, std::vector<TermEvent>& out);
    std::size_t parse_escape(std::string_view bytes, std::size_t at, std::vector<TermEvent>& out);
    // Skips the rest of an overlong sequence up to its end: the bytes used.
    std::size_t skip(std::string_view bytes, std::size_t at);

    enum class Skipping { none, string, control };

    std::string pending_;
    Skipping skipping_ = Skipping::none;  // inside an overlong sequence
};

}  // namespace korvane::host
