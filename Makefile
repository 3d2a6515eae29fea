# Two commands for a newcomer: `make run` starts the suite, `make test` runs every test.
# Both first install what a fresh Debian machine lacks.

JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX  ?= /usr/local
RELEASE := build
TESTING := build/sanitize
PACKAGES := $(RELEASE)/packages

# Each target first installs the Debian packages it needs that are missing. On another
# system, or where they come by other means, SKIP_PACKAGES=1 leaves that step out.
ENSURE_PACKAGES = $(if $(SKIP_PACKAGES),@true,@tools/ensure-packages)

.PHONY: run test deps build bench fuzz lint install package screenshots goldens clean windows test-windows windows-deps reproducible

run: build
	mkdir -p club
	cd club && ../$(RELEASE)/bin/MODS

# The Debian package is made first, so that its test looks at what `make package` gives.
test: deps package
	cmake -S . -B $(TESTING) -DCMAKE_BUILD_TYPE=Debug -DTEEWISE_SANITIZE=ON -DTEEWISE_TESTS=ON -DTEEWISE_WERROR=ON \
	  -DTEEWISE_DEB_PACKAGES=$(CURDIR)/$(PACKAGES)
	cmake --build $(TESTING) -j $(JOBS)
	cd $(TESTING) && ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS)

# Every benchmark runs even when an earlier one fails; each prints PASS or FAIL per
# figure, and the target fails when any figure did.
BENCHES := teewise_bench teewise_traffic_bench teewise_startup_bench teewise_purge_bench teewise_idle_bench \
           teewise_printer_bench teewise_listing_bench teewise_data_bench teewise_texttopdf_bench

# sqlite3 is the data command's peer.
bench: deps
	$(ENSURE_PACKAGES) sqlite3 cups-filters
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTEEWISE_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@failed=0; for program in $(BENCHES); do build/bench/bin/$$program || failed=1; done; exit $$failed

# The fuzz targets, each for FUZZ_SECONDS, growing their corpora in FUZZ_CORPUS, outside
# the source tree; the seeds committed in fuzz/corpus/ are read but never written. Not
# part of `make test`: libFuzzer needs clang, which this installs when it is missing. A
# key sequence is short; a settings line of 17 items fits well in 2 KiB; a few course
# blocks of a listing, with their codes, in 8 KiB.
FUZZ_SECONDS ?= 60
FUZZ_CORPUS  ?= build/fuzz-corpus
FUZZING      := build/fuzzing

fuzz:
	$(ENSURE_PACKAGES) clang libclang-rt-dev cmake make pkg-config libncurses-dev libcairo2-dev libfontconfig-dev
	cmake -S . -B $(FUZZING) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEEWISE_FUZZ=ON
	cmake --build $(FUZZING) -j $(JOBS) --target settings_fuzz key_decoder_fuzz printer_fuzz
	mkdir -p $(FUZZ_CORPUS)/settings $(FUZZ_CORPUS)/key_decoder $(FUZZ_CORPUS)/printer
	$(FUZZING)/bin/settings_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=2048 -print_final_stats=1 \
	  $(FUZZ_CORPUS)/settings fuzz/corpus/settings
	$(FUZZING)/bin/key_decoder_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=256 -print_final_stats=1 \
	  $(FUZZ_CORPUS)/key_decoder fuzz/corpus/key_decoder
	$(FUZZING)/bin/printer_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -print_final_stats=1 \
	  $(FUZZ_CORPUS)/printer fuzz/corpus/printer

# The house layout (.clang-format) and the static checks (.clang-tidy) over every C++
# file of the tree; any finding fails. The checks need only the compile commands of a
# configured build, so nothing is compiled; clang configures it, so that the fuzz
# targets are checked too. The Windows sources are checked from the compile commands
# of the mingw-w64 build, by clang for that target over the mingw-w64 compiler's own
# C++ library headers.
LINTING         := build/lint
WINDOWS_LINTING := build/lint-windows
SOURCES          = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
WINDOWS_SOURCES  = $(filter platform/windows/% archive/windows/% printer/gdi/% machine/windows/% data/sheet/windows/% tests/data/windows/% tests/windows/% bench/windows/% \
                     tests/windows_bad_input/%,$(filter %.cpp,$(SOURCES)))
MINGW_CXX       := x86_64-w64-mingw32-g++-posix
MINGW_TIDY_ARGS  = -extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-Wno-unknown-warning-option -extra-arg=-nostdinc++ \
                   $(addprefix -extra-arg=-isystem,$(shell echo | $(MINGW_CXX) -xc++ -E -v - 2>&1 | grep -E '^ /.*(/c\+\+|mingw32/include)'))

lint: deps windows-deps
	$(ENSURE_PACKAGES) clang clang-format clang-tidy libclang-rt-dev
	clang-format --dry-run -Werror $(SOURCES)
	cmake -S . -B $(LINTING) -DCMAKE_CXX_COMPILER=clang++ -DTEEWISE_TESTS=ON -DTEEWISE_BENCH=ON -DTEEWISE_FUZZ=ON
	run-clang-tidy -p $(LINTING) -j $(JOBS) -quiet $(filter-out $(abspath $(WINDOWS_SOURCES)),$(filter %.cpp,$(abspath $(SOURCES))))
	cmake -S . -B $(WINDOWS_LINTING) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTEEWISE_TESTS=ON
	run-clang-tidy -p $(WINDOWS_LINTING) -j $(JOBS) -quiet $(MINGW_TIDY_ARGS) $(abspath $(WINDOWS_SOURCES))

install: build
	cmake --install $(RELEASE) --prefix $(PREFIX)

# One Debian package of the release build, in build/packages: the four programs in
# /usr/bin, their manual pages, the README and the copyright; beside it their debug
# information in teewise-dbgsym, and SHA256SUMS. Every build of a commit makes the same
# bytes: the members take the last commit's time, and the umask is fixed.
package: build
	rm -f $(PACKAGES)/*.deb $(PACKAGES)/SHA256SUMS
	cd $(RELEASE) && umask 022 && cpack -G DEB -B $(CURDIR)/$(PACKAGES)
	packaging/debian/dbgsym-package $(PACKAGES)/teewise_*.deb $(RELEASE)/bin
	cd $(PACKAGES) && sha256sum *.deb > SHA256SUMS

# Remakes the pictures of the screens in docs/screens from tools/screenshot/pictures.txt.
screenshots: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS) --target teewise_screenshot
	mkdir -p docs/screens
	rm -f docs/screens/*.svg
	$(RELEASE)/bin/teewise_screenshot --table tools/screenshot/pictures.txt docs/screens

# Writes the golden screens of tests/golden anew from the programs as they are, for a
# change of a screen that is meant; `git diff tests/golden` shows what changed.
goldens: deps
	cmake -S . -B $(TESTING) -DCMAKE_BUILD_TYPE=Debug -DTEEWISE_SANITIZE=ON -DTEEWISE_TESTS=ON
	cmake --build $(TESTING) -j $(JOBS) --target golden_tests
	TEEWISE_WRITE_GOLDENS=1 $(TESTING)/bin/golden_tests

deps:
	$(ENSURE_PACKAGES) g++ cmake make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux procps libxml2-utils \
	  libcairo2-dev libfontconfig-dev fonts-dejavu-core fonts-noto-mono poppler-utils cups-client \
	  nlohmann-json3-dev libarchive-dev libarchive-tools zlib1g-dev libexpat1-dev libreoffice-calc-nogui dpkg-dev file lintian \
	  kitty xvfb xdotool samba smbclient python3-impacket iproute2 python3 unzip strace less cups printer-driver-cups-pdf \
	  ghostscript libseccomp-dev gdb diffoscope-minimal

# Windows: MODS.exe, MODC.exe and MODD.exe cross-built with mingw-w64, statically
# linked (zlib too, from libz-mingw-w64-dev; nlohmann-json's headers are Debian's own),
# a setup program (NSIS) that installs them with their manuals, and a zip of the same
# files, and SHA256SUMS of the two; the tests run under Wine, and read MODD.exe's zips
# with Python and unzip.
WINDOWS         := build/windows
WINDOWS_TESTING := build/windows-tests

windows-deps:
	$(ENSURE_PACKAGES) cmake make g++-mingw-w64-x86-64-posix googletest wine wine64 groff-base nsis binutils tmux procps \
	  ghostscript poppler-utils libz-mingw-w64-dev nlohmann-json3-dev python3 unzip

windows: windows-deps
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS) -j $(JOBS)
	cd $(WINDOWS) && sha256sum teewise-*-setup.exe teewise-*.zip > SHA256SUMS

# Every test program runs once under Wine in a Wine prefix of its own, made for this run
# and its server stopped afterwards.
test-windows: windows-deps deps
	cmake -S . -B $(WINDOWS_TESTING) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DTEEWISE_WERROR=ON \
	  -DTEEWISE_TESTS=ON -DTEEWISE_LINUX_PROGRAMS=$(CURDIR)/$(RELEASE)/bin
	cmake --build $(WINDOWS_TESTING) -j $(JOBS)
	$(MAKE) build
	tools/with-wine-prefix sh -c 'cd $(WINDOWS_TESTING) && ctest --output-on-failure -j $(JOBS)'

# `make package` and `make windows` twice, from copies of this tree in two folders of
# other names, at other times, under the umasks 022 and 077, and every package and
# program of the one compared byte for byte with the other's.
reproducible: deps windows-deps
	tests/installers/reproducible_build.sh $(JOBS)

clean:
	rm -rf build
