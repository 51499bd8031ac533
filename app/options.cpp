// Reading the options. The run's rows hold the options every host takes
// and the wrappers'; each host lists its own in its row. Parsing, the
// refusal of an option the chosen host does not take and the --help text
// all come from the rows and the host table.
#include "options.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "host_table.h"
#include "run_table.h"

namespace korvane::app {
namespace {

// The rows' options in the table's order: each row's own, in its order.
std::vector<const OptionRow*> run_options() {
    std::vector<const OptionRow*> options;
    for (const RunRow* row : run_rows()) {
        for (const OptionRow& option : row->options) options.push_back(&option);
    }
    return options;
}

bool is_host_option(const OptionRow& row) {
    return row.name == "--host";
}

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
    for (const OptionRow* row : run_options()) {
        known.push_back({row, takers(*row, hosts, true), true});
    }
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
        const bool flag = row.value.empty() && !is_host_option(row);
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
        if (row.value.empty() && !is_host_option(row)) return std::string(name) + " takes no value";
        return std::string(name) + " needs a value (" + std::string(name) + "=" +
               (is_host_option(row) ? host_names(hosts) : std::string(row.value)) + ")";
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

HostSettings::HostSettings(const HostSettings& other) {
    for (const Kind& kind : other.kinds_) {
        kinds_.push_back(kind);
        kinds_.back().value = nullptr;
        kinds_.back().value = kind.copy(kind.value);
    }
}

HostSettings& HostSettings::operator=(const HostSettings& other) {
    HostSettings copied(other);
    std::swap(kinds_, copied.kinds_);
    return *this;
}

HostSettings::~HostSettings() {
    for (const Kind& kind : kinds_) {
        if (kind.value) kind.drop(kind.value);
    }
}

void* HostSettings::add(const Kind& kind) {
    for (const Kind& each : kinds_) {
        if (each.key == kind.key) return each.value;
    }
    kinds_.push_back(kind);
    kinds_.back().value = kind.make();
    return kinds_.back().value;
}

const void* HostSettings::find(const void* key) const {
    for (const Kind& kind : kinds_) {
        if (kind.key == key) return kind.value;
    }
    return nullptr;
}

const OptionRow mute_option = {"--mute", "", "no speaker sound", [](Options& o, std::string_view) {
                                   o.own.set<SoundSettings>().mute = true;
                                   return true;
                               }};
const OptionRow mouse_mapping_option = {
    "--mouse-mapping", "cells|linear",
    "the pointer selects the cell under it (default), or maps linearly",
    [](Options& o, std::string_view v) {
        const std::optional<host::MouseMapping> mapping = host::mouse_mapping_named(v);
        if (!mapping) return false;
        o.own.set<MouseSettings>().mapping = *mapping;
        return true;
    }};
const OptionRow contrast_option = {
    "--contrast", "", "the contrast look: each side's circles in a colour far from the other's",
    [](Options& o, std::string_view) {
        o.own.set<LookSettings>().contrast = true;
        return true;
    }};
const OptionRow epoch_option = {"--epoch", "SECONDS", "calendar time at the start (default 0)",
                                [](Options& o, std::string_view v) {
                                    CalendarSettings& calendar = o.own.set<CalendarSettings>();
                                    calendar.epoch_given = true;
                                    return to_number(v, calendar.epoch);
                                }};
const OptionRow frozen_time_option = {"--frozen-time", "", "the calendar time stays at the epoch",
                                      [](Options& o, std::string_view) {
                                          o.own.set<CalendarSettings>().frozen = true;
                                          return true;
                                      }};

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
        if (is_host_option(*option->row)) {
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

namespace {

// --help's groups, each with its options in order: every host's options
// first, then those of more hosts before those of fewer, in the table's
// order; within a group a host's own options before the wrappers' it alone
// takes.
struct HelpGroup {
    HostSet hosts;
    std::vector<const OptionRow*> options;
};

std::vector<HelpGroup> help_groups(std::span<const HostRow> hosts, HostSet every) {
    const std::vector<Known> known = known_options(hosts);
    std::vector<HostSet> sets;
    for (const Known& k : known) {
        if (k.hosts != 0 && std::find(sets.begin(), sets.end(), k.hosts) == sets.end()) {
            sets.push_back(k.hosts);
        }
    }
    std::sort(sets.begin(), sets.end(), [every](HostSet a, HostSet b) {
        if ((a == every) != (b == every)) return a == every;
        if (std::popcount(a) != std::popcount(b)) return std::popcount(a) > std::popcount(b);
        return std::countr_zero(a) < std::countr_zero(b);
    });
    std::vector<HelpGroup> groups;
    for (const HostSet set : sets) {
        HelpGroup& group = groups.emplace_back(HelpGroup{set, {}});
        const bool own_first = std::popcount(set) == 1;
        for (const bool shared : {!own_first, own_first}) {
            for (const Known& k : known) {
                if (k.hosts == set && k.shared == shared) group.options.push_back(k.row);
            }
        }
    }
    return groups;
}

HostSet every_host(std::span<const HostRow> hosts) {
    return hosts.size() >= 64 ? ~HostSet{0} : (HostSet{1} << hosts.size()) - 1;
}

}  // namespace

std::string options_help(std::span<const HostRow> hosts) {
    std::string text =
        "Usage: korvane [OPTION]...\n"
        "KORVANE, the capture-by-enclosure board game, on an emulated PC.\n";
    const HostSet every = every_host(hosts);
    for (const HelpGroup& group : help_groups(hosts, every)) {
        text += "\n";
        if (group.hosts != every) text += heading(group.hosts, hosts);
        for (const OptionRow* option : group.options) {
            const OptionRow& row = *option;
            std::string left = "  " + std::string(row.name);
            if (is_host_option(row)) {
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
    text +=
        "\nWithout --host, when no window can be opened and standard input and output are a\n"
        "terminal, the game plays in the terminal (--host=term) and says so on standard error.\n"
        "Words without a leading - (and all after --) are ignored, as the game ignores its\n"
        "command line; a mistyped option is refused (status 64).\n"
        "Scripts and traces: docs/script.md, installed as share/doc/korvane/script.md.\n";
    return text;
}

std::vector<const OptionRow*> help_order(std::span<const HostRow> hosts) {
    std::vector<const OptionRow*> options;
    for (const HelpGroup& group : help_groups(hosts, every_host(hosts))) {
        options.insert(options.end(), group.options.begin(), group.options.end());
    }
    return options;
}

std::vector<std::vector<std::string_view>> help_group_hosts(std::span<const HostRow> hosts) {
    std::vector<std::vector<std::string_view>> groups;
    const HostSet every = every_host(hosts);
    for (const HelpGroup& group : help_groups(hosts, every)) {
        if (group.hosts == every) continue;
        std::vector<std::string_view>& names = groups.emplace_back();
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            if (group.hosts & (HostSet{1} << i)) names.push_back(hosts[i].name);
        }
    }
    return groups;
}

}  // namespace korvane::app
