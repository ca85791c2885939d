# Set-up, build and test on Debian 12. `make run` and `make test` install what is missing first.
SHELL := /bin/bash
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 5

# Packages that building and running the program need (`make run`; python3-markdown writes the
# user guide's page, qt6-image-formats-plugins reads WebP and TIFF photos), and what the tests,
# benchmarks and fuzz targets add (`make test` and the other targets install both lists; the
# Python packages write the benchmark cards and the fixtures and compare the corpus readings;
# sway, the desktop portal, PipeWire, grim, wtype and Qt's Wayland platform make the Wayland
# desktop the eyedropper is tested on).
RUN_PACKAGES := g++ make cmake pkg-config qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev \
                libminizip-dev libexpat1-dev zlib1g-dev libdeflate-dev liblcms2-dev \
                libxcb-shm0-dev libfontconfig-dev libxlsxwriter-dev python3-markdown qt6-image-formats-plugins \
                fonts-noto-cjk
TEST_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev libzip-dev xvfb xauth xdotool openbox \
                 clang libclang-rt-14-dev dbus-daemon dbus-bin at-spi2-core \
                 python3-openpyxl python3-xlrd python3-xlwt ccache xclip python3-pyatspi \
                 dpkg-dev file desktop-file-utils appstream lintian \
                 sway xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire \
                 grim wtype qt6-wayland libwayland-dev libwayland-bin unzip
PACKAGES = $(RUN_PACKAGES) $(TEST_PACKAGES)
# The program alone: no test or benchmark packages, so a fresh build folder leaves them out.
run: PACKAGES = $(RUN_PACKAGES)
# cpack's Debian generator asks dpkg-shlibdeps for the libraries' packages, and file which
# files are programs.
package: PACKAGES = $(RUN_PACKAGES) dpkg-dev file
run: CONFIGURE_FLAGS = $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DVELQUOR_BUILD_TESTS=OFF -DVELQUOR_BUILD_BENCH=OFF)
test bench: CONFIGURE_FLAGS = -DVELQUOR_BUILD_TESTS=ON -DVELQUOR_BUILD_BENCH=ON
# The style check needs clang-format alone (no display).
format format-check: PACKAGES = clang-format
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build run test package bench fuzz-build fuzz-smoke fuzz format format-check clean

all: build

# Installs only the packages that are missing, after refreshing the package lists. A stamp in
# the build folder, named for the package list, records that a list is complete, so that later
# builds ask dpkg nothing; a changed list, or `make clean`, checks again.
deps_stamp = $(BUILD_DIR)/.packages-$(shell printf '%s\n' $(PACKAGES) | sort | md5sum | cut -c1-16)
deps:
	@[ -e "$(deps_stamp)" ] && exit 0; \
	missing=""; for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing \
	    || exit 1; \
	else echo "All packages present."; fi; \
	mkdir -p "$(BUILD_DIR)" && touch "$(deps_stamp)"

# ccache, where the test tools brought it, serves rebuilds and further checkouts of the tree.
CCACHE_FLAG = $(shell command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CCACHE_FLAG) $(CONFIGURE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/velquor

test: build fuzz-smoke
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The Debian package of the build, build/velquor_VERSION_ARCH.deb (`dpkg -i` or `apt install`
# installs it with what it depends on).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; "$$b"; done

# The readers' fuzz targets, built by clang with libFuzzer and the sanitizers.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DVELQUOR_BUILD_APP=OFF -DVELQUOR_BUILD_TESTS=OFF -DVELQUOR_BUILD_BENCH=OFF \
	    -DVELQUOR_BUILD_FUZZ=ON \
	    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# A few seconds of each fuzz target on its seeds: catches regressions, not a campaign.
fuzz-smoke: fuzz-build
	@scripts/fuzz-run $(FUZZ_DIR)/fuzz $(FUZZ_SECONDS)

fuzz: fuzz-build
	@scripts/fuzz-run $(FUZZ_DIR)/fuzz $${SECONDS_EACH:-600}

format: deps
	@scripts/clang-format-all

# Fails when a C++ file is not as `make format` leaves it; CI runs it before the tests.
format-check: deps
	@scripts/clang-format-all --check

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(WINDOWS_BUILD_DIR)

include windows.mk
