// Reading recordings: the limit, the cut line, the settings a journal
// states, and the parse.
#include "record/reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "platform/files.h"

namespace korvane::recording {
namespace {

// Reads the open file `fd` into `text`, to one byte past max_script_bytes at
// most (a text that long is refused as it is): an endless file (/dev/zero)
// is refused as soon as that byte comes. False, with `error` saying why,
// when a read fails.
bool read_whole(int fd, std::string& text, std::string& error) {
    char buffer[65536];
    while (text.size() <= max_script_bytes) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

Recording refused(std::string name, const std::string& why) {
    Recording r;
    r.script.error = name + ": " + why;
    r.name = std::move(name);
    return r;
}

}  // namespace

Recording read_text(std::string text, std::string name, Reading what) {
    Recording r;
    r.name = std::move(name);
    // (A text past the limit is left whole, to be refused as too long.)
    if (what == Reading::journal && text.size() <= max_script_bytes) {
        const std::size_t last = text.rfind('\n');
        text.resize(last == std::string::npos ? 0 : last + 1);
    }
    r.text = std::move(text);
    const auto refuse = [&r](const char* why) {
        r.script = ScriptResult{};
        r.script.error = r.name + ": " + why;
    };
    try {
        r.script = parse_script(
            r.text, r.name, what == Reading::script ? ScriptSource::own : ScriptSource::recording);
    } catch (const std::bad_alloc&) {
        refuse("out of memory");
    }
    if (what == Reading::journal && r.ok() &&
        (!r.script.settings.adapter || !r.script.settings.mouse)) {
        refuse("no game's journal (it states no adapter and mouse driver)");
    }
    return r;
}

Recording read_open_file(int fd, std::string name, Reading what) {
    std::string text;
    std::string error;
    if (!read_whole(fd, text, error)) return refused(std::move(name), error);
    return read_text(std::move(text), std::move(name), what);
}

Recording read_file(const std::string& path, Reading what, std::string name) {
    if (name.empty()) name = path;
    const int fd = platform::open_to_read(path);
    if (fd < 0) return refused(std::move(name), std::strerror(errno));
    Recording r = read_open_file(fd, std::move(name), what);
    close(fd);
    return r;
}

ScriptResult load_script(const std::string& path, ScriptSource source) {
    return read_file(path, source == ScriptSource::own ? Reading::script : Reading::recording)
        .script;
}

}  // namespace korvane::recording
