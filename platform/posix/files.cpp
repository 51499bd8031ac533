// The run's files on a POSIX system. A file written whole goes under a
// temporary name in its own directory and is renamed into place; a symbolic
// link, to a file or to a name with no file yet, is followed: the file goes
// where it points.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <random>
#include <vector>

#include "common/write_through.h"

namespace korvane::platform {
namespace {

// A name of our own in the directory `dir`: ".korvane-XXXXXX", short enough
// for any directory that takes a name at all, created here (never an
// existing file), with the permissions `mode` (the umask applied).
int create_temporary(int dir, mode_t mode, std::string& temp) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(static_cast<std::uint_fast32_t>(getpid()) ^
                                   static_cast<std::uint_fast32_t>(std::time(nullptr)));
    for (int n = 0;; ++n) {
        temp = ".korvane-";
        for (int i = 0; i < 6; ++i) temp += letters[random() % (sizeof letters - 1)];
        const int fd = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST || n == 100) return fd;
    }
}

// A name split into its directory, opened, and its last part ("." when it
// ends in a slash). `at` is the directory a relative name starts from.
struct Place {
    int dir = -1;
    std::string name;

    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place() {
        if (dir >= 0) close(dir);
    }
    bool open_at(int at, const std::string& path) {
        const std::size_t slash = path.rfind('/');
        const std::string parent = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
        name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.empty()) name = ".";
        const int opened = openat(at, parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (opened < 0) return false;
        if (dir >= 0) close(dir);
        dir = opened;
        return true;
    }
};

// As many links as the system follows in one name.
constexpr int max_links = 40;

bool failed(int error_number) {
    errno = error_number;
    return false;
}

}  // namespace

int open_to_read(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int open_to_read_at_once(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool write_whole_file(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    // Links are followed to the file they name, whether it is there yet or
    // not, each from its own directory. A device or a pipe is written as it
    // is; a file is replaced, keeping its mode; a new one gets the umask's.
    Place place;
    if (!place.open_at(AT_FDCWD, path)) return false;
    mode_t mode = 0666;
    bool replacing = false;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return false;
            break;
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == max_links) return failed(ELOOP);
            std::vector<char> to(PATH_MAX + 1);
            const ssize_t length = readlinkat(place.dir, place.name.c_str(), to.data(), PATH_MAX);
            if (length < 0) return false;
            if (!place.open_at(place.dir,
                               std::string(to.data(), static_cast<std::size_t>(length)))) {
                return false;
            }
            continue;
        }
        if (S_ISDIR(st.st_mode)) return failed(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            const int fd = openat(place.dir, place.name.c_str(), O_WRONLY | O_CLOEXEC);
            return fd >= 0 && write_through(fd, write);
        }
        mode = st.st_mode & 07777;
        replacing = true;
        break;
    }

    std::string temp;
    const int fd = create_temporary(place.dir, replacing ? 0600 : mode, temp);
    if (fd < 0) return false;
    // The older file's mode exactly, whatever the umask says.
    const bool moded = !replacing || fchmod(fd, mode) == 0;
    if (!moded || !write_through(fd, write) ||
        renameat(place.dir, temp.c_str(), place.dir, place.name.c_str()) != 0) {
        const int error_number = errno;
        if (!moded) close(fd);
        unlinkat(place.dir, temp.c_str(), 0);
        return failed(error_number);
    }
    return true;
}

int write_error(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        return access(path.c_str(), W_OK) == 0 ? 0 : errno;
    }
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return 0;
    }
    if (errno != ENOENT) return errno;
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A dangling link, or a file made meanwhile: its opening tells.
        return errno == EEXIST ? 0 : errno;
    }
    close(fd);
    unlink(path.c_str());
    return 0;
}

bool identify(const std::string& path, FileIdentity& identity) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    identity.regular = S_ISREG(st.st_mode);
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.number = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

}  // namespace korvane::platform
