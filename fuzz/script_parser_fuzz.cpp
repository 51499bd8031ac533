// libFuzzer target for the headless host's script parser. Whatever bytes
// it is given, the parser either returns a well-formed list of events or
// refuses the script with an error naming the bad line: no crash, no
// undefined behaviour, no runaway memory. Built and run by
// tests/scripts/fuzz_script_parser.sh with clang's -fsanitize=fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "record/script.h"

namespace {

using korvane::host::InputEvent;
using korvane::recording::ScriptEvent;
using korvane::recording::ScriptResult;

// A broken promise of the parser is a crash the fuzzer keeps as a finding.
void require(bool promise) {
    if (!promise) std::abort();
}

void check_event(const ScriptEvent& e) {
    if (e.kind == ScriptEvent::Kind::shot) {
        require(!e.file.empty());
        return;
    }
    const InputEvent& in = e.input;
    switch (in.kind) {
        case InputEvent::Kind::key:
            // One byte, or a two-read key: 0 and a scan code 1..255.
            require(in.ascii >= 0 && in.ascii <= 255);
            require(in.ascii != 0 ? in.scan == 0 : in.scan >= 1 && in.scan <= 255);
            break;
        case InputEvent::Kind::pointer:
            // The mouse driver's coordinates, whatever the script said.
            require(in.x >= 0 && in.x <= 639 && in.y >= 0 && in.y <= 199);
            break;
        case InputEvent::Kind::button:
            break;
        case InputEvent::Kind::end:
            // An exit status the process can have.
            require(in.status >= 0 && in.status <= 255);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptResult result = korvane::recording::parse_script(text, "fuzz");
    if (!result.ok()) {
        // Refused: nothing half-parsed is handed on, and the error names the line.
        require(result.events.empty());
        require(result.error.rfind("fuzz:", 0) == 0);
        return 0;
    }
    // Each event comes from at least one byte of the script.
    require(result.events.size() <= size);
    std::uint64_t due = 0;
    std::int64_t real = -1;
    for (const ScriptEvent& e : result.events) {
        // Later lines never fall due earlier, and the clock never runs past
        // a day; real times never go back.
        require(e.due >= due && e.due <= korvane::recording::max_script_ms);
        require(e.real >= real);
        due = e.due;
        real = e.real;
        check_event(e);
    }
    // Calendar settings in the order they fall due, one for each time.
    for (std::size_t i = 1; i < result.calendar.size(); ++i) {
        require(result.calendar[i].due > result.calendar[i - 1].due);
    }
    const auto& adapter = result.settings.adapter;
    require(!adapter || *adapter == "vga" || *adapter == "ega" || *adapter == "herc" ||
            *adapter == "none");
    return 0;
}
