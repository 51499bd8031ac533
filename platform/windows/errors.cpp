// Windows' error codes as errno values.
#include "errors.h"

#include <cerrno>

namespace korvane::platform {

// Folds many Windows error codes into a few errno values, so callers can report both kinds of
// failure through errno. The constant false lets a caller set errno and fail in one statement,
// "return failed_with(error)". A sharing violation, for example, ends as EACCES, the same as a
// denied access.
bool failed_with(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            errno = ENOENT;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            errno = EACCES;
            break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            errno = ENOSPC;
            break;
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY:
            errno = EINVAL;
            break;
        case ERROR_FILENAME_EXCED_RANGE:
            errno = ENAMETOOLONG;
            break;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            errno = ENOMEM;
            break;
        // Any code not listed becomes EIO, so errno is set on every path.
        default:
            errno = EIO;
            break;
    }
    return false;
}

}  // namespace korvane::platform
