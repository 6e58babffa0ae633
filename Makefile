# make run [ARGS="--headless --keys demo.txt"]   build and start vellomir
# make test                                      build and test, plainly and under sanitizers
# make install [PREFIX=DIR]                      build and install (default /usr/local)
# make package                                   build the Debian package in build/
# make docs                                      remake the README's pictures in docs/

BUILD := build
BUILD_SANITIZE := build-asan
JOBS := $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: run test deps install package docs

deps:
	scripts/install-deps.sh

run: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS) --target vellomir
	$(BUILD)/src/host/vellomir $(ARGS)

test: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS)
	cmake -S . -B $(BUILD_SANITIZE) -DVELLOMIR_SANITIZE=ON -DVELLOMIR_BENCH=OFF
	cmake --build $(BUILD_SANITIZE) -j$(JOBS)
	cd $(BUILD_SANITIZE) && ctest --output-on-failure --no-tests=error -j$(JOBS)

install: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

package: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && cpack

docs: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS) --target docs
