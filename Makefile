# The two commands a newcomer needs: `make play` and `make test`.
# Everything else here is for maintainers.

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
# The page's files (all that is served) and, beside them, emscripten's build.
WEB_BUILD ?= build-web
WEB_OBJ ?= build-web-obj
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Most end-to-end tests sleep while a game runs at its own pace: four of them
# to a core keep the cores busy.
TEST_JOBS ?= $(shell echo $$((4 * $(JOBS))))
ARGS ?=
# WERROR=1 makes every warning an error (CI builds so).
WERROR ?=
CMAKE_FLAGS = $(if $(WERROR),-DKORVANE_WERROR=ON,-DKORVANE_WERROR=OFF)

.PHONY: play play-deps play-build test sanitize sanitize-build fuzz deps build bench bench-resume bench-results \
  game-cost startup-cost suite-time idle-cpu latency present-cost \
  term-bench contrast screenshots term-screenshots format lint clean web-deps web serve test-web \
  bench-web web-screenshot windows-deps windows test-windows idle-cpu-windows

# Installs what playing needs and is missing, builds the game alone, and
# starts it in a window. A game that ends (quit, or played to its end) is
# no error for make.
play: play-build
	@scripts/play.sh $(BUILD)/korvane $(ARGS)

# Installs what is missing, builds, and runs the whole test suite (the
# formatting check among it).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_ENV = ASAN_OPTIONS=abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: sanitize-build
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

sanitize-build: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

# A long fuzzing sweep under the sanitizers: FUZZ_RUNS random input streams
# through the game, and the script parser for FUZZ_SECONDS.
FUZZ_RUNS ?= 20000
FUZZ_SECONDS ?= 600
fuzz: sanitize-build
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) KORVANE_FUZZ_RUNS=$(FUZZ_RUNS) \
	  KORVANE_PARSER_FUZZ_SECONDS=$(FUZZ_SECONDS) \
	  ctest --output-on-failure -j $(JOBS) -R 'InputFuzz|fuzz_script_parser'

deps:
	@scripts/install-deps.sh all

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

play-deps:
	@scripts/install-deps.sh play

play-build: play-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target korvane

# The benchmarks print their figures and keep them in docs/performance.md,
# with the day and the machine's cores and load.
FIGURES = tools/figures.sh

# The computer's self-play: decisions, time per decision at each level
# (deciding and drawing apart), signature.
bench: build
	$(FIGURES) bench ./$(BUILD)/bench

# What --resume costs beyond a normal start: a whole game's journal replayed
# and handed over.
bench-resume: build
	$(FIGURES) bench-resume ./$(BUILD)/resume_bench

# What --results takes over a full history of 50 kept games.
bench-results: build
	$(FIGURES) bench-results tools/results-bench.sh $(BUILD)

# The instructions a headless demo game executes (callgrind), and where.
game-cost: build
	$(FIGURES) game-cost tools/game-cost.sh $(BUILD)/korvane

# The whole suite's wall time once built, on every core and on two.
suite-time: build
	$(FIGURES) suite-time tools/suite-time.sh $(BUILD)

# Starting without a window: --version against /bin/true side by side, its
# instructions, and the libraries a headless run maps.
startup-cost: build
	$(FIGURES) startup-cost tools/startup-cost.sh $(BUILD)/korvane

# CPU used by the game in its window (private Xvfb) while the player does
# nothing: idle, with a tone sounding, and while the computer thinks.
idle-cpu: build
	$(FIGURES) idle-cpu tools/idle-cpu.sh $(BUILD)/korvane

# The terminal host: the bytes sent and the drawing's processor time for a
# cursor move, a placement and the computer's move in each drawing mode,
# and in a real terminal (tmux) the CPU and bytes of a game waiting, the
# time from a cursor key to the screen, and the CPU of a demo game.
term-bench: build
	$(FIGURES) term-bench sh -c './$(BUILD)/term_bench && tools/term-idle-cpu.sh $(BUILD)/korvane'

# The window measured from outside under a private Xvfb: start-up, memory
# and threads when idle, key-to-screen latency (LATENCY_ARGS: probe options;
# a run with them, or with another renderer or screen, has its own section).
LATENCY_ARGS ?=
LATENCY_RUN = latency$(if $(LATENCY_ARGS), LATENCY_ARGS=$(LATENCY_ARGS))$(if \
  $(SDL_RENDER_DRIVER), SDL_RENDER_DRIVER=$(SDL_RENDER_DRIVER))$(if $(XVFB_SCREEN), XVFB_SCREEN=$(XVFB_SCREEN))
latency: build
	$(FIGURES) '$(LATENCY_RUN)' tools/latency.sh $(BUILD) $(LATENCY_ARGS)

# What showing the board costs, per way of drawing it and window size (Xvfb).
present-cost: build
	$(FIGURES) present-cost tools/present-cost.sh $(BUILD)

# The contrast look measured at every circle's centre in the window (Xvfb)
# and the terminal (tmux, 80 x 24 and 160 x 50), and the terminal's default
# look at 160 x 50; kept in docs/accessibility.md.
contrast: build
	FIGURES_FILE=docs/accessibility.md $(FIGURES) contrast sh -c \
	  'bash tests/scripts/contrast_xvfb.sh $(BUILD)/korvane && bash tests/scripts/contrast_tmux.sh $(BUILD)/korvane'

# The README's pictures, made by the headless host.
screenshots: build
	scripts/screenshots.sh $(BUILD)/korvane docs/screenshots

# The terminal host's pictures (docs/terminal.md), captured from tmux and xterm.
term-screenshots: build
	scripts/term-screenshots.sh $(BUILD)/korvane docs/term

# The browser version: $(WEB_BUILD)/{index.html,journal.js,korvane.js,korvane.wasm},
# its service worker sw.js, manifest and icons, served as they are by any
# static web server.
web-deps:
	@scripts/install-web-deps.sh

web: web-deps
	emcmake cmake -S . -B $(WEB_OBJ) $(CMAKE_FLAGS) -DKORVANE_WEB_OUTPUT=$(CURDIR)/$(WEB_BUILD) >/dev/null
	cmake --build $(WEB_OBJ) -j $(JOBS)

# Local play at http://127.0.0.1:$(PORT)/ (make serve PORT=8080), each file
# in the precompressed form the browser takes.
PORT ?= 8000
serve: web
	node scripts/serve-web.mjs $(WEB_BUILD) $(PORT)

BROWSER_TESTS = tests/browser
$(BROWSER_TESTS)/node_modules/.package-lock.json: $(BROWSER_TESTS)/package.json $(BROWSER_TESTS)/package-lock.json
	cd $(BROWSER_TESTS) && npm ci --no-audit --no-fund

# The page in headless Chromium against the headless host; each test file
# (and each game in it) in a browser of its own, side by side.
test-web: build web $(BROWSER_TESTS)/node_modules/.package-lock.json
	cd $(BROWSER_TESTS) && KORVANE_WEB=$(CURDIR)/$(WEB_BUILD) KORVANE_EXE=$(CURDIR)/$(BUILD)/korvane \
	  node --test --test-concurrency=$(JOBS) .

# The page's pictures (README, docs/web.md: a window, a phone in portrait and in
# landscape), taken in headless Chromium.
web-screenshot: web $(BROWSER_TESTS)/node_modules/.package-lock.json
	node $(BROWSER_TESTS)/screenshot.js $(WEB_BUILD) docs/screenshots/web-page.png

# The page's budgets: download size (as make serve sends it), first frame,
# idle CPU, key to frame, and a key to the frame Chromium shows against the
# page of WEB_BASELINE (main before the page drew a change at once, built
# into WEB_BASELINE_BUILD). (The kept game it resumes is resume_bench's.)
WEB_BASELINE ?= b404043
WEB_BASELINE_BUILD ?= build-web-baseline
bench-web: build web $(BROWSER_TESTS)/node_modules/.package-lock.json
	tools/web-baseline.sh $(WEB_BASELINE) $(WEB_BASELINE_BUILD)
	$(FIGURES) bench-web node $(BROWSER_TESTS)/bench.js $(WEB_BUILD) $(WEB_BASELINE_BUILD)

# Windows: the game cross-built for 64-bit Windows with MinGW-w64, SDL2 and
# libpng cross-built once from Debian's source packages (kept in
# $(WINDOWS_CACHE), built again only when Debian's versions change), and the
# portable zip $(WINDOWS_BUILD)/korvane-VERSION-win64.zip with its SHA-256.
WINDOWS_BUILD ?= build-windows
WINDOWS_CACHE ?= $(WINDOWS_BUILD)/cache
WINDOWS_TOOLCHAIN = cmake/mingw-w64-x86_64.cmake
windows-deps:
	@scripts/install-deps.sh windows

windows: windows-deps
	JOBS=$(JOBS) scripts/windows-libs.sh $(WINDOWS_CACHE) $(WINDOWS_TOOLCHAIN)
	cmake -S . -B $(WINDOWS_BUILD)/game -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/$(WINDOWS_TOOLCHAIN) \
	  -DKORVANE_WINDOWS_PREFIX=$(abspath $(WINDOWS_CACHE))/prefix -DCMAKE_BUILD_TYPE=Release \
	  $(CMAKE_FLAGS) >/dev/null
	cmake --build $(WINDOWS_BUILD)/game -j $(JOBS)
	scripts/windows-zip.sh $(WINDOWS_BUILD)/game $(abspath $(WINDOWS_CACHE))/prefix $(WINDOWS_BUILD)

# The Windows program under Wine (a private prefix, a private Xvfb) against
# the native one: the reference games replayed to the same bytes, the
# window, a kept game resumed, bad input.
test-windows: windows build
	tests/windows/run.sh $(WINDOWS_BUILD) $(BUILD)

# The window's idle CPU under Wine beside the native window's.
idle-cpu-windows: windows build
	$(FIGURES) idle-cpu-windows tools/idle-cpu-windows.sh $(WINDOWS_BUILD) $(BUILD)/korvane

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The habits CI holds: every source formatted, the game calling the machine
# only through the emulated PC, and each user-visible change in CHANGELOG.md.
lint: build
	scripts/check-format.sh
	scripts/check-game-calls.sh $(BUILD)/libkorvane_game.a
	scripts/check-changelog.sh $(BUILD)/korvane

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WEB_BUILD) $(WEB_OBJ) $(WEB_BASELINE_BUILD) $(WINDOWS_BUILD)/game
