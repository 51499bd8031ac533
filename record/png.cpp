// PNG output through libpng. A regular file is written under a temporary
// name in its own directory and renamed into place only once it is whole,
// so that a write that fails (a full disk) leaves nothing behind and an
// older picture of that name as it was. A symbolic link, to a file or to a
// name with no file yet, is followed: the picture goes where it points.
#include "record/png.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace korvane::recording {

using host::Picture;

namespace {

// Writes `picture` to the open `file`; errno tells why when it fails.
bool write_rows(std::FILE* file, const Picture& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        errno = ENOMEM;
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        const int error_number = errno;
        png_destroy_write_struct(&png, &info);
        errno = error_number ? error_number : EIO;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t index =
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            const std::uint32_t rgb = picture.palette[index & 15];
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>(rgb >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(rgb >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file) == 0 && !std::ferror(file);
}

// Writes and closes `fd`; errno tells why when it fails.
bool write_to(int fd, const Picture& picture) {
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error_number = errno;
        close(fd);
        errno = error_number;
        return false;
    }
    errno = 0;
    const bool written = write_rows(file, picture);
    const int error_number = errno;
    if (std::fclose(file) != 0 || !written) {
        if (!written) errno = error_number;
        return false;
    }
    return true;
}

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

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        error = path + ": no picture to write";
        return false;
    }
    auto failed = [&](int error_number) {
        error = path + ": " + std::strerror(error_number);
        return false;
    };

    // Links are followed to the file they name, whether it is there yet or
    // not, each from its own directory. A device or a pipe is written as it
    // is; a file is replaced, keeping its mode; a new one gets the umask's.
    Place place;
    if (!place.open_at(AT_FDCWD, path)) return failed(errno);
    mode_t mode = 0666;
    bool replacing = false;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (fstatat(place.dir, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return failed(errno);
            break;
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == max_links) return failed(ELOOP);
            std::vector<char> to(PATH_MAX + 1);
            const ssize_t length = readlinkat(place.dir, place.name.c_str(), to.data(), PATH_MAX);
            if (length < 0) return failed(errno);
            if (!place.open_at(place.dir,
                               std::string(to.data(), static_cast<std::size_t>(length)))) {
                return failed(errno);
            }
            continue;
        }
        if (S_ISDIR(st.st_mode)) return failed(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            const int fd = openat(place.dir, place.name.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || !write_to(fd, picture)) return failed(errno);
            return true;
        }
        mode = st.st_mode & 07777;
        replacing = true;
        break;
    }

    std::string temp;
    const int fd = create_temporary(place.dir, replacing ? 0600 : mode, temp);
    if (fd < 0) return failed(errno);
    // The older file's mode exactly, whatever the umask says.
    const bool moded = !replacing || fchmod(fd, mode) == 0;
    if (!moded || !write_to(fd, picture) ||
        renameat(place.dir, temp.c_str(), place.dir, place.name.c_str()) != 0) {
        const int error_number = errno;
        if (!moded) close(fd);
        unlinkat(place.dir, temp.c_str(), 0);
        return failed(error_number);
    }
    return true;
}

}  // namespace korvane::recording
