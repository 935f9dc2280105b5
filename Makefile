# The two everyday commands, `make run` and `make test`, and a few more.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BENCH_DIR ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all build run test format sanitize bench package screenshot clean

all: build

build:
	scripts/install-deps build
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game alone: the tests, which take four times as long to build, wait for make test.
run:
	scripts/install-deps build
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quillaby
	$(BUILD_DIR)/src/app/quillaby

test:
	scripts/install-deps test
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILLABY_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Lays out every C++ source with the repository's .clang-format, as make test checks it.
format:
	scripts/install-deps format
	scripts/format

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer. Any report fails
# the test that made it: memory errors and undefined behaviour stop the process at once, and
# leaks found at its exit give it a failing status. Leaks that are not the program's own but a
# library's, allocated once and kept for the process's life, are listed in tests/lsan.supp.
# The end-to-end tests run side by side with the rest, as in make test: they wait for what the
# program reports, not for a time. A report exits with status 23, apart from the status 1 that
# the program itself gives when it cannot go on.
SANITIZER_ENV = ASAN_OPTIONS=exitcode=23:detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=exitcode=23:print_stacktrace=1:halt_on_error=1

sanitize:
	scripts/install-deps test
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILLABY_WERROR=ON -DQUILLABY_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILLABY_BUILD_TESTS=OFF -DQUILLABY_BUILD_BENCHMARKS=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bench/run $(BENCH_DIR)

package:
	scripts/install-deps package
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILLABY_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	cd $(BENCH_DIR) && cpack -G DEB

# The program and the puzzle's facts that the screenshot's play reads; not the whole suite.
screenshot:
	scripts/install-deps test
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quillaby quillaby_puzzle_facts
	QUILLABY_PUZZLE_FACTS=$(BUILD_DIR)/tests/e2e/quillaby_puzzle_facts \
		scripts/screenshot $(BUILD_DIR)/src/app/quillaby docs/screenshot.png

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(BENCH_DIR)
