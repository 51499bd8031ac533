// The kept games' folder and files on Windows: %LOCALAPPDATA%\korvane (the
// user's own, as the system makes it), files opened so that they can be
// renamed and removed while open, and locks on a byte far past any file's
// end, which keep no one from reading or writing what the file holds.
#include "platform/kept_files.h"

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "errors.h"

namespace korvane::platform {

const char path_separator = '\\';
const char* const no_state_directory = "no state directory (LOCALAPPDATA is not set)";

std::string state_directory() {
    const char* local = std::getenv("LOCALAPPDATA");
    if (local && local[0] != '\0') return std::string(local) + "\\korvane";
    return {};
}

std::string config_file() {
    const char* roaming = std::getenv("APPDATA");
    if (roaming && roaming[0] != '\0') return std::string(roaming) + "\\korvane\\korvane.conf";
    return {};
}

bool make_private_directory(const std::string& dir, std::string& error) {
    auto failed = [&](const std::string& what, int error_number) {
        error = what + ": " + std::strerror(error_number);
        return false;
    };
    // Past "C:\" or "\\server\share\": the folders that may be made.
    std::size_t from = 0;
    if (dir.size() >= 2 && dir[1] == ':') {
        from = 2;
    } else if (dir.rfind("\\\\", 0) == 0 || dir.rfind("//", 0) == 0) {
        from = dir.find_first_of("\\/", dir.find_first_of("\\/", 2) + 1);
        if (from == std::string::npos) from = dir.size();
    }
    for (std::size_t end = dir.find_first_of("\\/", from + 1);;
         end = dir.find_first_of("\\/", end + 1)) {
        const std::string part = dir.substr(0, end);
        if (_mkdir(part.c_str()) != 0 && errno != EEXIST && errno != EACCES) {
            return failed(part, errno);
        }
        if (end == std::string::npos) break;
    }
    const DWORD attributes = GetFileAttributesA(dir.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failed_with(GetLastError());
        return failed(dir, errno);
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return failed(dir, ENOTDIR);
    return true;
}

namespace {

// The file at `path` opened as a kept game is: shared with every other
// opening, renaming and removing included.
int open_shared(const std::string& path, Opening how, DWORD disposition) {
    const DWORD access = how == Opening::read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    HANDLE file = CreateFileA(
        path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failed_with(GetLastError());
        return -1;
    }
    // Writes go to the end, as on a stream opened "a" (Windows' C library,
    // unlike others, does not make a descriptor so when the stream is).
    const int flags = how == Opening::read ? _O_RDONLY : _O_RDWR | _O_APPEND;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), flags | _O_BINARY);
    if (fd < 0) CloseHandle(file);
    return fd;
}

}  // namespace

int open_kept_file(const std::string& path, Opening how, std::string& why) {
    why.clear();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            failed_with(error);
            why = std::strerror(errno);
        }
        return -1;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        why = "a symbolic link";
        return -1;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        why = "not a regular file";
        return -1;
    }
    const int fd = open_shared(path, how, OPEN_EXISTING);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        why = "not a regular file";
        _close(fd);
        return -1;
    }
    return fd;
}

int create_kept_file(const std::string& path) {
    return open_shared(path, Opening::read_write, CREATE_NEW);
}

bool lock(int fd, bool exclusive) {
    OVERLAPPED far_byte{};
    far_byte.OffsetHigh = 0x40000000;  // 2^62
    const DWORD flags = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
    return LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), flags, 0, 1, 0, &far_byte) != 0;
}

bool append(int fd, const std::string& text) {
    return _lseeki64(fd, 0, SEEK_END) >= 0 &&
           _write(fd, text.data(), static_cast<unsigned>(text.size())) ==
               static_cast<int>(text.size());
}

bool cut_file(const std::string& path, long long size) {
    const int fd = open_shared(path, Opening::read_write, OPEN_EXISTING);
    if (fd < 0) return false;
    const bool cut = _chsize_s(fd, size) == 0;
    const int error_number = errno;
    _close(fd);
    errno = error_number;
    return cut;
}

std::tm utc_calendar(std::time_t when) {
    std::tm t{};
    gmtime_s(&t, &when);
    return t;
}

std::tm local_calendar(std::time_t when) {
    std::tm t{};
    localtime_s(&t, &when);
    return t;
}

std::time_t utc_time(std::tm calendar) {
    return _mkgmtime(&calendar);
}

}  // namespace korvane::platform
