// The run's files on Windows. A file written whole goes under a temporary
// name in its own directory and is moved into place over the older one.
// Names are the system's code page (UTF-8, as the program's manifest asks).
#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <ctime>
#include <random>

#include "common/write_through.h"
#include "errors.h"

namespace korvane::platform {
namespace {

// A name of our own beside `path`: ".korvane-XXXXXX" in its directory,
// created here (never an existing file).
int create_temporary(const std::string& path, std::string& temp) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(static_cast<std::uint_fast32_t>(GetCurrentProcessId()) ^
                                   static_cast<std::uint_fast32_t>(std::time(nullptr)));
    const std::size_t slash = path.find_last_of("/\\");
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (int n = 0;; ++n) {
        temp = dir + ".korvane-";
        for (int i = 0; i < 6; ++i) temp += letters[random() % (sizeof letters - 1)];
        const int fd =
            _open(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST || n == 100) return fd;
    }
}

}  // namespace

int open_to_read(const std::string& path) {
    // A folder is said to be one, as reading it elsewhere says.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
        return -1;
    }
    return _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int open_to_read_at_once(const std::string& path) {
    return open_to_read(path);
}

bool write_whole_file(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return failed_with(error);
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        errno = EISDIR;
        return false;
    } else {
        // A device (NUL, a console) or a pipe is written as it is.
        const int fd = _open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (fd < 0) return false;
        if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) {
            return write_through(fd, write);
        }
        _close(fd);
    }
    std::string temp;
    const int fd = create_temporary(path, temp);
    if (fd < 0) return false;
    if (!write_through(fd, write)) {
        const int error_number = errno;
        _unlink(temp.c_str());
        errno = error_number;
        return false;
    }
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = GetLastError();
        _unlink(temp.c_str());
        return failed_with(error);
    }
    return true;
}

int write_error(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return EISDIR;
    }
    int fd = _open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    if (fd >= 0) {
        _close(fd);
        return 0;
    }
    if (errno != ENOENT) return errno;
    fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno == EEXIST ? 0 : errno;
    _close(fd);
    _unlink(path.c_str());
    return 0;
}

bool identify(const std::string& path, FileIdentity& identity) {
    // Opened for nothing but its information, a folder too.
    HANDLE file =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed_with(GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    const bool told =
        GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!told) {
        // A device or a pipe: no file of its own to compare.
        identity = {};
        return error == NO_ERROR || failed_with(error);
    }
    identity.regular = !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    identity.device = info.dwVolumeSerialNumber;
    identity.number = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

}  // namespace korvane::platform
