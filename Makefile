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

# Every fuzz harness under libFuzzer for FUZZ_SECONDS each (default 60), one after the other;
# corpora and findings land in build/fuzz. Seeds: fuzz/seeds/<harness>/, plus the shipped scenes,
# the build list and the scenario scripts for the harnesses that read them.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = scene_fuzz scenario_fuzz prefs_values_fuzz date_text_fuzz command_line_fuzz build_list_fuzz replay_fuzz
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@flock $(BUILD_LOCK) cmake --build --preset fuzz -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do mkdir -p build/fuzz/corpus/$$target; \
	  if [ -d fuzz/seeds/$$target ]; then cp -n fuzz/seeds/$$target/* build/fuzz/corpus/$$target/; fi; done
	@cp -n assets/scenes/*.json build/fuzz/corpus/scene_fuzz/
	@cp -n assets/scenes/build.json build/fuzz/corpus/build_list_fuzz/
	@cp -n tests/scenarios/*.scenario build/fuzz/corpus/scenario_fuzz/
	@set -e; cd build/fuzz && for target in $(FUZZ_TARGETS); do \
	  if [ $$target = scene_fuzz ]; then max_len=1048576; else max_len=65536; fi; \
	  echo "== $$target for $(FUZZ_SECONDS) s"; \
	  ./$$target -max_total_time=$(FUZZ_SECONDS) -max_len=$$max_len -timeout=10 -print_final_stats=1 $(ARGS) corpus/$$target; \
	done

clean:
	rm -rf build
