# The two commands of the README: `make run` plays, `make test` runs every test.
# Each installs what is missing (scripts/install-deps.sh), configures and builds first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps build release run test bench asan tsan format clean

all: build

deps:
	@bash scripts/install-deps.sh

build/dev/CMakeCache.txt: | deps
	cmake --preset dev

build: deps build/dev/CMakeCache.txt
	cmake --build --preset dev -j $(JOBS)

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: release
	./build/release/app/corvalin $(ARGS)

test: build
	ctest --preset dev -j $(JOBS)

bench: release
	./build/release/bench/corvalin_bench

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The tests that run threads (the ad networks' own), under ThreadSanitizer.
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

format:
	find app engine game platform content render audio tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
