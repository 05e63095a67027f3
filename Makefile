# The two commands a developer needs: `make play` and `make test`.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
FUZZ_DIR := build/fuzz
# make fuzz: every target for FUZZ_SECONDS each, or only those named in FUZZ_TARGETS.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

# Tests never show a dialog, never hang on sound hardware and never touch the real user folder.
TEST_ENV := MAPLEGROVE_NO_DIALOGS=1 ALSOFT_DRIVERS=null
# The tests and the gallery run on a virtual display of their own, of the screen size the tests expect, whatever
# DISPLAY names, and leave the desktop alone. `make test WATCH_TESTS=1` runs the tests on DISPLAY instead, to watch
# them; the tests that need the virtual screen's size then skip. WATCH_TESTS=0 (or no, false, off, in any case) does
# not watch.
VIRTUAL_DISPLAY := $(CURDIR)/scripts/with-virtual-display.sh
# The letters of those words in lower case, enough to tell them in any case.
lower_no_false_off = $(subst N,n,$(subst O,o,$(subst F,f,$(subst A,a,$(subst L,l,$(subst S,s,$(subst E,e,$(1))))))))
WATCHING := $(filter-out 0 no false off,$(call lower_no_false_off,$(WATCH_TESTS)))
TEST_DISPLAY := $(if $(and $(WATCHING),$(DISPLAY)),,$(VIRTUAL_DISPLAY))

.PHONY: all deps debug release data play gallery test bench fuzz clean

all: release

deps:
	@scripts/install-deps.sh

debug: deps
	@cmake -S . -B $(DEBUG_DIR) -DCMAKE_BUILD_TYPE=Debug -DZINGO_SANITIZE=ON \
		-DZINGO_CONTENT_ROOT=$(abspath $(DEBUG_DIR)) >/dev/null
	@cmake --build $(DEBUG_DIR) -j $(JOBS)

release: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DZINGO_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

# The data folder beside this Makefile, where `make play` runs the game; the test build keeps its own copy.
data: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DZINGO_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) --target game_data -j $(JOBS)

play: release
	@$(RELEASE_DIR)/source/zingo_dash

# Pictures of every mesh and sprite sheet, previews of every sound and pictures of the race on several tracks
# (build/gallery/race/), in build/gallery/.
gallery: release
	@$(TEST_ENV) $(VIRTUAL_DISPLAY) $(RELEASE_DIR)/tools/content_gallery . build/gallery
	@$(TEST_ENV) $(VIRTUAL_DISPLAY) $(RELEASE_DIR)/tools/race_gallery . build/gallery

test: debug
	@cd $(DEBUG_DIR) && $(TEST_ENV) $(TEST_DISPLAY) ctest --output-on-failure -j $(JOBS)

fuzz:
	@scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINGO_FUZZ=ON \
		-DZINGO_TESTS=OFF >/dev/null
	@ASAN_OPTIONS=detect_leaks=0 cmake --build $(FUZZ_DIR) --target fuzz_targets -j $(JOBS)
	@scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: release
	@cmake --build $(RELEASE_DIR) --target benchmarks -j $(JOBS)

clean:
	rm -rf build data
