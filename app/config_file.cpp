// Reading korvane.conf and putting its options under the command line's.
#include "config_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "host_table.h"
#include "platform/files.h"
#include "platform/kept_files.h"

namespace korvane::app {
namespace {

// The options the file may set: the player's choices of how the game is
// shown and heard, not what a run reads or writes.
struct Remembered {
    std::string_view name;
    bool takes_value;
};
constexpr std::array remembered = {
    Remembered{"scale", true},     Remembered{"adapter", true},       Remembered{"mute", false},
    Remembered{"no-mouse", false}, Remembered{"mouse-mapping", true}, Remembered{"contrast", false},
};

std::string remembered_names() {
    std::string names;
    for (const Remembered& r : remembered)
        names += (names.empty() ? "" : ", ") + std::string(r.name);
    return names;
}

// The file's text, or why it cannot be had; nothing at all (no text, no
// error) when there is no such file.
std::string read_whole(const std::string& path, std::string& error) {
    // Non-blocking, so that a FIFO put there does not hold the start up.
    const int fd = platform::open_to_read_at_once(path);
    if (fd < 0) {
        if (errno != ENOENT) error = path + ": " + std::strerror(errno);
        return {};
    }
    std::string text;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = path + ": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
    } else {
        char buffer[4096];
        ssize_t got = 0;
        while (text.size() <= max_config_bytes &&
               ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))) {
            if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
        }
        if (got < 0) error = path + ": " + std::strerror(errno);
        if (text.size() > max_config_bytes) {
            error = path + ": longer than " + std::to_string(max_config_bytes) + " bytes";
        }
    }
    close(fd);
    return error.empty() ? text : std::string();
}

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// What is wrong with `line` as an option of the file, or empty; its
// argument as the command line spells it into `argument`.
std::string checked(std::string_view line, std::span<const HostRow> hosts, std::string& argument) {
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    if (name.substr(0, 1) == "-")
        return "an option is written without its dashes: " + std::string(line);
    const Remembered* r = nullptr;
    for (const Remembered& each : remembered) {
        if (each.name == name) r = &each;
    }
    if (!r) {
        return "'" + std::string(name) + "' is not an option the file sets (" + remembered_names() +
               ")";
    }
    if (r->takes_value != (equals != std::string_view::npos)) {
        return std::string(name) + (r->takes_value ? " needs a value" : " takes no value");
    }
    argument = "--" + std::string(line);
    // Its value as the command line would take it, on the first host that
    // takes the option.
    for (const HostRow& host : hosts) {
        if (!host_takes(hosts, host, "--" + std::string(name))) continue;
        const std::string host_argument = "--host=" + std::string(host.name);
        const char* const argv[] = {"korvane", host_argument.c_str(), argument.c_str()};
        if (!parse_options(3, argv, hosts).error.empty()) {
            return "bad option value: " + std::string(line);
        }
        break;
    }
    return {};
}

}  // namespace

std::string config_path() {
    return platform::config_file();
}

ConfigFile read_config(const std::string& path, std::span<const HostRow> hosts, const Options& o) {
    ConfigFile file;
    if (path.empty()) return file;
    const std::string text = read_whole(path, file.error);
    std::string_view rest = text;
    for (int number = 1; !rest.empty() && file.error.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        std::string argument;
        if (const std::string why = checked(line, hosts, argument); !why.empty()) {
            file.error = path + ":" + std::to_string(number) + ": " + why;
        } else if (host_takes(hosts, *o.host, argument.substr(0, argument.find('=')))) {
            file.arguments.push_back(argument);
        }
    }
    if (!file.error.empty()) file.arguments.clear();
    return file;
}

Options with_config(int argc, const char* const* argv, std::span<const HostRow> hosts,
                    const ConfigFile& file, const Options& command_line) {
    if (file.arguments.empty()) return command_line;
    // The file's first: a later option wins, as on the command line.
    std::vector<const char*> all = {argv[0]};
    for (const std::string& a : file.arguments) all.push_back(a.c_str());
    for (int i = 1; i < argc; ++i) all.push_back(argv[i]);
    Options o = parse_options(static_cast<int>(all.size()), all.data(), hosts);
    o.adapter_given = command_line.adapter_given;
    o.mouse_given = command_line.mouse_given;
    return o;
}

}  // namespace korvane::app
