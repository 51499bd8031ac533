// The window host's module, found relative to the executable's own file.
#include "window_module.h"

#include <string>

#include "platform/process.h"

namespace korvane::app {
namespace {

struct Loaded {
    const sdl::WindowModule* module = nullptr;
    std::string error;
};

Loaded load() {
    const std::string dir = platform::executable_directory();
    if (dir.empty()) return {nullptr, "cannot tell where the executable is"};
    // Beside the executable in the build; installed, under the prefix.
    const std::string candidates[] = {dir + sdl::window_module_file,
                                      dir + KORVANE_MODULE_DIR "/" + sdl::window_module_file};
    for (const std::string& path : candidates) {
        if (!platform::file_exists(path)) continue;
        std::string error;
        void* handle = platform::load_module(path, error);
        if (!handle) return {nullptr, error};
        using Entry = const sdl::WindowModule* (*)();
        auto entry =
            reinterpret_cast<Entry>(platform::module_function(handle, sdl::window_module_entry));
        const sdl::WindowModule* module = entry ? entry() : nullptr;
        if (!module || module->abi != sdl::window_module_abi ||
            module->size != sizeof(sdl::WindowModule) ||
            module->options_size != sizeof(sdl::SdlOptions)) {
            // Its code is never called: it may be of any kind.
            return {nullptr, path + " is a window module of another build of KORVANE"};
        }
        return {module, {}};
    }
    return {nullptr, std::string("the window host (") + sdl::window_module_file +
                         ") is neither beside the executable nor in " + dir + KORVANE_MODULE_DIR};
}

}  // namespace

const sdl::WindowModule* window_module(std::string& error) {
    static const Loaded loaded = load();
    error = loaded.error;
    return loaded.module;
}

}  // namespace korvane::app
