// Checking that the run's outputs can be opened, before any is emptied.
#include "writable.h"

#include <cstring>

#include "platform/files.h"

namespace korvane::app {

std::string first_unwritable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (const int error = platform::write_error(path))
            return path + ": " + std::strerror(error);
    }
    return {};
}

}  // namespace korvane::app
