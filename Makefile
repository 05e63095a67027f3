# The two commands a developer needs: `make play` and `make test`.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release

# Tests never show a dialog, never hang on sound hardware and never touch the real user folder.
TEST_ENV := MAPLEGROVE_NO_DIALOGS=1 ALSOFT_DRIVERS=null
# Without a display, the tests that need a window run on a virtual one.
XVFB := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24")

.PHONY: all deps debug release data play test bench clean

all: release

deps:
	@scripts/install-deps.sh

debug: deps
	@cmake -S . -B $(DEBUG_DIR) -DCMAKE_BUILD_TYPE=Debug -DZINGO_SANITIZE=ON >/dev/null
	@cmake --build $(DEBUG_DIR) -j $(JOBS)

release: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DZINGO_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

data: release
	@cmake --build $(RELEASE_DIR) --target game_data -j $(JOBS)

play: data
	@$(RELEASE_DIR)/source/zingo_dash

test: debug
	@cd $(DEBUG_DIR) && $(TEST_ENV) $(XVFB) ctest --output-on-failure -j $(JOBS)

bench: release
	@cmake --build $(RELEASE_DIR) --target benchmarks -j $(JOBS)

clean:
	rm -rf build data
