# The two commands of the README: `make run` and `make test`.
BUILD ?= build
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
ARGS ?=

RELEASE := $(BUILD)/release
ASAN := $(BUILD)/asan
WINDOWS := $(BUILD)/windows
FUZZ := $(BUILD)/fuzz

.PHONY: all deps build asan windows test test-release test-asan run bench screenshot fuzz clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

asan: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVIRURIRAR_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

windows: deps
	@cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WINDOWS) -j $(JOBS)

test-release: build
	@cd $(RELEASE) && ctest -j $(JOBS) --output-on-failure --timeout 300

test-asan: asan
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest -j $(JOBS) --output-on-failure --timeout 600

test: test-release test-asan windows
	@scripts/fuzz-smoke $(FUZZ) $(JOBS)

run: build
	@scripts/run $(RELEASE) $(ARGS)

bench: build
	@scripts/bench $(RELEASE)

# The README's picture of the program.
screenshot: build
	@scripts/screenshot $(RELEASE) docs/screenshot.png

fuzz: deps
	@scripts/fuzz-smoke $(FUZZ) $(JOBS) long

clean:
	rm -rf $(BUILD)
