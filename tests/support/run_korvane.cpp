// Running the real korvane executable on the headless host, and reading the
// PNG files it writes.
#include "tests/support/run_korvane.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "host/status.h"
#include "record/png.h"
#include "tests/support/trace_text.h"

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

// A hang must not stall the suite: the run is killed after this long.
constexpr auto kill_after = std::chrono::seconds(60);

// The runs' directories, removed when the test program ends.
struct Scratch {
    std::vector<fs::path> dirs;
    // The error_code form of remove_all is used because an exception leaving a destructor would
    // end the program; a directory that cannot be removed is left behind.
    ~Scratch() {
        std::error_code ignored;
        for (const fs::path& d : dirs) fs::remove_all(d, ignored);
    }
};
// A forked child holds a copy of this object, so its error exits must not run static destructors:
// they would delete directories the parent still has to read.
Scratch scratch;

fs::path fresh_directory() {
    std::string pattern = (fs::temp_directory_path() / "korvane-run-XXXXXX").string();
    // mkdtemp creates the directory and writes its final name over the six X's in place, so
    // pattern holds the real path from here on.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    scratch.dirs.emplace_back(pattern);
    return pattern;
}

// A missing file gives an empty string, not an error, so a run that wrote no trace simply has no
// trace lines.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void spit(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Runs `args` with the working directory `dir`, standard output and error
// into files there; returns the exit status (128 + signal when killed).
int run_process(const std::vector<std::string>& args, const fs::path& dir,
                const std::function<void()>& in_child) {
    const std::string out = (dir / "stdout").string();
    const std::string err = (dir / "stderr").string();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        std::FILE* o = std::freopen(out.c_str(), "w", stdout);
        std::FILE* e = std::freopen(err.c_str(), "w", stderr);
        if (!o || !e || chdir(dir.c_str()) != 0) _exit(127);
        // In a sanitizer build the leak checker would list the suppressions
        // it used on standard error, which holds only the program's own
        // words otherwise.
        const char* lsan = std::getenv("LSAN_OPTIONS");
        const std::string options = lsan && *lsan ? std::string(lsan) + ":" : std::string();
        setenv("LSAN_OPTIONS", (options + "print_suppressions=0").c_str(), 1);
        // The games a window or a terminal keeps stay in the run's directory.
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        // Nor is the user's korvane.conf read.
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        if (in_child) in_child();
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + kill_after;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return host::killed_status(WTERMSIG(status));
    return -1;
}

}  // namespace

Run run_korvane(const std::string& script, const std::vector<std::string>& extra_args,
                const std::function<void()>& in_child) {
    const fs::path dir = fresh_directory();
    spit(dir / "script.txt", script);
    // The executable's path is made absolute because the child changes directory before execv,
    // where a relative one would no longer resolve.
    std::vector<std::string> args = {
        fs::absolute(KORVANE_EXE).string(),
        "--host=headless",
        "--frozen-time",
        "--script=" + (dir / "script.txt").string(),
        "--trace=" + (dir / "trace.txt").string(),
        "--screenshot=" + (dir / "screen.png").string(),
    };
    args.insert(args.end(), extra_args.begin(), extra_args.end());

    Run run;
    run.dir = dir.string();
    run.status = run_process(args, dir, in_child);
    run.out = slurp(dir / "stdout");
    run.err = slurp(dir / "stderr");
    std::istringstream trace(slurp(dir / "trace.txt"));
    for (std::string line; std::getline(trace, line);) {
        // Both entries come from the same line, so trace[i] and events[i] belong together.
        run.trace.push_back(line);
        run.events.push_back(without_time(line));
    }
    if (fs::exists(dir / "screen.png")) run.screenshot = (dir / "screen.png").string();
    return run;
}

Run run_korvane_as_is(const std::vector<std::string>& args, const std::function<void()>& in_child) {
    const fs::path dir = fresh_directory();
    std::vector<std::string> argv = {fs::absolute(KORVANE_EXE).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    Run run;
    run.dir = dir.string();
    run.status = run_process(argv, dir, in_child);
    run.out = slurp(dir / "stdout");
    run.err = slurp(dir / "stderr");
    return run;
}

Image read_png(const std::string& path) {
    recording::Colours colours;
    std::string error;
    if (!recording::read_png(path, colours, error)) throw std::runtime_error(error);
    Image out;
    out.width = colours.width;
    out.height = colours.height;
    out.rgb.assign(colours.rgb.begin(), colours.rgb.end());
    return out;
}

}  // namespace korvane::testing
