# make play: set up, build and start the game. make test: set up, build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DDISCUP_WERROR=ON
endif

.PHONY: all deps configure build play test bench screenshots phone-check fuzz clean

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

# The phone configuration (OpenGL ES 3 linked directly, files through SDL) built and played here.
phone-check: deps
	@CMAKE_FLAGS="$(CMAKE_FLAGS)" JOBS=$(JOBS) bash tools/phone-check.sh $(BUILD)-phone

# Fuzz targets (clang's libFuzzer with ASan and UBSan), not part of make test: builds each into
# $(FUZZ_BUILD) and runs it for FUZZ_SECONDS on one core. New inputs go to $(FUZZ_BUILD); the
# small seed corpus in fuzz/corpus stays as it is. A crash stops with the input saved beside.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS = -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.
FUZZ_TARGETS = language_file bidi_text

fuzz: deps
	@mkdir -p $(FUZZ_BUILD)
	clang++ $(FUZZ_FLAGS) fuzz/LanguageFileFuzz.cpp localization/LanguageFile.cpp -o $(FUZZ_BUILD)/language_file_fuzz
	clang++ $(FUZZ_FLAGS) $$(pkg-config --cflags fribidi) fuzz/BidiTextFuzz.cpp platform/render/BidiText.cpp \
		$$(pkg-config --libs fribidi) -o $(FUZZ_BUILD)/bidi_text_fuzz
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus-$$t && \
		./$(FUZZ_BUILD)/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/$$t- \
			$(FUZZ_BUILD)/corpus-$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
