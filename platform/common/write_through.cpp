// A file written through a stream on an open descriptor, on every system.
#include "common/write_through.h"

#include <unistd.h>

#include <cerrno>

namespace korvane::platform {

bool write_through(int fd, const std::function<bool(std::FILE*)>& write) {
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error_number = errno;
        close(fd);
        errno = error_number;
        return false;
    }
    errno = 0;
    const bool written = write(file);
    const int error_number = errno;
    if (std::fclose(file) != 0 || !written) {
        if (!written) errno = error_number;
        return false;
    }
    return true;
}

}  // namespace korvane::platform
