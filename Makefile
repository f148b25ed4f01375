# Two entry points: `make run` (set-up, build, run the bundled example) and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/deviated_well.json
RUN_DIR ?= $(BUILD_DIR)/example_run
ASAN_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: all deps build run test test-asan fuzz clean docs install

all: build

deps:
	@scripts/install-deps

# Warnings are errors in every build made here (the project's own code only).
$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DWELL_WERROR=ON

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@cp $(EXAMPLE) $(RUN_DIR)/well_data.json
	cd $(RUN_DIR) && $(abspath $(BUILD_DIR))/well_structure_pipeline well_data.json
	@echo
	@echo "Outputs are in $(abspath $(RUN_DIR))"

# The pictures in docs/ the README shows, drawn by the built commands
# (scripts/make-docs-images); commit them with the change that alters them.
docs: build
	scripts/make-docs-images $(BUILD_DIR)

# The two commands into $(DESTDIR)$(PREFIX)/bin, the schema, the bundled
# wells and the README into $(DESTDIR)$(PREFIX)/share/well_structure_pipeline.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Pipeline against its floor on the bundled examples, then synthetic wells of
# 10 to 10,000 layers for time and peak memory (bench/run_bench.sh).
.PHONY: bench
bench: deps $(BUILD_DIR)/CMakeCache.txt
	@scripts/install-deps time
	cmake --build $(BUILD_DIR) -j $(JOBS) --target well_structure_pipeline well_structure_floor make_synthetic_well
	bench/run_bench.sh $(BUILD_DIR)

test: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DWELL_WERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
# The executables carry their sanitizer settings (sanitizers/): the first
# report ends the process with status 86 and fails its test.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DWELL_SANITIZE=ON -DWELL_WERROR=ON
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS) --target well_structure_tests
	cd $(ASAN_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# libFuzzer targets of fuzz/ (clang, with the same sanitizers), each run for
# FUZZ_SECONDS from its committed seeds.
fuzz:
	@scripts/install-deps clang-14 libclang-rt-14-dev
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DWELL_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
