// PNG output through libpng. A regular file is written under a temporary
// name in its own directory and renamed into place only once it is whole,
// so that a write that fails (a full disk) leaves nothing behind and an
// older picture of that name as it was.
#include "record/png.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A name of our own beside `path`: ".NAME.PID.N.tmp" in the same directory,
// created here (never an existing file), with the permissions a new file gets.
int create_beside(const std::string& path, std::string& temp) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int n = 0;; ++n) {
        temp = dir + "." + base + "." + std::to_string(getpid()) + "." + std::to_string(n) + ".tmp";
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || n == 100) return fd;
    }
}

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

    // A device or a pipe is written as it is; a link to a file is followed
    // to the file, which is then replaced.
    std::string target = path;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return failed(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || !write_to(fd, picture)) return failed(errno);
            return true;
        }
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) return failed(errno);
        target = resolved;
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    std::string temp;
    const int fd = create_beside(target, temp);
    if (fd < 0) return failed(errno);
    if (!write_to(fd, picture) || std::rename(temp.c_str(), target.c_str()) != 0) {
        const int error_number = errno;
        unlink(temp.c_str());
        return failed(error_number);
    }
    return true;
}

}  // namespace korvane::recording
