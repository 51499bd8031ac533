// Benchmark (run by tools/present-cost.sh under a private Xvfb): what it
// costs the window host to show a picture, for each way of drawing it (the
// window's own pixels, SDL's software renderer, SDL's OpenGL renderer) at
// each window size. The board comes from the game's own drawing on an
// emulated PC over the headless host; a cursor move is the change shown.
// Times are taken around the presenter's show() in this process: they
// include the X server's work where the drawing waits for it.
//
//   present_cost [--repeat=N] [--only=pixels|software|opengl] [WxH...]
//   (default sizes: 640x480 1280x960 1920x1080 3840x2160)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/picture.h"
#include "machine/machine.h"
#include "screen/cursor.h"
#include "screen/draw.h"
#include "sdl/presenter.h"

namespace {

using korvane::host::Picture;
using korvane::sdl::Presenter;
using clock_type = std::chrono::steady_clock;

struct Size {
    int w = 0;
    int h = 0;
};

// The opening board with the cursor on cell 1, then on cell 2.
void board_pictures(Picture& first, Picture& second) {
    korvane::headless::HeadlessHost host(korvane::headless::HeadlessOptions{});
    korvane::pc::MachineConfig config;
    config.echo = false;
    korvane::pc::power_on(host, config);
    korvane::opengraphics();
    static korvane::circarray board;
    korvane::setupgame(&board);
    korvane::drawcircs(&board);
    korvane::drawcursor(&board);
    first = Picture::of(korvane::pc::current_screen());
    korvane::movecursor(&board, 0);
    second = Picture::of(korvane::pc::current_screen());
    korvane::pc::power_off();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

template <typename Show>
std::vector<double> timed(int repeat, Show show) {
    std::vector<double> ms;
    for (int i = 0; i < repeat; ++i) {
        auto start = clock_type::now();
        show(i);
        ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - start).count());
        SDL_PumpEvents();
    }
    return ms;
}

// Every pixel of `picture` in another colour: a change of the whole screen.
Picture inverted(const Picture& picture) {
    Picture out = picture;
    for (std::uint8_t& p : out.pixels) p = static_cast<std::uint8_t>(p ^ 15);
    return out;
}

// One way of drawing at one size: a cursor move, and a new screen.
void measure(const char* way, const char* renderer, Size size, int repeat, const Picture& a,
             const Picture& b) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, renderer, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::printf("%-24s %9s  no video: %s\n", way, "", SDL_GetError());
        return;
    }
    Presenter presenter;
    if (!presenter.open(1)) {
        std::printf("%-24s %9s  no window: %s\n", way, "", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_Window* window = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
    if (window) {
        SDL_SetWindowPosition(window, 0, 0);
        SDL_SetWindowSize(window, size.w, size.h);
    }
    SDL_Delay(200);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    int w = 0;
    int h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    for (int i = 0; i < 3; ++i) presenter.show(a, true);

    std::vector<double> move = timed(repeat, [&](int i) { presenter.show(i % 2 ? a : b, false); });
    const Picture c = inverted(a);
    std::vector<double> whole =
        timed(std::max(repeat / 4, 3), [&](int i) { presenter.show(i % 2 ? a : c, false); });
    std::printf("%-24s %4dx%-4d  cursor move %7.2f ms (worst %7.2f)   new screen %7.2f ms\n", way,
                w, h, median(move), worst(move), median(whole));
    presenter.close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 40;
    std::string only;
    std::vector<Size> sizes;
    for (int i = 1; i < argc; ++i) {
        Size s;
        if (std::strncmp(argv[i], "--repeat=", 9) == 0) {
            repeat = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--only=", 7) == 0) {
            only = argv[i] + 7;
        } else if (std::sscanf(argv[i], "%dx%d", &s.w, &s.h) == 2 && s.w > 0 && s.h > 0) {
            sizes.push_back(s);
        } else {
            std::fprintf(
                stderr,
                "usage: present_cost [--repeat=N] [--only=pixels|software|opengl] [WxH...]\n");
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{640, 480}, {1280, 960}, {1920, 1080}, {3840, 2160}};

    Picture a;
    Picture b;
    board_pictures(a, b);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::printf("median of %d shows each (a new screen: of %d)\n", repeat, std::max(repeat / 4, 3));
    struct Way {
        const char* key;
        const char* name;
        const char* renderer;
    };
    const Way ways[] = {{"pixels", "window pixels (default)", ""},
                        {"software", "SDL software renderer", "software"},
                        {"opengl", "SDL OpenGL renderer", "opengl"}};
    for (Size size : sizes) {
        for (const Way& way : ways) {
            if (only.empty() || only == way.key)
                measure(way.name, way.renderer, size, repeat, a, b);
        }
    }
    SDL_Quit();
    return 0;
}
