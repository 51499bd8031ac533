// Every recording the program reads is read here: a script of the user's
// own, a recording shown or replayed (a file, or a link to one: link.h), a
// game's journal or its kept recording, the page's kept game and the game
// of its link. One size limit holds for all of them (max_script_bytes; a
// link that unpacks to more is refused the same), and each refusal names
// what was read and why, in one set of messages: "NAME: REASON", or
// "NAME:LINE: REASON" for a bad line.
#pragma once

#include <string>

#include "record/script.h"

namespace korvane::recording {

// What is read, and so what it may hold.
enum class Reading {
    script,     // a script of the user's own: every command
    recording,  // what the recorder writes, and no more
    // A game's journal or its kept recording: a recording whose last line,
    // when it has no newline, was cut short within a write (a crash, a
    // full disk, a size limit) and is not the game's; it states the
    // settings the recorder writes first.
    journal,
};

struct Recording {
    std::string name;     // what messages call it: its path, "the link", "the kept game"
    std::string text;     // as read; a journal's whole lines
    ScriptResult script;  // its events and settings, or why it cannot be read
    bool ok() const { return script.ok(); }
};

// The recording whose text is `text`.
Recording read_text(std::string text, std::string name, Reading what);
// The file open at `fd` (read to one byte past the limit at most).
Recording read_open_file(int fd, std::string name, Reading what);
// The file at `path`, called `name` in messages (its path when empty).
Recording read_file(const std::string& path, Reading what, std::string name = {});

}  // namespace korvane::recording
