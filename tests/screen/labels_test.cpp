// What the drawn game screen hands a host as text: the two panels' labels,
// both scores and the message line, each while it stands unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "rules/score.h"
#include "screen/message.h"
#include "tests/screen/fixture.h"

namespace korvane {
namespace {

using pc::Adapter;
using testing::DrawnBoard;

struct Label {
    std::string text;
    int scale;
    bool operator==(const Label&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Label& l) {
    return out << "\"" << l.text << "\" x" << l.scale;
}

std::vector<Label> labels() {
    std::vector<Label> seen;
    for (const host::TextLabel& l : pc::current_screen().labels)
        seen.push_back({std::string(l.text), l.scale});
    return seen;
}

TEST(ScreenLabels, PanelsScoresAndMessageOnEachAdapter) {
    // The score size: a sixth of the screen's height over 24.
    const struct {
        Adapter adapter;
        int score_scale;
    } cases[] = {{Adapter::vga, 3}, {Adapter::ega, 2}, {Adapter::herc, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(pc::adapter_name(c.adapter));
        DrawnBoard b(c.adapter);
        topmessage("You go first. It's your turn.");
        const int s = c.score_scale;
        EXPECT_EQ(labels(), (std::vector<Label>{{"PLAYER", 1},
                                                {"PC", 1},
                                                {"2", s},
                                                {"2", s},
                                                {"You go first. It's your turn.", 1}}));

        // A move changes the first score: its field is cleared and written
        // again, so the old figure is gone and the new one is the latest label.
        b.board.xy[b.board.xy[1].n[0]].f = b.board.pf1;
        countstatus(&b.board);
        topmessage("PC's turn....");
        EXPECT_EQ(labels(),
                  (std::vector<Label>{
                      {"PLAYER", 1}, {"PC", 1}, {"3", s}, {"2", s}, {"PC's turn....", 1}}));
    }
}

}  // namespace
}  // namespace korvane
