# Two entry points: `make run` (set-up, build, run the bundled example) and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/deviated_well.json
RUN_DIR ?= $(BUILD_DIR)/example_run

.PHONY: all deps build run test clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@cp $(EXAMPLE) $(RUN_DIR)/well_data.json
	cd $(RUN_DIR) && $(abspath $(BUILD_DIR))/well_structure_pipeline well_data.json
	@echo
	@echo "Outputs are in $(abspath $(RUN_DIR))"

# Pipeline against its floor on the bundled examples, then synthetic wells of
# 10 to 10,000 layers for time and peak memory (bench/run_bench.sh).
.PHONY: bench
bench: deps $(BUILD_DIR)/CMakeCache.txt
	@scripts/install-deps hyperfine time
	cmake --build $(BUILD_DIR) -j $(JOBS) --target well_structure_pipeline well_structure_floor make_synthetic_well
	bench/run_bench.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
