# make play: set up, build and start the game. make test: set up, build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DDISCUP_WERROR=ON
endif

.PHONY: all deps configure build play test bench screenshots clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Extra options for the game, e.g. make play ARGS='--scene GameWorld'.
ARGS ?=

play: build
	./$(BUILD)/discup $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/discup_bench

screenshots: build
	@bash tools/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
