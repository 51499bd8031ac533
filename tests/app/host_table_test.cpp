// What adding a host takes is its folder, its line in CMakeLists.txt, its
// row and its entry in the manual page: the places that must agree with the
// rows are checked here (the boundaries' probes find each host's folder by
// themselves). Every folder of hosts/ has a row, the manual page's headings
// of options are --help's groups, and the README names only hosts there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/host_table.h"
#include "app/options.h"
#include "app/page_host.h"

namespace korvane::app {
namespace {

const std::filesystem::path source = KORVANE_SOURCE_DIR;

std::set<std::string> row_names() {
    std::set<std::string> names;
    for (const HostRow& host : native_hosts()) names.emplace(host.name);
    return names;
}

TEST(HostTable, EveryHostsFolderHasItsRow) {
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(source / "hosts")) {
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    }
    // The page's host has its row beside the page's program.
    ASSERT_EQ(folders.count("web"), 1u);
    folders.erase("web");
    EXPECT_EQ(page_host_row(nullptr).name, "web");
    EXPECT_EQ(folders, row_names());
}

// The hosts each .SS heading of the manual page's OPTIONS names in its
// last parentheses ("The window (sdl)"), after the first ("Every host").
std::vector<std::vector<std::string_view>> manual_groups(std::vector<std::string>& lines) {
    std::ifstream in(source / "data/korvane.6");
    EXPECT_TRUE(in);
    std::vector<std::vector<std::string_view>> groups;
    bool in_options = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
        if (!in_options || line.rfind(".SS ", 0) != 0 || line == ".SS Every host") continue;
        lines.push_back(line);
    }
    for (const std::string& line : lines) {
        std::vector<std::string_view>& names = groups.emplace_back();
        const std::size_t open = line.rfind('(');
        const std::size_t close = line.rfind(')');
        if (open == std::string::npos || close < open) continue;
        std::string_view inside = std::string_view(line).substr(open + 1, close - open - 1);
        while (!inside.empty()) {
            const std::size_t comma = inside.find(", ");
            names.push_back(inside.substr(0, comma));
            inside = comma == std::string_view::npos ? "" : inside.substr(comma + 2);
        }
    }
    return groups;
}

TEST(HostTable, TheManualPagesHeadingsAreTheGroupsOfHelp) {
    std::vector<std::string> lines;
    EXPECT_EQ(manual_groups(lines), help_group_hosts(native_hosts()))
        << "the manual page's headings: " << ::testing::PrintToString(lines);
}

TEST(HostTable, TheReadmeNamesOnlyHostsThereAre) {
    std::ifstream in(source / "README.md");
    ASSERT_TRUE(in);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::set<std::string> hosts = row_names();
    const std::regex named("--host=([a-z]+)");
    int found = 0;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), named);
         m != std::sregex_iterator(); ++m) {
        ++found;
        EXPECT_EQ(hosts.count((*m)[1]), 1u) << (*m)[0];
    }
    EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace korvane::app
