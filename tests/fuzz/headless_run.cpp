// Running the headless executable for the input fuzz test.
#include "tests/fuzz/headless_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace korvane::fuzz {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a run that never wrote its trace comes
// back with no trace lines.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game never releases its records, which live until the process ends:
// the sanitized runs take the suite's leak suppressions, and LeakSanitizer's
// list of the suppressions it used is no report and must not reach stderr.
std::string leak_options() {
    std::string options;
    if (const char* given = std::getenv("LSAN_OPTIONS")) options = given;
    if (options.find("suppressions=") == std::string::npos) {
        // Colons separate the options: `a=1` from the environment grows to
        // `a=1:suppressions=...:print_suppressions=0`, while an unset variable gives no leading
        // colon.
        if (!options.empty()) options += ':';
        options += "suppressions=" + std::string(KORVANE_SOURCE_DIR) + "/tests/lsan.supp";
    }
    options += ":print_suppressions=0";
    return options;
}

}  // namespace

Outcome run_headless(const std::string& exe, const fs::path& dir, const std::string& script,
                     const std::vector<std::string>& args, int kill_after_s) {
    const fs::path script_path = dir / "script.txt";
    const fs::path trace_path = dir / "trace.txt";
    const fs::path err_path = dir / "stderr";
    {
        // The inner scope closes the stream, so the script is written out before the child starts.
        std::ofstream out(script_path, std::ios::binary | std::ios::trunc);
        out << script;
    }
    // The fuzz test reuses one directory for many runs; without this, a child that died early
    // would have the previous trace read as its own. A missing file is no error here.
    std::error_code ignored;
    fs::remove(trace_path, ignored);

    std::vector<std::string> argv_text = {exe, "--host=headless",
                                          "--script=" + script_path.string(),
                                          "--trace=" + trace_path.string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    // These pointers lead into the strings of `argv_text`, which must not change between here and
    // execv; the null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string lsan = leak_options();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        std::FILE* o = std::freopen("/dev/null", "w", stdout);
        std::FILE* e = std::freopen(err_path.c_str(), "w", stderr);
        // 127 stands for a child that never became the game; check_run reports it as a bad exit
        // status.
        if (!o || !e || chdir(dir.c_str()) != 0) _exit(127);
        setenv("LSAN_OPTIONS", lsan.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kill_after_s);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The second waitpid blocks until the killed child is reaped, so `status` holds
            // SIGKILL and the outcome becomes 128 + 9 = 137.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    Outcome out;
    if (WIFEXITED(status)) out.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) out.status = 128 + WTERMSIG(status);
    out.err = slurp(err_path);
    std::istringstream trace(slurp(trace_path));
    for (std::string line; std::getline(trace, line);) out.trace.push_back(line);
    return out;
}

}  // namespace korvane::fuzz
