// The run's table: every file an option names is among the files the run
// checks, --help has no heading without words, and the page and the
// executable stack the same rows in the same order.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/host_table.h"
#include "app/options.h"
#include "app/page_host.h"
#include "app/run_table.h"
#include "null/null_host.h"
#include "record/recorder.h"

namespace korvane::app {
namespace {

Options parse(std::vector<std::string> args, std::span<const HostRow> hosts) {
    std::vector<const char*> argv = {"korvane"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return parse_options(static_cast<int>(argv.size()), argv.data(), hosts);
}

// The options of `table` whose value is a file (FILE in --help) that a run
// of their host does not check: given alone, each must be among
// run_files(), as one opened at the start exactly when its role says so.
std::vector<std::string> unchecked_files(std::span<const HostRow> table) {
    std::vector<std::string> unchecked;
    for (const HostRow& host : table) {
        for (const OptionRow* option : help_order(table)) {
            if (option->value.find("FILE") == std::string_view::npos) continue;
            const std::string path = "/nonexistent/" + std::string(option->name.substr(2));
            Options o =
                parse({"--host=" + std::string(host.name), std::string(option->name) + "=" + path},
                      table);
            if (!o.error.empty()) continue;  // not an option of this host
            Run run(std::move(o), table);
            bool listed = false;
            for (const NamedFile& file : run_files(run)) {
                listed = listed || (file.what == option->name && file.path == path);
            }
            const std::vector<std::string> emptied = opened_at_start(run);
            const bool opened = std::find(emptied.begin(), emptied.end(), path) != emptied.end();
            if (!listed || opened != (option->role == FileRole::opened_at_start)) {
                unchecked.push_back(std::string(host.name) + " " + std::string(option->name));
            }
        }
    }
    return unchecked;
}

MadeHost make_null(Run&) {
    return {null::make_null_host(), {}, {}};
}

// A host of its own with one file option, written at the end: its row is
// all it takes to have the file checked. The same row with the role left
// out is found.
struct Dump {
    std::string path;
};
const OptionRow dump_option = {"--dump",
                               "FILE",
                               "write the run's checksums",
                               set_own_file<Dump, &Dump::path>,
                               0,
                               FileRole::written_at_end,
                               own_file<Dump, &Dump::path>};
const OptionRow forgotten_option = {"--dump", "FILE", "write the run's checksums",
                                    set_own_file<Dump, &Dump::path>};
const OptionRow* const dump_options[] = {&dump_option};
const OptionRow* const forgotten_options[] = {&forgotten_option};

TEST(RunTable, EveryFileAnOptionNamesIsCheckedByTheRun) {
    EXPECT_EQ(unchecked_files(native_hosts()), std::vector<std::string>{});
    const HostRow page[] = {page_host_row(make_null)};
    EXPECT_EQ(unchecked_files(page), std::vector<std::string>{});

    const HostRow dumping[] = {{.name = "dumping",
                                .title = "Dumping",
                                .note = "dumping",
                                .wrappers = wraps::trace,
                                .options = dump_options,
                                .make = make_null}};
    EXPECT_EQ(unchecked_files(dumping), std::vector<std::string>{});
    const HostRow forgetting[] = {{.name = "forgetting",
                                   .title = "Forgetting",
                                   .note = "forgetting",
                                   .options = forgotten_options,
                                   .make = make_null}};
    EXPECT_EQ(unchecked_files(forgetting), std::vector<std::string>{"forgetting --dump"});

    // The run's files in the order it uses them: what it reads, what it
    // empties as it starts (in --help's order), what it writes at the end.
    Options o =
        parse({"--host=headless", "--screenshot=s", "--trace=t", "--script=in"}, native_hosts());
    app::Run run(std::move(o), native_hosts());
    std::vector<std::string> order;
    for (const NamedFile& file : run_files(run)) order.push_back(file.what);
    EXPECT_EQ(order, (std::vector<std::string>{"--script", "--trace", "--screenshot"}));
}

// The headings of --help's groups that lack a title or a note.
std::vector<std::string> empty_headings(const std::string& help) {
    std::vector<std::string> empty;
    std::istringstream in(help);
    const std::regex whole("[^ (][^(]* \\([^)]+\\):");
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 2 && line.compare(line.size() - 2, 2, "):") == 0 &&
            !std::regex_match(line, whole)) {
            empty.push_back(line);
        }
    }
    return empty;
}

TEST(RunTable, HelpHasNoHeadingWithoutWords) {
    EXPECT_EQ(empty_headings(options_help(native_hosts())), std::vector<std::string>{});
    const HostRow untitled[] = {{.name = "one"},
                                {.name = "two", .options = dump_options, .make = make_null}};
    EXPECT_EQ(empty_headings(options_help(untitled)), std::vector<std::string>{" ():"});
}

// Keeps nothing, and watches nothing.
class NoKeeper final : public GameKeeper {
  public:
    bool attach(recording::Recorder&, bool, std::string&) override { return true; }
    host::Host* watch(host::Host&, const recording::Recorder&) override { return nullptr; }
    std::string falls_short() const override { return "short"; }
};

// The rows stacked for a run of `host` (its factory replaced by the null
// host's) going on with a kept game and recording it, or replaying one.
std::vector<std::string> stacked(HostRow host, bool replay) {
    host.make = make_null;
    const HostRow table[] = {host};
    Options o = parse({}, table);
    if (host.wrappers & wraps::record) o.record = "/dev/null";
    Run run(std::move(o), table);
    NoKeeper keeper;
    recording::Recording kept{"the kept game", "wait 10\nkey a\n",
                              recording::parse_script("wait 10\nkey a\n", "the kept game",
                                                      recording::ScriptSource::recording)};
    if (replay) {
        run.options.record.clear();
        run.replay = kept;
    } else {
        run.keeper = &keeper;
        run.sums_up = true;
        run.resumed = kept;
    }
    std::string error;
    EXPECT_NE(stack(run, error), nullptr) << error;
    std::vector<std::string> rows;
    for (const auto& [row, stage] : run.stages) rows.emplace_back(row->name);
    return rows;
}

TEST(RunTable, ThePageAndTheExecutableStackTheSameRowsInTheSameOrder) {
    const HostRow page = page_host_row(make_null);
    for (const HostRow& host : native_hosts()) {
        if (!(host.wrappers & wraps::record)) continue;
        SCOPED_TRACE(host.name);
        EXPECT_EQ(stacked(host, false), stacked(page, false));
        EXPECT_EQ(stacked(host, false),
                  (std::vector<std::string>{"recorder", "catch-up", "keeper", "summary"}));
    }
    EXPECT_EQ(stacked(page, true), std::vector<std::string>{"paced replay"});
    EXPECT_EQ(stacked(native_hosts().front(), true), stacked(page, true));
}

}  // namespace
}  // namespace korvane::app
