# Starboat: `make play` starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
PLAY_ARGS ?=

.PHONY: deps configure build play install package test test-fast test-asan fuzz bench clean
PREFIX ?= /usr/local

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program itself, then the window.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target starboat
	./$(BUILD)/starboat $(PLAY_ARGS)

# The program, its data, desktop entry, icon and man page under PREFIX (sudo for a system prefix).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package, built apart in its own folder the way a packager would: a release build without the
# tests, the program in /usr/games and its data in /usr/share/games, stripped. lintian checks it when it is installed.
PACKAGE_BUILD ?= build-package
package: deps
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
	  "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro,-z,now" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@if command -v lintian >/dev/null; then lintian --pedantic --fail-on error,warning $(PACKAGE_BUILD)/starboat_*.deb; fi

# The normal build, then the sanitizer build, then a short fuzzing run on the save loader.
test: test-fast test-asan fuzz

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSB_SANITIZE=ON -DSB_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every benchmark; each ends with its figures (see the README for what each measures).
bench: build
	./$(BUILD)/bench/bench_save
	./$(BUILD)/bench/bench_frame
	./$(BUILD)/bench/bench_sim
	./$(BUILD)/bench/bench_report
	if [ -n "$$DISPLAY" ]; then ./$(BUILD)/bench/bench_window; else xvfb-run -a ./$(BUILD)/bench/bench_window; fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
