// A recorded game as a link: the page's address with the recording in its
// fragment, "PAGE#replay=DATA", DATA the script compressed as a raw
// deflate stream (as the browser's CompressionStream('deflate-raw') makes
// it) and written in base64url without padding. The page makes such links;
// the executable replays them as it replays a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record/reader.h"

namespace korvane::recording {

// Whether `text` is a link to a recorded game: an address with a scheme
// (http:, https:, file:) whose fragment is "#replay=...", or that fragment
// alone. A file name that holds "#replay=" is no link.
bool is_game_link(std::string_view text);

// The script a link holds; nullopt (with `error` saying why) when the link
// is damaged or cut short, or holds more than a script may.
std::optional<std::string> script_of_link(std::string_view link, std::string& error);

// The link to `script` on the page at `page` (its address, fragment-free).
std::string link_of_script(std::string_view script, std::string_view page);

// What --script or --replay names: a link to a recorded game (unless a
// file has that name), always read as a recording, or else the file at that
// path, read as `what`. A link that cannot be unpacked is refused as "the
// link cannot be replayed: WHY".
Recording read_source(const std::string& source, Reading what);

}  // namespace korvane::recording
