// The window host's module, found relative to the executable's own file.
#include "window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace korvane::app {
namespace {

// The directory of the running executable, with a trailing slash; empty
// when it cannot be told.
std::string executable_directory() {
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t n = readlink("/proc/self/exe", path.data(), PATH_MAX);
    if (n <= 0) return {};
    const std::string exe(path.data(), static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

struct Loaded {
    const sdl::WindowModule* module = nullptr;
    std::string error;
};

Loaded load() {
    const std::string dir = executable_directory();
    if (dir.empty()) return {nullptr, "cannot tell where the executable is"};
    // Beside the executable in the build; installed, under the prefix.
    const std::string candidates[] = {dir + sdl::window_module_file,
                                      dir + KORVANE_MODULE_DIR "/" + sdl::window_module_file};
    for (const std::string& path : candidates) {
        if (access(path.c_str(), F_OK) != 0) continue;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return {nullptr, dlerror()};
        using Entry = const sdl::WindowModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, sdl::window_module_entry));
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
