// Reading the options. The rows below are the options every host takes and
// the wrappers'; each host lists its own in its row. Parsing, the refusal of
// an option the chosen host does not take and the --help text all come from
// the rows and the host table.
#include "options.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "host_table.h"

namespace korvane::app {
namespace {

bool set_adapter(Options& o, std::string_view v) {
    o.adapter_given = true;
    const std::optional<pc::Adapter> adapter = pc::adapter_named(v);
    if (!adapter) return false;
    o.adapter = *adapter;
    return true;
}

// In --help's order; a host's own rows come first in its group. The first,
// --host, takes a name of the table's, which parse_options looks up; its
// --help value lists them.
const OptionRow shared_rows[] = {
    {"--host", "", "where the PC is shown (default sdl, a window)", nullptr},
    OptionRow{"--adapter", "vga|ega|herc|none", "the graphics adapter found (default vga)",
              set_adapter},
    OptionRow{"--no-mouse", "", "no mouse driver",
              [](Options& o, std::string_view) {
                  o.mouse = false;
                  o.mouse_given = true;
                  return true;
              }},
    OptionRow{"--trace", "FILE", "one line per event of the run, with its time",
              set_file<&Options::trace>, wraps::trace},
    OptionRow{"--screenshot", "FILE", "write the screen as PNG at exit",
              set_file<&Options::screenshot>, wraps::screenshot},
    OptionRow{"--help", "", "this text", set_flag<&Options::help>},
    OptionRow{"--version", "", "the game's version", set_flag<&Options::version>},
    OptionRow{"--record", "FILE", "record the game as a script the headless host replays",
              set_file<&Options::record>, wraps::record},
    OptionRow{"--replay", "FILE|N", "show a recording (or kept game N) at its pace; a key ends it",
              set_file<&Options::replay>, wraps::replay},
    OptionRow{"--text-in-window", "", "the text pages in the window too, the last one held",
              set_flag<&Options::text_in_window>, wraps::held_display},
    OptionRow{"--resume", "", "continue the last unfinished game", set_flag<&Options::resume>,
              wraps::journal},
    OptionRow{"--games", "", "list the kept games", set_flag<&Options::games>, wraps::journal},
    OptionRow{"--results", "", "the games won, lost and tied at each level",
              [](Options& o, std::string_view) {
                  o.results = "text";
                  return true;
              },
              wraps::journal},
    OptionRow{"--results", "json", "the same as JSON",
              [](Options& o, std::string_view v) {
                  o.results = v;
                  return v == "json";
              },
              wraps::journal},
    OptionRow{"--no-journal", "", "keep no journal of this game", set_flag<&Options::no_journal>,
              wraps::journal},
    OptionRow{"--no-config", "", "leave the choices in korvane.conf aside",
              set_flag<&Options::no_config>, wraps::journal},
};
const OptionRow& host_option = shared_rows[0];

// The hosts that take `row`, one bit per row of `hosts`.
using HostSet = std::uint64_t;

HostSet takers(const OptionRow& row, std::span<const HostRow> hosts, bool shared) {
    HostSet set = 0;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        const bool takes = shared ? row.wrapper == 0 || (hosts[i].wrappers & row.wrapper) != 0
                                  : std::find(hosts[i].options.begin(), hosts[i].options.end(),
                                              &row) != hosts[i].options.end();
        if (takes) set |= HostSet{1} << i;
    }
    return set;
}

// Every option a host of `hosts` takes, each once: the shared rows, then the
// hosts' own in the table's order.
struct Known {
    const OptionRow* row;
    HostSet hosts;
    bool shared;
};

std::vector<Known> known_options(std::span<const HostRow> hosts) {
    std::vector<Known> known;
    for (const OptionRow& row : shared_rows)
        known.push_back({&row, takers(row, hosts, true), true});
    for (const HostRow& host : hosts) {
        for (const OptionRow* row : host.options) {
            const auto same = [row](const Known& k) { return k.row == row; };
            if (std::none_of(known.begin(), known.end(), same)) {
                known.push_back({row, takers(*row, hosts, false), false});
            }
        }
    }
    return known;
}

// The option `arg` is, with its value; null when it is none of ours.
const Known* find_option(const std::vector<Known>& known, std::string_view arg,
                         std::string_view& value) {
    if (arg == "-h") arg = "--help";
    for (const Known& k : known) {
        const OptionRow& row = *k.row;
        const bool flag = row.value.empty() && &row != &host_option;
        if (flag) {
            if (arg != row.name) continue;
            value = {};
            return &k;
        }
        if (arg.size() > row.name.size() && arg.substr(0, row.name.size()) == row.name &&
            arg[row.name.size()] == '=') {
            value = arg.substr(row.name.size() + 1);
            return &k;
        }
    }
    return nullptr;
}

std::string host_names(std::span<const HostRow> hosts) {
    std::string names;
    for (const HostRow& host : hosts) {
        if (!names.empty()) names += '|';
        names += host.name;
    }
    return names;
}

// The edit distance of `a` and `b`, two neighbours swapped counting one
// ("mtue" is one from "mute").
std::size_t distance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::string_view without_dashes(std::string_view name) {
    return name.substr(std::min(name.find_first_not_of('-'), name.size()));
}

// Why `arg`, which looks like an option, is none of `known`: an option's
// name in the wrong form, or a name mistyped, with the option nearest to it
// when one is close.
std::string not_an_option(const std::vector<Known>& known, std::span<const HostRow> hosts,
                          std::string_view arg) {
    const std::string_view name = arg.substr(0, arg.find('='));
    for (const Known& k : known) {
        const OptionRow& row = *k.row;
        if (row.name != name) continue;
        if (row.value.empty() && &row != &host_option) return std::string(name) + " takes no value";
        return std::string(name) + " needs a value (" + std::string(name) + "=" +
               (&row == &host_option ? host_names(hosts) : std::string(row.value)) + ")";
    }
    const std::string_view typed = without_dashes(name);
    const OptionRow* nearest = nullptr;
    std::size_t nearest_distance = 0;
    for (const Known& k : known) {
        const std::size_t d = distance(typed, without_dashes(k.row->name));
        if (!nearest || d < nearest_distance) {
            nearest = k.row;
            nearest_distance = d;
        }
    }
    std::string said = "unknown option " + std::string(arg);
    // One slip in a short name, two in a longer one.
    if (nearest && nearest_distance <= std::clamp<std::size_t>(typed.size() / 3, 1, 2)) {
        said += ": did you mean " + std::string(nearest->name) + "?";
    }
    return said;
}

// "Window (sdl):", "Window and terminal (sdl, term):".
std::string heading(HostSet set, std::span<const HostRow> hosts) {
    std::string titles;
    std::string notes;
    const int count = std::popcount(set);
    int seen = 0;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        if ((set & (HostSet{1} << i)) == 0) continue;
        ++seen;
        if (seen == 1) {
            titles = hosts[i].title;
            notes = count == 1 ? hosts[i].note : hosts[i].name;
            continue;
        }
        std::string title(hosts[i].title);
        for (char& c : title) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        titles += (seen == count ? " and " : ", ") + title;
        notes += ", " + std::string(hosts[i].name);
    }
    return titles + " (" + notes + "):\n";
}

}  // namespace

const OptionRow mute_option = {"--mute", "", "no speaker sound", set_flag<&Options::mute>};
const OptionRow mouse_mapping_option = {
    "--mouse-mapping", "cells|linear",
    "the pointer selects the cell under it (default), or maps linearly",
    [](Options& o, std::string_view v) {
        const std::optional<host::MouseMapping> mapping = host::mouse_mapping_named(v);
        if (!mapping) return false;
        o.mouse_mapping = *mapping;
        return true;
    }};
const OptionRow epoch_option = {"--epoch", "SECONDS", "calendar time at the start (default 0)",
                                [](Options& o, std::string_view v) {
                                    o.epoch_given = true;
                                    return to_number(v, o.epoch);
                                }};
const OptionRow frozen_time_option = {"--frozen-time", "", "the calendar time stays at the epoch",
                                      set_flag<&Options::frozen_time>};

bool host_takes(std::span<const HostRow> hosts, const HostRow& host, std::string_view name) {
    const HostSet chosen = HostSet{1} << (&host - hosts.data());
    for (const Known& k : known_options(hosts)) {
        if (k.row->name == name) return (k.hosts & chosen) != 0;
    }
    return false;
}

const HostRow* find_host(std::span<const HostRow> hosts, std::string_view name) {
    for (const HostRow& host : hosts) {
        if (host.name == name) return &host;
    }
    return nullptr;
}

Options parse_options(int argc, const char* const* argv, std::span<const HostRow> hosts) {
    Options o;
    o.host = &hosts.front();
    const std::vector<Known> known = known_options(hosts);
    std::vector<std::pair<const Known*, std::string_view>> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // What follows is the game's command line, whatever it looks like.
        if (arg == "--") break;
        std::string_view value;
        const Known* option = find_option(known, arg, value);
        if (!option) {
            // A word is the game's command line, which it ignores; what looks
            // like an option and is none was mistyped, or is another version's.
            if (arg.starts_with('-') && o.error.empty()) o.error = not_an_option(known, hosts, arg);
            continue;
        }
        bool good;
        if (option->row == &host_option) {
            const HostRow* host = find_host(hosts, value);
            good = host != nullptr;
            if (good) o.host = host;
            o.host_given = o.host_given || good;
        } else {
            good = option->row->apply(o, value);
        }
        if (!good && o.error.empty()) o.error = "bad option value: " + std::string(arg);
        given.emplace_back(option, arg);
    }
    // Only now is the host known.
    const HostSet chosen = HostSet{1} << (o.host - hosts.data());
    for (const auto& [option, arg] : given) {
        if ((option->hosts & chosen) == 0 && o.error.empty()) {
            o.error = std::string(option->row->name) + " is not an option of the " +
                      std::string(o.host->name) + " host";
        }
    }
    return o;
}

std::string options_help(std::span<const HostRow> hosts) {
    std::string text =
        "Usage: korvane [OPTION]...\n"
        "KORVANE, the capture-by-enclosure board game, on an emulated PC.\n";
    const std::vector<Known> known = known_options(hosts);
    // The groups: every host's options first, then those of more hosts
    // before those of fewer, in the table's order.
    const HostSet every = hosts.size() >= 64 ? ~HostSet{0} : (HostSet{1} << hosts.size()) - 1;
    std::vector<HostSet> groups;
    for (const Known& k : known) {
        if (k.hosts != 0 && std::find(groups.begin(), groups.end(), k.hosts) == groups.end()) {
            groups.push_back(k.hosts);
        }
    }
    std::sort(groups.begin(), groups.end(), [every](HostSet a, HostSet b) {
        if ((a == every) != (b == every)) return a == every;
        if (std::popcount(a) != std::popcount(b)) return std::popcount(a) > std::popcount(b);
        return std::countr_zero(a) < std::countr_zero(b);
    });
    for (const HostSet group : groups) {
        text += "\n";
        if (group != every) text += heading(group, hosts);
        // A host's own options before the wrappers' it alone takes.
        const bool own_first = std::popcount(group) == 1;
        for (const bool shared : {!own_first, own_first}) {
            for (const Known& k : known) {
                if (k.hosts != group || k.shared != shared) continue;
                const OptionRow& row = *k.row;
                std::string left = "  " + std::string(row.name);
                if (&row == &host_option) {
                    left += "=" + host_names(hosts);
                } else if (!row.value.empty()) {
                    left += "=" + std::string(row.value);
                }
                // The help column starts at 29; a longer option has a line of its own.
                if (left.size() < 27) {
                    left.resize(27, ' ');
                } else {
                    left += "\n" + std::string(27, ' ');
                }
                text += left + std::string(row.help) + "\n";
            }
        }
    }
    text +=
        "\nWithout --host, when no window can be opened and standard input and output are a\n"
        "terminal, the game plays in the terminal (--host=term) and says so on standard error.\n"
        "Other arguments are ignored, as the game ignores its command line.\n"
        "Scripts and traces: docs/script.md, installed as share/doc/korvane/script.md.\n";
    return text;
}

}  // namespace korvane::app
