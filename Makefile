# Quick start: `make play` and `make test`. Both install missing packages (as root), configure and build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
LIBCXX_BUILD ?= build-libcxx
ARM64_BUILD ?= build-arm64
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: play test test-asan test-libcxx test-arm64 fuzz deps configure build bench clean

deps:
	@sh tools/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/ridgeflip

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# ASan + UBSan, stopping at the first report.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRF_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'nosan|gl'
	# Mesa's driver leaks at exit in ways that cannot be suppressed by name.
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS) -L gl -LE nosan

# clang with LLVM's libc++, the compiler and C++ library of phone toolchains, in its own build
# folder (the benchmarks need Debian's libstdc++ Google Benchmark and are left out).
# LIBCXX_TARGETS="ridgeflip test_core ..." builds and runs only those.
test-libcxx:
	@sh tools/deps.sh clang-14 libc++-14-dev libc++abi-14-dev googletest
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(LIBCXX_BUILD) -DCMAKE_BUILD_TYPE=Release -DRF_LIBCXX=ON -DRF_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(LIBCXX_BUILD) -j $(JOBS) $(if $(LIBCXX_TARGETS),--target $(LIBCXX_TARGETS))
	cd $(LIBCXX_BUILD) && ctest --output-on-failure -j $(JOBS) $(if $(LIBCXX_TARGETS),-E _NOT_BUILT)

# 64-bit ARM: Debian's cross compiler and :arm64 libraries, the tests under qemu-user (the GL
# tests are left out: Mesa under emulation is too slow). Stored tracks and generated files made
# on x86-64 say so and skip themselves.
ARM64_PKGS = crossbuild-essential-arm64 qemu-user libsdl2-dev:arm64 libbullet-dev:arm64 libopenal-dev:arm64 \
  libepoxy-dev:arm64 libsqlite3-dev:arm64 libstb-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
test-arm64:
	@dpkg --print-foreign-architectures | grep -qx arm64 || dpkg --add-architecture arm64
	@sh tools/deps.sh $(ARM64_PKGS)
	cmake -S . -B $(ARM64_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DRF_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ARM64_BUILD) -j $(JOBS)
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS) -LE gl

# Every libFuzzer target for FUZZ_SECONDS each (clang with address, undefined-behaviour and
# float-cast checks, in its own build folder); FUZZ_TARGETS="fuzz_mission ..." picks some.
fuzz:
	@sh tools/deps.sh clang-14 libclang-rt-14-dev
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRF_FUZZ=ON \
	  -DRF_TESTS=OFF -DRF_BENCH=OFF -DRF_TOOLS=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets ridgeflip
	sh tools/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(LIBCXX_BUILD) $(ARM64_BUILD)
