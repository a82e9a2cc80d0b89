# Two entry points for a newcomer on a fresh Debian machine:
#   make play   - plays the game (a window when there is a display, else the headless demo)
#   make test   - installs what the build needs, builds, runs the suite plain and under ASan+UBSan
#   make assets - installs what the art tools need and regenerates assets/data from assets/src
#   make package - builds the Debian package (build-pkg/mirthwick_<version>_<arch>.deb)
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-san
PHONE_BUILD ?= build-phone
# `make test` (developers, CI) builds with warnings as errors and the tests;
# `make play` keeps whatever the build folder was configured with (for a new
# one: warnings as warnings, and only the game).
WERROR_FLAG ?=
TESTING_FLAG ?=
test test-plain test-san test-web test-phone: WERROR_FLAG = -DMIRTHWICK_WERROR=ON
test test-plain test-san test-phone: TESTING_FLAG = -DBUILD_TESTING=ON
play demo: TESTING_FLAG = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF)

# What building and playing the game needs: the compiler, the libraries it
# links and the fonts its labels use. No JDK: without one the build has the
# program's own host and no Java hosts.
GAME_PACKAGES = cmake g++ make pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
  libcurl4-openssl-dev libtinyxml2-dev libjsoncpp-dev libfontconfig-dev zlib1g-dev libisal-dev \
  libfmt-dev libfast-float-dev libutfcpp-dev \
  fonts-dejavu-core fonts-noto-cjk
# The Java hosts (libmirthwick.so, mirthwick-java, mirthwick --java-host):
# javac for the host classes, jni.h, a JVM. The tests and the package need them.
JAVA_PACKAGES = openjdk-17-jdk-headless
# What the tests and benchmarks add: the test libraries, the loopback HTTP
# server, the virtual X server and key presser of the window tests, and the
# locale tools of the decimal-comma tests, Python for the soak drivers, zlib
# for the store fuzz target (it seals inputs with a CRC-32), the JDK for the
# Java hosts' tests, fonttools for the phone profile's packaged fonts,
# libfaketime for the soak run's wall-clock jumps.
TEST_PACKAGES = $(JAVA_PACKAGES) fonttools libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xdotool locales python3 zlib1g-dev \
  faketime
# What cpack -G DEB runs to find the package's library dependencies and to
# strip the programs; lintian checks the package (the package test runs it
# when it is installed).
PACKAGE_PACKAGES = $(JAVA_PACKAGES) dpkg-dev file binutils lintian
# The phone profile's library and its tests: the JDK (jni.h, the test host)
# and what cuts the packaged fonts down (fonttools, the fonts of the game set).
PHONE_PACKAGES = $(JAVA_PACKAGES) fonttools python3 binutils
# `deps` installs the development set; playing and packaging need less.
DEB_PACKAGES = $(GAME_PACKAGES) $(TEST_PACKAGES)
test-phone: DEB_PACKAGES = $(GAME_PACKAGES) $(PHONE_PACKAGES)
play demo: DEB_PACKAGES = $(GAME_PACKAGES)
package: DEB_PACKAGES = $(GAME_PACKAGES) $(PACKAGE_PACKAGES)

# What assets/tools/generate.py needs: Pillow, the MP3 encoder and the fonts it draws text with.
ASSET_PACKAGES = python3 python3-pil lame fonts-noto-cjk fonts-dejavu-core

.PHONY: play test deps build build-san test-plain test-san test-phone demo clean fuzz soak web web-deps web-serve test-web assets package

deps:
	@./scripts/install-deps.sh $(DEB_PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG) $(TESTING_FLAG)
	cmake --build $(BUILD) -j$(JOBS)

build-san: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMIRTHWICK_SANITIZE=ON -DMIRTHWICK_BENCH=OFF $(WERROR_FLAG)
	cmake --build $(SAN_BUILD) -j$(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# intercept_tls_get_addr=0: LeakSanitizer does not walk the thread-local
# storage of libraries opened at run time (libjvm, which --java-host and the
# Java tests open with dlopen): its walk of that storage crashes on this
# glibc. Our code is never opened that way, so no leak of ours hides there.
test-san: build-san
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

# The phone profile (docs/android.md): libmirthwick.so alone, without the
# desktop's parts, and the phone-style Java host driving it.
test-phone: deps
	cmake -S . -B $(PHONE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRTHWICK_PHONE=ON $(WERROR_FLAG) $(TESTING_FLAG)
	cmake --build $(PHONE_BUILD) -j$(JOBS)
	cd $(PHONE_BUILD) && ctest --output-on-failure -j$(JOBS)

test: test-plain test-san test-web test-phone

assets:
	@./scripts/install-deps.sh $(ASSET_PACKAGES)
	$(MAKE) -C assets

# The browser's build (docs/web.md): `make web && make web-serve`, then open
# http://127.0.0.1:8000. Its libraries are built once into
# $${XDG_CACHE_HOME:-~/.cache}/mirthwick/web-libs and reused.
WEB_BUILD ?= build-web
WEB_SITE ?= build/web
WEB_PACKAGES = cmake make emscripten chromium fonttools fonts-dejavu-core fonts-noto-cjk \
  libfast-float-dev libutfcpp-dev dpkg-dev python3 pngquant optipng
# Debian's node and npm, unless a node with npm is there already (another
# node's package would conflict with Debian's npm).
web-deps:
	@./scripts/install-deps.sh $(WEB_PACKAGES) $$(command -v npm >/dev/null || echo nodejs npm)

web: web-deps
	MIRTHWICK_WERROR=$(if $(WERROR_FLAG),ON,OFF) WEB_JOBS=$(JOBS) ./scripts/web-build.sh $(WEB_BUILD) $(WEB_SITE)

web-serve:
	./scripts/web-serve.sh $(WEB_SITE) 8000

# The game's unit suites compiled to WebAssembly under node, then the page in
# headless chromium (Playwright).
test-web: web
	WEB_JOBS=$(JOBS) ./scripts/web-test.sh $(WEB_BUILD) $(WEB_SITE)

play: build
	@./scripts/play.sh $(BUILD)

# Builds and runs every benchmark program and prints one table: each figure of
# ours against a bare program doing only the unavoidable part of the same work.
.PHONY: bench
bench: build
	cmake --build $(BUILD) -j$(JOBS) --target mirthwick_benchmarks
	python3 bench/report.py $(BUILD)/bench/bench_*

demo: build
	./$(BUILD)/mirthwick --demo --screenshots out/demo

# The fuzz targets under libFuzzer with ASan/UBSan (clang), FUZZ_SECONDS each,
# FUZZ_JOBS at a time (docs/robustness.md).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
FUZZ_JOBS ?= 2
fuzz: deps
	@./scripts/install-deps.sh clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRTHWICK_SANITIZE=ON \
	  -DMIRTHWICK_FUZZ=ON -DMIRTHWICK_BENCH=OFF \
	  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target mirthwick_fuzz_targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) ./tests/fuzz/run-fuzzers.sh $(FUZZ_BUILD)

# What the suite leaves unrun (docs/robustness.md): a Debug build with gcc's
# --coverage in $(COV_BUILD), the whole suite (its soak runs bounded), then lcov's
# report of the project's own sources in $(COV_BUILD)/coverage/index.html and
# a per-file table of the level rules and the store on the terminal.
COV_BUILD ?= build-cov
COVERAGE_PACKAGES = lcov
.PHONY: coverage
coverage: deps
	@./scripts/install-deps.sh $(COVERAGE_PACKAGES)
	cmake -S . -B $(COV_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DMIRTHWICK_BENCH=OFF \
	  -DCMAKE_C_FLAGS=--coverage -DCMAKE_CXX_FLAGS=--coverage \
	  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage
	cmake --build $(COV_BUILD) -j$(JOBS)
	lcov --quiet --zerocounters --directory $(COV_BUILD)
	cd $(COV_BUILD) && ctest -j$(JOBS) --output-on-failure
	lcov --quiet --capture --directory $(COV_BUILD) --output-file $(COV_BUILD)/all.info
	lcov --quiet --extract $(COV_BUILD)/all.info '$(CURDIR)/engine/*' '$(CURDIR)/Classes/*' '$(CURDIR)/desktop/*' \
	  --output-file $(COV_BUILD)/project.info
	genhtml --quiet $(COV_BUILD)/project.info --output-directory $(COV_BUILD)/coverage
	lcov --list $(COV_BUILD)/project.info | sed -n '/Classes\/levels\/\|engine\/store\/\|Total\|Filename\|Rate/p'
	@echo "report: $(COV_BUILD)/coverage/index.html"

# Long robustness runs against the built program (docs/robustness.md):
# SOAK_KILLS SIGKILLs, the analytics fault matrix, every packaged file damaged.
SOAK_KILLS ?= 1000
soak: build
	SOAK_KILLS=$(SOAK_KILLS) SOAK_FAULTS=$(BUILD)/tests/soak/libmwfaults.so ./tests/soak/run-soak.sh $(BUILD)/mirthwick

# The .deb: an optimised build of the game alone with debug symbols (they go
# into the -dbgsym .ddeb, the programs are stripped), installed under /usr,
# then checked with lintian (no error allowed).
PKG_BUILD ?= build-pkg
package: deps
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(PKG_BUILD) -j$(JOBS)
	cd $(PKG_BUILD) && cpack -G DEB
	lintian --allow-root --fail-on error $(PKG_BUILD)/mirthwick_*.deb

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(PKG_BUILD) $(COV_BUILD) out
