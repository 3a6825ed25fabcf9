# The two commands of the README: `make run` plays, `make test` runs every test.
# Each installs what is missing (scripts/install-deps.sh), configures and builds first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps web-deps build release run test bench bench-web bench-server server board-build run-online asan tsan fuzz web serve format clean replays

all: build

deps:
	@bash scripts/install-deps.sh

# Emscripten and Chromium: only the page and its tests need them.
web-deps:
	@bash scripts/install-web-deps.sh

build/dev/CMakeCache.txt: | deps
	cmake --preset dev

build: deps build/dev/CMakeCache.txt
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: release
	./build/release/app/corvalin $(ARGS)

# The page is built first, so that its tests in Chromium run too.
test: build web
	ctest --preset dev -j $(JOBS)

bench: release
	bash bench/report.sh build/release

# The online board: corvalin-board (release) in front of a private Redis under build/release,
# on http://127.0.0.1:8090/, allowing the local page (http://localhost:8080); Ctrl-C stops both.
BOARD_PORT ?= 8090
board-build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target corvalin-board

server: board-build
	BOARD_PORT=$(BOARD_PORT) bash scripts/run-board.sh build/release

# The game against the board on this machine (the game's --board comes with its online client).
run-online: release
	BOARD_PORT=$(BOARD_PORT) bash scripts/run-board.sh build/release ./build/release/app/corvalin --board http://127.0.0.1:$(BOARD_PORT) $(ARGS)

# Board reads and submissions under wrk, the service on two cores.
bench-server: board-build
	bash bench/server.sh build/release

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The page: build/web/index.html with corvalin.js, .wasm and .data. Debian's emscripten finds its
# JavaScript modules through NODE_PATH when offline.
web: web-deps
	NODE_PATH=/usr/share/nodejs cmake --preset web
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# The page's size, start-up and frame times in headless Chromium (Playwright as the tests use it).
bench-web: web
	bash tests/web/run-page-tests.sh --bench

PORT ?= 8080
serve: web
	python3 scripts/serve-web.py --port $(PORT)

# The tests that run threads (the ad networks' own), under ThreadSanitizer.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The loaders and parsers under libFuzzer (Debian's clang), each for FUZZ_SECONDS from the seed
# inputs in tests/fuzz/; anything found is kept in build/fuzz/findings/.
FUZZ_SECONDS ?= 60
fuzz: deps
	@bash scripts/install-deps.sh clang libclang-rt-14-dev
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# The regression corpus of tests/replays/ re-recorded from its recipes, after an intended change
# of play: every replay and its expected result are rewritten; commit what changed.
replays: build
	bash scripts/record-replays.sh build/dev/app/corvalin

format:
	find app session engine game platform content render audio tools tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
