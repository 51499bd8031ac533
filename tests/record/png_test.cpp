// Screen pictures written as PNG where the file already has something to
// say: a name as long as the directory takes, a mode of its own, a link to
// follow (to a file or to none yet), a loop of links.
#include "record/png.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvane::recording {
namespace {

namespace fs = std::filesystem;

host::Picture small_picture() {
    host::Picture p;
    p.width = 2;
    p.height = 2;
    p.pixels = {0, 1, 2, 3};
    p.palette[1] = 0xFF0000;
    return p;
}

// A directory of its own, empty, removed at the end.
class PngFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::TempDir() + "korvane-png.XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }

    bool is_png(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        return in && std::string(magic + 1, 3) == "PNG";
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir)) {
            all.push_back(entry.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        return all;
    }
    static mode_t mode_of(const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    bool write(const fs::path& path) { return write_png(path.string(), small_picture(), error); }

    fs::path dir;
    std::string error;
};

TEST_F(PngFiles, ANameAsLongAsTheDirectoryTakesIsWritten) {
    const long longest = pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 20);
    for (long length : {244L, longest}) {
        const std::string name(static_cast<std::size_t>(length), 'n');
        EXPECT_TRUE(write(dir / name)) << length << ": " << error;
        EXPECT_TRUE(is_png(dir / name)) << length;
        // Written again over the older one, and nothing else left beside it.
        EXPECT_TRUE(write(dir / name)) << length << ": " << error;
        EXPECT_EQ(names(), std::vector<std::string>{name});
        fs::remove(dir / name);
    }
}

TEST_F(PngFiles, AnOlderFileKeepsItsModeANewOneTakesTheUmasks) {
    const mode_t old_mask = umask(0);
    struct Case {
        mode_t mask;
        int older;  // the older file's mode; -1: none
        mode_t want;
    };
    // A read-only file is replaced all the same, and stays read-only.
    const Case cases[] = {
        {022, -1, 0644},   {077, -1, 0600},   {022, 0600, 0600},
        {022, 0640, 0640}, {077, 0664, 0664}, {022, 0444, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.older) + " under umask " + std::to_string(c.mask));
        const fs::path path = dir / "shot.png";
        fs::remove(path);
        if (c.older >= 0) {
            std::ofstream(path) << "older";
            ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.older)), 0);
        }
        umask(c.mask);
        EXPECT_TRUE(write(path)) << error;
        umask(0);
        EXPECT_TRUE(is_png(path));
        EXPECT_EQ(mode_of(path), c.want);
    }
    umask(old_mask);
}

// A link is followed whether its file is there yet or not: the link stays,
// its file is the picture, and nothing is left beside either.
TEST_F(PngFiles, ALinkIsFollowedLiveOrDangling) {
    struct Case {
        const char* what;
        const char* link_to;  // as the link holds it, relative to the link's directory
        bool live;
    };
    const Case cases[] = {
        {"a live link", "target.png", true},
        {"a dangling link", "target.png", false},
        {"a dangling link into another directory", "sub/target.png", false},
        {"a dangling link out of a linked directory", "../target.png", false},
        {"a dangling link to an absolute name", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        fs::path link = dir / "link.png";
        fs::path target = dir / (c.link_to ? c.link_to : "target.png");
        if (std::string(c.link_to ? c.link_to : "").rfind("../", 0) == 0) {
            // The link sits in sub/, reached through a linked directory
            // elsewhere: its "../" is the parent of sub/, not of the link
            // to sub/.
            fs::create_directory(dir / "elsewhere");
            fs::create_directory_symlink("../sub", dir / "elsewhere" / "via");
            fs::create_symlink(c.link_to, dir / "sub" / "link.png");
            link = dir / "elsewhere" / "via" / "link.png";
            target = dir / "target.png";
        } else {
            fs::create_symlink(c.link_to ? fs::path(c.link_to) : target, link);
        }
        if (c.live) std::ofstream(target) << "older";

        EXPECT_TRUE(write(link)) << error;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(is_png(target));
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().filename().string().front() == '.') left.push_back(entry.path());
        }
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

TEST_F(PngFiles, ALoopOfLinksIsAnError) {
    fs::create_symlink("b.png", dir / "a.png");
    fs::create_symlink("a.png", dir / "b.png");
    EXPECT_FALSE(write(dir / "a.png"));
    EXPECT_EQ(error, (dir / "a.png").string() + ": Too many levels of symbolic links");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.png", "b.png"}));
}

}  // namespace
}  // namespace korvane::recording
