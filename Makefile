# make play: set up, build and start the game. make test: set up, build and run every test.
# make help lists every target.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DDISCUP_WERROR=ON
endif

.PHONY: all help deps deps-game deps-web web web-test web-bench configure configure-game build play test test-sanitize net-test bench bench-all bench-levels screenshots phone-check fuzz format check-format clean

all: build

help:
	@echo "make play [ARGS='--scene GameWorld']  install the game's packages, build the game, start it"
	@echo "make test [JOBS=4]                    install every package, build everything, run every test"
	@echo "make build                            install every package, build the game, tests and benchmarks"
	@echo "make bench                            build, then print the table of performance figures"
	@echo "make bench-all                        build, then run every benchmark of bench/"
	@echo "make bench-levels                     build, then the computer's levels against stand-ins for a person"
	@echo "make screenshots                      build, then remake docs/screenshots under Xvfb"
	@echo "make test-sanitize [JOBS=4]           every test again, built by clang with ASan and UBSan in build-asan"
	@echo "make phone-check                      build the phone configuration here and play it"
	@echo "make net-test                         online play in network namespaces with delay and loss (root)"
	@echo "make fuzz [FUZZ_SECONDS=60]           build and run the fuzz targets (clang, libFuzzer)"
	@echo "make web                              build the browser version into build-web/site (docs/WEB.md)"
	@echo "make web-test                         build it, then play it in headless Chromium"
	@echo "make web-bench                        build it, then measure its download, first frame and frames"
	@echo "make format                           clang-format every C++ source in place"
	@echo "make check-format                     list the C++ sources clang-format would change"
	@echo "make clean                            remove the build folders"
	@echo "BUILD=dir sets the build folder (default build), JOBS=n the parallel jobs, CI=true makes warnings errors."

# The game's packages only (make play), or those and the test extras (everything else).
deps:
	@bash tools/install-deps.sh all

deps-game:
	@bash tools/install-deps.sh game

# Ninja when the machine has it (tools/install-deps.sh installs it), else Makefiles. A build folder
# set up earlier for the other generator is set up afresh (its objects are rebuilt).
CONFIGURE = gen=$$(command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles"); \
	if [ -f $(BUILD)/CMakeCache.txt ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=$$gen" $(BUILD)/CMakeCache.txt; then \
	  echo "$(BUILD) was set up for another generator: setting it up afresh for $$gen"; \
	  rm -rf $(BUILD)/CMakeCache.txt $(BUILD)/CMakeFiles; \
	fi; \
	cmake -S . -B $(BUILD) -G "$$gen" $(CMAKE_FLAGS) >/dev/null

deps-web:
	@bash tools/install-deps.sh web

configure: deps
	@$(CONFIGURE)

configure-game: deps-game
	@$(CONFIGURE)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Extra options for the game, e.g. make play ARGS='--scene GameWorld'.
ARGS ?=

play: configure-game
	@cmake --build $(BUILD) -j $(JOBS) --target discup
	./$(BUILD)/discup $(ARGS)

test: build
	@test -x $(BUILD)/discup_tests || { echo "make test: the tests were not built (GoogleTest missing?)" >&2; exit 1; }
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again, window tests included, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer in $(SANITIZE_BUILD); any report fails the run. LeakSanitizer skips
# only the leaks of libraries outside the project (tools/sanitize/lsan.supp). Libraries the game's
# libraries load at run time stay loaded (tools/sanitize/keep_loaded.c), so that a leak inside
# one is still named and matched.
SANITIZE_BUILD ?= build-asan
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0 \
	LD_PRELOAD=$(CURDIR)/$(SANITIZE_BUILD)/libkeep_loaded.so

test-sanitize: BUILD = $(SANITIZE_BUILD)
test-sanitize: CMAKE_FLAGS += -DDISCUP_SANITIZE=ON
test-sanitize: deps
	@export CC=clang CXX=clang++; $(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS)
	@cc -shared -fPIC -O1 -o $(BUILD)/libkeep_loaded.so tools/sanitize/keep_loaded.c
	cd $(BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# One table: the headless match against its Box2D floor, the window's frame, overdraw, first
# frame and memory in the menu and the match. make bench-all runs every benchmark.
bench: build
	@bash bench/bench_table.sh $(BUILD)

bench-levels: build
	@bash bench/levels_table.sh $(BUILD) $(or $(MATCHES),200) $(or $(LEVEL_JOBS),$(shell nproc))

bench-all: build
	./$(BUILD)/bench/discup_bench

screenshots: build
	@bash tools/screenshots.sh $(BUILD)

# The browser version (docs/WEB.md): Debian's emscripten, the libraries built from Debian's source
# packages into a cache outside the clone (tools/web/build-libs.sh), the page in $(WEB_BUILD)/site.
WEB_BUILD ?= build-web
web: deps-web
	@bash tools/web/build.sh $(WEB_BUILD) $(JOBS)

web-test: web
	@bash tools/web/test.sh $(WEB_BUILD)

web-bench: web build
	@bash tools/install-deps.sh web-test && bash bench/web_bench.sh $(WEB_BUILD) $(BUILD)

# The phone configuration (OpenGL ES 3 linked directly, files through SDL) built and played here.
phone-check: deps
	@CMAKE_FLAGS="$(CMAKE_FLAGS)" JOBS=$(JOBS) bash tools/phone-check.sh $(BUILD)-phone

# Online play over a bad network: two network namespaces joined through vde2's wirefilter (delay)
# and nftables (loss), a relay and the two ends of a link (tools/net-test.sh). Needs root.
net-test: build
	@bash tools/net-test.sh $(BUILD)

# Fuzz targets (clang's libFuzzer with ASan and UBSan), not part of make test: builds each into
# $(FUZZ_BUILD) and runs it for FUZZ_SECONDS on one core. New inputs go to $(FUZZ_BUILD); the
# small seed corpus in fuzz/corpus stays as it is. A crash stops with the input saved beside.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS = -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.
FUZZ_TARGETS = language_file bidi_text script command_line store_open protocol

fuzz: deps
	@mkdir -p $(FUZZ_BUILD)
	clang++ $(FUZZ_FLAGS) fuzz/LanguageFileFuzz.cpp localization/LanguageFile.cpp platform/core/Utf8.cpp -o $(FUZZ_BUILD)/language_file_fuzz
	clang++ $(FUZZ_FLAGS) $$(pkg-config --cflags fribidi) fuzz/BidiTextFuzz.cpp platform/render/BidiText.cpp platform/core/Utf8.cpp \
		$$(pkg-config --libs fribidi) -o $(FUZZ_BUILD)/bidi_text_fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DDISCUP_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target script_fuzz command_line_fuzz store_open_fuzz store_open_seeds protocol_fuzz protocol_seeds
	@./$(FUZZ_BUILD)/store_open_seeds $(FUZZ_BUILD)/corpus-store_open
	@./$(FUZZ_BUILD)/protocol_seeds $(FUZZ_BUILD)/corpus-protocol
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus-$$t && \
		./$(FUZZ_BUILD)/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/$$t- \
			$(FUZZ_BUILD)/corpus-$$t $$([ -d fuzz/corpus/$$t ] && echo fuzz/corpus/$$t) || exit 1; \
	done

format:
	@bash tools/check-format.sh --fix

check-format:
	@bash tools/check-format.sh

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
