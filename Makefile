# The README's commands. Each one installs what is missing, configures and builds first.
PRESET ?= dev
JOBS ?= $(shell nproc)
BUILD = build/$(PRESET)
# Builds of several checkouts on one machine take turns: each one alone uses every core, and
# together they would run out of memory.
BUILD_LOCK ?= /tmp/furrow-build.lock

.PHONY: all deps configure build run test bench asan package fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@flock $(BUILD_LOCK) cmake --build $(BUILD) -j $(JOBS)

# The player's build: optimised, only the game.
run:
	@$(MAKE) --no-print-directory configure PRESET=release
	@flock $(BUILD_LOCK) cmake --build build/release -j $(JOBS) --target furrow
	@build/release/furrow $(ARGS)

test: build
	@ctest --preset $(PRESET)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@build/release/furrow_bench $(ARGS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# build/release/furrow_<version>_<arch>.deb from the release build's install rules.
package:
	@$(MAKE) --no-print-directory build PRESET=release
	@cd build/release && cpack --config CPackConfig.cmake

# The scene parser under libFuzzer for FUZZ_SECONDS (default 60); findings land in build/fuzz.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@mkdir -p build/fuzz/corpus
	@cp -n assets/scenes/*.json fuzz/seeds/*.json build/fuzz/corpus/
	@cd build/fuzz && ./scene_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -print_final_stats=1 $(ARGS) corpus

clean:
	rm -rf build
