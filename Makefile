# The README's commands. Each one installs what is missing, configures and builds first.
PRESET ?= dev
JOBS ?= $(shell nproc)
BUILD = build/$(PRESET)
# Builds of several checkouts on one machine take turns: each one alone uses every core, and
# together they would run out of memory.
BUILD_LOCK ?= /tmp/furrow-build.lock

.PHONY: all deps configure build run test bench asan clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@flock $(BUILD_LOCK) cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/furrow $(ARGS)

test: build
	@ctest --preset $(PRESET)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@build/release/furrow_bench $(ARGS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

clean:
	rm -rf build
