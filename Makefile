# make run [ARGS="--headless --keys demo.txt"]   build and start vellomir (C: outside the checkout)
# make test                                      build and test, plainly and under sanitizers
# make install [PREFIX=DIR]                      build and install (default /usr/local)
# make package                                   build the Debian package in build-deb/
# make docs                                      remake the README's pictures in docs/, the web page's too
# make web                                       build the web page in build-web/
# make test-web                                  test the page in headless Chromium
# make monkey [N=1000000] [SEED=1]               random keys for every command, under sanitizers
# make fuzz [FUZZ_S=60] [FUZZ_WHOLE_S=2400] [FUZZ_JOBS=N] [FUZZ_TARGETS="font macpaint"]
#                                                 run each reader's fuzz target FUZZ_S seconds,
#                                                 each whole-program one FUZZ_WHOLE_S
# make fuzz-long                                 every fuzz target for an hour
# make test-fresh [TARGET=test] [ARGS=...]       make TARGET in a fresh minimal Debian 12 chroot

BUILD := build
BUILD_SANITIZE := build-asan
BUILD_DEB := build-deb
JOBS := $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local
N ?= 1000000
SEED ?= 1

FUZZ_BUILD := build-fuzz
FUZZ_S ?= 60
# The whole-program targets run at 50 to 300 inputs a second: 40 minutes reach 100 k each.
# A FUZZ_S given on the command line is theirs too.
ifeq ($(origin FUZZ_S),command line)
FUZZ_WHOLE_S ?= $(FUZZ_S)
else
FUZZ_WHOLE_S ?= 2400
endif
FUZZ_JOBS ?= $(JOBS)
FUZZ_TARGETS ?=

.PHONY: run test deps deps-run deps-package install package docs web test-web monkey fuzz fuzz-long
.PHONY: test-fresh

# Two sizes of set-up (scripts/install-deps.sh): what building and running need, and everything
# the tests, the web page and the package's checks need besides.
deps-run:
	scripts/install-deps.sh run

deps-package:
	scripts/install-deps.sh package

deps:
	scripts/install-deps.sh test

# The build's tests and benchmarks are left out where their libraries are not installed.
run: deps-run
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS) --target vellomir
	scripts/run-vellomir.sh $(BUILD)/src/host/vellomir $(BUILD) $(ARGS)

# The tests' builds treat warnings as errors; the plain one is optimised as a release is
# (-O3), where the compiler's deepest checks run.
test: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVELLOMIR_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)
	cmake -S . -B $(BUILD_SANITIZE) -DVELLOMIR_SANITIZE=ON -DVELLOMIR_BENCH=OFF -DVELLOMIR_WERROR=ON
	cmake --build $(BUILD_SANITIZE) -j$(JOBS)
	cd $(BUILD_SANITIZE) && ctest --output-on-failure --no-tests=error -j$(JOBS)
	@if command -v emcc >/dev/null && command -v npm >/dev/null && [ -x $(CHROMIUM) ]; then \
	  $(MAKE) test-web; \
	else \
	  echo "test-web skipped: it needs emscripten, npm and $(CHROMIUM) (scripts/install-deps.sh)"; \
	fi

monkey: deps
	cmake -S . -B $(BUILD_SANITIZE) -DVELLOMIR_SANITIZE=ON -DVELLOMIR_BENCH=OFF
	cmake --build $(BUILD_SANITIZE) -j$(JOBS) --target vellomir_monkey
	$(BUILD_SANITIZE)/tests/monkey/vellomir_monkey --keys $(N) --seed $(SEED) --failures monkey-failures

install: deps-run
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

# The package is built as Debian builds its own: with dpkg-buildflags' flags, every hardening
# feature on (fortified calls, read-only relocations bound at start-up), no optimisation of our own.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

package: deps-package
	cmake -S . -B $(BUILD_DEB) -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DVELLOMIR_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(BUILD_DEB) -j$(JOBS)
	cd $(BUILD_DEB) && cpack


# The web page: Emscripten's tools need Debian's JavaScript modules; the resources come from
# the native build. The page lands in build-web/, Emscripten's build tree in build-emscripten/.
WEB_BUILD := build-emscripten
WEB_PAGE := build-web
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

web: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS) --target vm_resources
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DVELLOMIR_WEB_RESOURCES=$(CURDIR)/$(BUILD)/resources -DVELLOMIR_WEB_PAGE=$(CURDIR)/$(WEB_PAGE)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

# The page in Debian's Chromium, headless, beside the native program (tests/web/).
CHROMIUM := /usr/bin/chromium
WEB_TESTS := tests/web

WEB_TEST_ENV = VELLOMIR_PAGE=$(CURDIR)/$(WEB_PAGE) VELLOMIR=$(CURDIR)/$(BUILD)/src/host/vellomir \
  VELLOMIR_RESOURCES=$(CURDIR)/$(BUILD)/resources VELLOMIR_WORK=$(CURDIR)/$(BUILD)/web-tests \
  CHROMIUM=$(CHROMIUM)

test-web: web
	cmake --build $(BUILD) -j$(JOBS) --target vellomir
	cd $(WEB_TESTS) && npm ci --no-audit --no-fund
	cd $(WEB_TESTS) && $(WEB_TEST_ENV) node --test web_test.mjs

# The README's pictures: those of the key scripts in docs/, then the web page's, which the
# browser test of the downloads takes, told to write it as docs/web-page.png.
docs: web
	cmake --build $(BUILD) -j$(JOBS) --target docs
	cd $(WEB_TESTS) && npm ci --no-audit --no-fund
	cd $(WEB_TESTS) && $(WEB_TEST_ENV) VELLOMIR_PICTURE=$(CURDIR)/docs/web-page.png \
	  node --test --test-name-pattern='^downloads:' web_test.mjs

# The fuzz targets (fuzz/), built with clang, libFuzzer, ASan and UBSan in build-fuzz/.
fuzz: deps
	scripts/install-fuzz-deps.sh
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVELLOMIR_FUZZ=ON -DVELLOMIR_SANITIZE=ON \
	  -DVELLOMIR_BENCH=OFF -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_S) $(FUZZ_WHOLE_S) $(FUZZ_JOBS) $(FUZZ_TARGETS)

fuzz-long:
	$(MAKE) fuzz FUZZ_S=3600 FUZZ_WHOLE_S=3600

# The README's commands on a new user's machine: TARGET (default test) in a minimal Debian 12.
TARGET ?= test

test-fresh:
	ARGS='$(ARGS)' scripts/test-fresh-debian.sh $(TARGET)
