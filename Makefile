# Two commands for a newcomer: `make run` starts the suite, `make test` runs every test.
# Both first install what a fresh Debian machine lacks.

JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX  ?= /usr/local
RELEASE := build
TESTING := build/sanitize

.PHONY: run test deps build bench fuzz install screenshots clean

run: build
	mkdir -p club
	cd club && ../$(RELEASE)/bin/MODS

test: deps
	cmake -S . -B $(TESTING) -DCMAKE_BUILD_TYPE=Debug -DTEEWISE_SANITIZE=ON -DTEEWISE_TESTS=ON
	cmake --build $(TESTING) -j $(JOBS)
	cd $(TESTING) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS)

# Every benchmark runs even when an earlier one fails; each prints PASS or FAIL per
# figure, and the target fails when any figure did.
BENCHES := teewise_bench teewise_traffic_bench teewise_startup_bench teewise_idle_bench

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTEEWISE_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@failed=0; for program in $(BENCHES); do build/bench/bin/$$program || failed=1; done; exit $$failed

# The fuzz targets, each for FUZZ_SECONDS, growing their corpora in fuzz/corpus/. Not part
# of `make test`: libFuzzer needs clang, which this installs when it is missing. A key
# sequence is short; a settings line of 17 items fits well in 2 KiB.
FUZZ_SECONDS ?= 60

fuzz:
	@tools/ensure-packages clang libclang-rt-dev cmake make
	cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/fuzz -j $(JOBS)
	build/fuzz/settings_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=2048 -print_final_stats=1 fuzz/corpus/settings
	build/fuzz/key_decoder_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=256 -print_final_stats=1 fuzz/corpus/key_decoder

install: build
	cmake --install $(RELEASE) --prefix $(PREFIX)

# Remakes the pictures of the screens in docs/screens from tools/screenshot/pictures.txt.
screenshots: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS) --target teewise_screenshot
	mkdir -p docs/screens
	rm -f docs/screens/*.svg
	$(RELEASE)/bin/teewise_screenshot --table tools/screenshot/pictures.txt docs/screens

deps:
	@tools/ensure-packages g++ cmake make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux procps nlohmann-json3-dev libarchive-dev

clean:
	rm -rf build
