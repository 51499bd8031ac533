// The process on Windows: the standard streams as bytes (no "\n" made
// "\r\n"), the console, the program's own folder, DLLs.
#include "platform/process.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <vector>

namespace korvane::platform {

void prepare_process() {
    // A program of the GUI subsystem started from a console, or with no
    // console at all, has no standard streams unless it was given them: it
    // writes to the console it was started from, or to nothing.
    if (_fileno(stdout) < 0 || _get_osfhandle(_fileno(stdout)) < 0) {
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stdout);
            std::freopen("CONOUT$", "w", stderr);
        } else {
            std::freopen("NUL", "w", stdout);
            std::freopen("NUL", "w", stderr);
        }
    }
    if (_fileno(stdin) < 0 || _get_osfhandle(_fileno(stdin)) < 0) std::freopen("NUL", "r", stdin);
    // Files and the standard streams carry bytes as written ("\n", never
    // "\r\n"): traces, recordings and the text pages are the same bytes as
    // on other systems.
    _fmode = _O_BINARY;
    for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

bool output_is_terminal() {
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))), &mode) != 0;
}

std::string executable_directory() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            const std::string exe(path.data(), n);
            const std::size_t slash = exe.find_last_of("\\/");
            return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
        }
        path.resize(path.size() * 2);
    }
}

bool file_exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void* load_module(const std::string& path, std::string& error) {
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        char text[512] = "";
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       GetLastError(), 0, text, sizeof text, nullptr);
        std::string why = text;
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.'))
            why.pop_back();
        error = path + ": " + (why.empty() ? "cannot be loaded" : why);
    }
    return module;
}

void* module_function(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace korvane::platform
