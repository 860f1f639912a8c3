# Everything a fresh Debian machine needs: `make run` plays, `make test` tests.
# Each target installs the packages it needs first (scripts/install-deps.sh is
# a no-op when they are present) and configures the build if needed.

JOBS ?= $(shell nproc)
ARGS ?=
# What `make run` plays: the start-up, then classic level 1 with its pilot.
# `make run PLAY=` runs the start-up alone.
PLAY ?= --autoplay classic:1

.PHONY: deps build release run test asan bench clean

deps:
	./scripts/install-deps.sh

build/dev/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset dev

build/release/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset release

build/asan/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset asan

build: deps build/dev/build.ninja
	cmake --build --preset dev -j $(JOBS)

release: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target quillmarsh

run: release
	./build/release/app/quillmarsh $(PLAY) $(ARGS)

test: build
	ctest --preset dev -j $(JOBS)

asan: deps build/asan/build.ninja
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps build/release/build.ninja
	cmake --build --preset release -j $(JOBS) --target quillmarsh_bench
	./build/release/bench/quillmarsh_bench

clean:
	rm -rf build
