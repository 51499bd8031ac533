# The two commands a newcomer needs: `make play` and `make test`.
# Everything else here is for maintainers.

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# WERROR=1 makes every warning an error (CI builds so).
WERROR ?=
CMAKE_FLAGS = $(if $(WERROR),-DKORVANE_WERROR=ON,-DKORVANE_WERROR=OFF)

.PHONY: play test sanitize sanitize-build fuzz deps build bench idle-cpu screenshots format lint clean

# Installs what is missing, builds, and starts the game in a window.
play: build
	./$(BUILD)/korvane $(ARGS)

# Installs what is missing, builds, and runs the whole test suite.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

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
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The computer's self-play: decisions, time per decision at each level, signature.
bench: build
	./$(BUILD)/bench

# CPU used by the game sitting idle in its window (under a private Xvfb).
idle-cpu: build
	tools/idle-cpu.sh $(BUILD)/korvane

# The README's pictures, made by the headless host.
screenshots: build
	scripts/screenshots.sh $(BUILD)/korvane docs/screenshots

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The habits CI holds: every source formatted, and the game calling the
# machine only through the emulated PC.
lint: build
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')
	scripts/check-game-calls.sh $(BUILD)/libkorvane_game.a

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
