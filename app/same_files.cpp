// Telling whether two of the run's file names name one file.
#include "same_files.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/files.h"

namespace korvane::app {
namespace {

struct Identity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string path;  // where no file is yet: the path, absolute and normal
};

// Null for a file that may be shared (not a regular file) or cannot be told.
std::optional<Identity> identity(const std::string& path) {
    Identity id;
    platform::FileIdentity file;
    if (platform::identify(path, file)) {
        if (!file.regular) return std::nullopt;
        id.exists = true;
        id.device = file.device;
        id.inode = file.number;
        return id;
    }
    if (errno != ENOENT) return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return std::nullopt;
    // A dangling link names the file it would make.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(absolute, error)); ++hops) {
        const fs::path target = fs::read_symlink(absolute, error);
        if (error) return std::nullopt;
        absolute = absolute.parent_path() / target;
    }
    // The directories that exist resolved (links, ".."), the rest as written.
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    id.path = (error ? absolute : canonical).lexically_normal().string();
    return id;
}

bool same(const Identity& a, const Identity& b) {
    if (a.exists != b.exists) return false;
    if (a.exists) return a.device == b.device && a.inode == b.inode;
    return a.path == b.path;
}

}  // namespace

std::string same_file(const std::vector<NamedFile>& files) {
    std::vector<std::optional<Identity>> ids;
    ids.reserve(files.size());
    for (const NamedFile& file : files) ids.push_back(identity(file.path));
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            // One script's shots may well write one file again and again.
            if (files[i].what == files[j].what) continue;
            if (ids[i] && ids[j] && same(*ids[i], *ids[j])) {
                return files[i].what + " and " + files[j].what +
                       " name the same file: " + files[j].path;
            }
        }
    }
    return {};
}

}  // namespace korvane::app
