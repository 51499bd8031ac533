// The process on a POSIX system.
#include "platform/process.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace korvane::platform {

// Readies the standard descriptors and signals, then answers for the running program's place and
// its modules. prepare_process has to come first, while descriptors 0 to 2 can still be filled in
// rising order. With the two signals ignored, a write reports EPIPE or EFBIG.
void prepare_process() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one, those below being open.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened > fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

bool output_is_terminal() {
    return isatty(STDOUT_FILENO);
}

std::string executable_directory() {
    std::vector<char> path(PATH_MAX + 1);
    // readlink adds no closing zero, so the string is built from the count n.
    const ssize_t n = readlink("/proc/self/exe", path.data(), PATH_MAX);
    if (n <= 0) return {};
    const std::string exe(path.data(), static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

bool file_exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

void* load_module(const std::string& path, std::string& error) {
    // RTLD_NOW resolves the module's functions here, so a missing one fails the load and not a
    // later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) error = dlerror();
    return module;
}

void* module_function(void* module, const char* name) {
    return dlsym(module, name);
}

}  // namespace korvane::platform
