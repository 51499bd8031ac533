// Choosing the terminal's drawing mode.
#include "mode.h"

#include <chafa.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "terminfo.h"

namespace korvane::term {

// Settles how the terminal is drawn to, from two kinds of evidence gathered in one TermAbilities.
// abilities_from_environment starts a fresh one from the environment, so it has to run before
// take_replies, which adds what the terminal itself answered to the same object. choose_mode then
// weighs the two, and colours_for needs the mode that was chosen.
std::optional<TermMode> mode_named(std::string_view name) {
    if (name == "symbols") return TermMode::symbols;
    if (name == "sixel") return TermMode::sixel;
    if (name == "kitty") return TermMode::kitty;
    return std::nullopt;
}

const char* mode_name(TermMode mode) {
    switch (mode) {
        case TermMode::sixel:
            return "sixel";
        case TermMode::kitty:
            return "kitty";
        case TermMode::symbols:
            break;
    }
    return "symbols";
}

std::vector<TermEvent> take_replies(const std::vector<TermEvent>& events, TermAbilities& abilities,
                                    bool& done) {
    std::vector<TermEvent> rest;
    for (const TermEvent& event : events) {
        switch (event.kind) {
            case TermEvent::Kind::device_attributes:
                // Parameters {62, 4} mean sixels, while {4} alone does not, as the 4 is then the
                // class; the size test also keeps begin() + 1 valid for an empty list.
                abilities.answered = true;
                // The first parameter is the terminal's class, the others its features.
                abilities.reply_sixel =
                    event.parameters.size() > 1 &&
                    std::find(event.parameters.begin() + 1, event.parameters.end(), 4) !=
                        event.parameters.end();
                // Set here and never cleared, so the caller starts it at false; events later in
                // the batch are still sorted.
                done = true;
                break;
            case TermEvent::Kind::kitty_reply:
                abilities.reply_kitty = event.ok;
                break;
            case TermEvent::Kind::cell_size:
                // A cell-size reply carries its pixel sizes in the event's column and row.
                abilities.cell_width = event.column;
                abilities.cell_height = event.row;
                break;
            default:
                rest.push_back(event);
                break;
        }
    }
    return rest;
}

TermAbilities abilities_from_environment(char** environment) {
    TermAbilities abilities;
    ChafaTermDb* db = chafa_term_db_get_default();
    ChafaTermInfo* info = chafa_term_db_detect(db, environment);
    abilities.env_sixel = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
    abilities.env_kitty =
        chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
    abilities.env_truecolour = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FG_DIRECT);
    chafa_term_info_unref(info);
    for (char** e = environment; e && *e; ++e) {
        if (std::strncmp(*e, "TERM=", 5) != 0) continue;
        if (auto entry = find_terminfo(*e + 5, terminfo_directories(environment)))
            abilities.terminfo_colours = entry->colours;
    }
    abilities.utf8 = utf8_locale(environment);
    // COLORTERM can add 24-bit colour but not take away what the database reported; the match is
    // exact, so other spellings are ignored.
    for (char** e = environment; e && *e; ++e) {
        if (std::strcmp(*e, "COLORTERM=truecolor") == 0 || std::strcmp(*e, "COLORTERM=24bit") == 0)
            abilities.env_truecolour = abilities.colorterm_truecolour = true;
    }
    return abilities;
}

TermMode choose_mode(std::optional<TermMode> forced, const TermAbilities& abilities) {
    if (forced) return *forced;
    // An answer outranks the environment: a terminal that answered without graphics gets symbols
    // even when env_kitty is set.
    if (abilities.answered) {
        if (abilities.reply_kitty) return TermMode::kitty;
        if (abilities.reply_sixel) return TermMode::sixel;
        return TermMode::symbols;
    }
    // The kitty reply may have come without the device attributes; reply_sixel needs no test here,
    // as take_replies sets it along with answered.
    if (abilities.reply_kitty || abilities.env_kitty) return TermMode::kitty;
    if (abilities.env_sixel) return TermMode::sixel;
    return TermMode::symbols;
}

Colours colours_for(TermMode mode, const TermAbilities& abilities) {
    if (abilities.colorterm_truecolour || mode != TermMode::symbols) return Colours::direct;
    // A count of 8 gives the basic colours even if the database claims 24-bit; -1, no entry, falls
    // through to the database's word.
    if (abilities.terminfo_colours >= 0 && abilities.terminfo_colours <= 16) return Colours::basic;
    return abilities.env_truecolour ? Colours::direct : Colours::palette;
}

bool utf8_locale(char** environment) {
    for (const char* name : {"LC_ALL=", "LC_CTYPE=", "LANG="}) {
        const std::size_t length = std::strlen(name);
        for (char** e = environment; e && *e; ++e) {
            // The first name with a non-empty value decides: LC_ALL=C gives false even beside
            // LANG=en_US.UTF-8, while an empty LC_ALL is passed over.
            if (std::strncmp(*e, name, length) != 0 || (*e)[length] == '\0') continue;
            std::string value(*e + length);
            for (char& c : value)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return value.find("utf-8") != std::string::npos ||
                   value.find("utf8") != std::string::npos;
        }
    }
    return false;
}

}  // namespace korvane::term
