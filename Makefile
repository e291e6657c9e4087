# Both commands install what is missing, build, and then run the app or the tests.
JOBS ?= $(shell nproc)

.PHONY: deps build run test test-unit test-sanitize test-fuzz test-aarch64 bench format

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	./build/default/src/lumivex

test: test-unit test-sanitize test-fuzz test-aarch64

test-unit: build
	ctest --preset default -j $(JOBS)

# The unit and scenario tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

test-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

# Every source under src/ compiled for 64-bit ARM, the phones' processor, by Debian's cross compiler; objects
# only, nothing is linked or run.
test-aarch64: deps
	cmake --preset aarch64
	cmake --build --preset aarch64 -j $(JOBS)

bench: deps
	bash scripts/install-bench-deps.sh
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	bash scripts/run-benchmarks.sh

format:
	find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
