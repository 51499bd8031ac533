// How far apart the board's circles are as a host showed them: reads a
// picture of the host's display (a window's screenshot, a terminal's
// screen drawn as PNG, the page's canvas) and the recording of the same
// run, replays the recording headless to learn who held each cell when it
// ended, and measures the colour at every circle's centre in the picture.
// For each pair of the player's cells, the computer's and the empty ones
// it prints the lowest WCAG contrast ratio between any two of their
// centres, as seen and as protanopia, deuteranopia and tritanopia see them,
// and how far apart their mean colours are; the cursor's cell is left out.
//
// Usage: contrast_measure RECORDING PICTURE.png LEFT TOP WIDTH HEIGHT [BOX] [AT-LEAST]
//        contrast_measure RECORDING PICTURE.png term COLUMNS ROWS - [BOX] [AT-LEAST]
//   LEFT TOP WIDTH HEIGHT: where the emulated screen is in the picture, in its pixels;
//   term COLUMNS ROWS: the picture is a terminal of that size drawn in symbols,
//     the screen where the terminal host puts it, and the colour at a centre
//     the mean of the terminal's cell there;
//   BOX: the half-size of the square averaged at each centre, in picture pixels (2);
//   AT-LEAST: the status is 1 when a pair is closer than this ratio (none).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script_input.h"
#include "colour_vision.h"
#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/board_reading.h"
#include "host/forwarding.h"
#include "machine/machine.h"
#include "record/png.h"
#include "term/layout.h"

namespace {

using namespace korvane;
namespace cv = korvane::colour_vision;

// The last board a run showed.
class LastBoard final : public host::Forwarding {
  public:
    using Forwarding::Forwarding;
    void present(const host::Screen& screen) override {
        if (!screen.text && !screen.ellipses.empty()) {
            width = screen.width;
            height = screen.height;
            ellipses.assign(screen.ellipses.begin(), screen.ellipses.end());
        }
        Forwarding::present(screen);
    }
    int width = 0;
    int height = 0;
    std::vector<host::FilledEllipse> ellipses;
};

// The mean colour of the picture from (x0, y0) to (x1, y1), both included.
std::uint32_t mean(const recording::Colours& picture, int x0, int y0, int x1, int y1) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            const std::uint32_t c = picture.at(px, py);
            sum[0] += c >> 16 & 0xFF;
            sum[1] += c >> 8 & 0xFF;
            sum[2] += c & 0xFF;
            ++n;
        }
    }
    if (n == 0) return 0;
    std::uint32_t out = 0;
    for (double s : sum) out = out << 8 | static_cast<std::uint32_t>(s / n + 0.5);
    return out;
}

std::uint32_t average(const std::vector<std::uint32_t>& colours) {
    double sum[3] = {0, 0, 0};
    for (std::uint32_t c : colours) {
        sum[0] += c >> 16 & 0xFF;
        sum[1] += c >> 8 & 0xFF;
        sum[2] += c & 0xFF;
    }
    std::uint32_t out = 0;
    for (double s : sum)
        out = out << 8 | static_cast<std::uint32_t>(s / static_cast<double>(colours.size()) + 0.5);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: contrast_measure RECORDING PICTURE.png LEFT TOP WIDTH HEIGHT [BOX] "
                     "[AT-LEAST]\n");
        return 64;
    }
    const bool terminal = std::string(argv[3]) == "term";
    double left = std::atof(argv[3]), top = std::atof(argv[4]);
    double width = std::atof(argv[5]), height = std::atof(argv[6]);
    const int box = argc > 7 ? std::atoi(argv[7]) : 2;
    const double at_least = argc > 8 ? std::atof(argv[8]) : 0;

    app::Options o;
    recording::Recording read;
    if (!app::load_script_into(argv[1], recording::Reading::recording, o, read)) return 64;
    headless::HeadlessHost headless(app::scripted(std::move(read.script), o));
    LastBoard last(headless);
    pc::MachineConfig config;
    config.adapter = o.adapter;
    config.mouse = o.mouse;
    config.echo = false;
    pc::power_on(last, config);
    pc::run_program(korvane::main);
    pc::power_off();

    host::Screen screen;
    screen.width = last.width;
    screen.height = last.height;
    screen.ellipses = last.ellipses;
    host::BoardCells cells;
    cells.update(screen);
    host::BoardState state;
    host::read_board(cells, last.ellipses, state);
    if (cells.empty()) {
        std::fprintf(stderr, "contrast_measure: %s never showed the board\n", argv[1]);
        return 1;
    }
    recording::Colours picture;
    std::string error;
    if (!recording::read_png(argv[2], picture, error)) {
        std::fprintf(stderr, "contrast_measure: %s\n", error.c_str());
        return 1;
    }

    double cell_w = 1;
    double cell_h = 1;
    if (terminal) {
        const int columns = std::atoi(argv[4]);
        const int rows = std::atoi(argv[5]);
        const term::CellRect area = term::picture_area(term::TermSize{columns, rows, 0, 0});
        cell_w = static_cast<double>(picture.width) / columns;
        cell_h = static_cast<double>(picture.height) / rows;
        left = area.left * cell_w;
        top = area.top * cell_h;
        width = area.columns * cell_w;
        height = area.rows * cell_h;
    }
    const char* names[] = {"empty", "yours", "the computer's"};
    std::vector<std::uint32_t> seen[3];
    for (int i = 0; i < cells.size(); ++i) {
        if (i == state.cursor) continue;
        const double x = left + (cells.x_of(i) + 0.5) * width / last.width;
        const double y = top + (cells.y_of(i) + 0.5) * height / last.height;
        std::uint32_t colour = 0;
        if (terminal) {
            const int cx = static_cast<int>(x / cell_w);
            const int cy = static_cast<int>(y / cell_h);
            colour = mean(picture, static_cast<int>(cx * cell_w), static_cast<int>(cy * cell_h),
                          static_cast<int>((cx + 1) * cell_w) - 1,
                          static_cast<int>((cy + 1) * cell_h) - 1);
        } else {
            colour = mean(picture, static_cast<int>(x) - box, static_cast<int>(y) - box,
                          static_cast<int>(x) + box, static_cast<int>(y) + box);
        }
        seen[static_cast<int>(state.holders[static_cast<std::size_t>(i)])].push_back(colour);
    }
    int status = 0;
    for (int k = 0; k < 3; ++k) {
        if (seen[k].empty()) continue;
        std::printf("%-15s %2zu cells, mean #%06X\n", names[k], seen[k].size(), average(seen[k]));
    }
    const std::pair<int, int> pairs[] = {{1, 2}, {1, 0}, {2, 0}};
    for (const auto& [a, b] : pairs) {
        if (seen[a].empty() || seen[b].empty()) continue;
        std::printf("%s / %s:", names[a], names[b]);
        for (const cv::Deficiency d : cv::all) {
            double lowest = std::numeric_limits<double>::max();
            for (std::uint32_t ca : seen[a]) {
                for (std::uint32_t cb : seen[b])
                    lowest = std::min(lowest, cv::contrast_ratio(cv::seen(ca, d), cv::seen(cb, d)));
            }
            std::printf(" %s %.2f:1%s", cv::name(d), lowest,
                        d == cv::Deficiency::tritanopia ? "" : ",");
            if (lowest < at_least) status = 1;
        }
        std::printf("; mean colours %.0f apart\n",
                    cv::distance(average(seen[a]), average(seen[b])));
    }
    return status;
}
