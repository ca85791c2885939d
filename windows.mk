# The Windows build, made here with MinGW-w64 and tested under Wine. Included by the Makefile;
# its packages are installed by these targets only.
#   make windows        the program folder, velquor-VERSION-win64.zip and
#                       velquor-VERSION-setup.exe in $(WINDOWS_BUILD_DIR), with card-match.exe and
#                       the Qt-free test programs (VERSION: the project's version)
#   make test-windows   those tests, card-match.exe against the Linux card-match, the installer
#                       and the program itself, all under Wine on a private Xvfb screen
# Qt and the C libraries for Windows are built once into $(VELQUOR_WINDOWS_DEPS) and reused.
# WINDOWS_GUI=0 leaves out Qt, the program and its packages (the Qt-free part only).
WINDOWS_PACKAGES := cmake ninja-build g++-mingw-w64-x86-64-posix libz-mingw-w64-dev \
                    qt6-base-dev-tools qt6-translations-l10n dpkg-dev patch nsis zip unzip wine64 \
                    fonts-wqy-microhei xvfb xauth xdotool xclip python3-markdown
VELQUOR_WINDOWS_DEPS ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/velquor-windows-deps
WINDOWS_BUILD_DIR ?= build-windows
WINDOWS_GUI ?= 1
VELQUOR_VERSION := $(shell scripts/project-version)
export VELQUOR_WINDOWS_DEPS

windows_gui := $(filter 1,$(WINDOWS_GUI))
# Test discovery runs at test time, under Wine. Expanded when used, after the packages are in.
WINDOWS_CMAKE_FLAGS = -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DVELQUOR_BUILD_APP=$(if $(windows_gui),ON,OFF) \
    -DVELQUOR_BUILD_BENCH=OFF -DZLIB_USE_STATIC_LIBS=ON \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=$(shell scripts/windows/toolchain-dir host-cmake) \
    $(shell command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: windows-deps windows-libs windows-qt windows-configure windows test-windows

windows-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WINDOWS_PACKAGES)"

windows-libs: windows-deps
	scripts/windows/build-libs "$(VELQUOR_WINDOWS_DEPS)"

windows-qt: windows-deps
	scripts/windows/build-qt "$(VELQUOR_WINDOWS_DEPS)"

windows-configure: windows-libs $(if $(windows_gui),windows-qt)
	cmake -S . -B $(WINDOWS_BUILD_DIR) $(WINDOWS_CMAKE_FLAGS)

windows: windows-configure
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)
	$(if $(windows_gui),scripts/windows/package $(WINDOWS_BUILD_DIR) "$(VELQUOR_WINDOWS_DEPS)")

test-windows: windows configure
	cmake --build $(BUILD_DIR) --target card-match sheet-dump $(if $(windows_gui),screen_probe stripe_window sample_photo) -j $(JOBS)
	tests/windows/run_suites.sh $(WINDOWS_BUILD_DIR)
	$(if $(windows_gui),tests/windows/version_resource.sh $(WINDOWS_BUILD_DIR)/velquor.exe)
	tests/windows/card_match_compare.sh $(WINDOWS_BUILD_DIR)/tools/card-match.exe \
	    $(BUILD_DIR)/tools/card-match .
	tests/windows/record_under_wine.sh $(WINDOWS_BUILD_DIR) $(BUILD_DIR)/tools/card-match
	tests/windows/card_held_open.sh $(WINDOWS_BUILD_DIR)/tools/card-match.exe \
	    $(WINDOWS_BUILD_DIR)/hold_card.exe $(BUILD_DIR)/tools/card-match \
	    bin/中国传统颜色.xlsx $(WINDOWS_BUILD_DIR)/sheet-dump.exe $(BUILD_DIR)/sheet-dump
	$(if $(windows_gui),tools/with-xvfb 1920x1080 tests/windows/qt_suites_under_wine.sh \
	    $(WINDOWS_BUILD_DIR) "$(VELQUOR_WINDOWS_DEPS)/qt")
	$(if $(windows_gui),tests/windows/notices_cover_packages.sh $(WINDOWS_BUILD_DIR) \
	    $(WINDOWS_BUILD_DIR)/velquor-$(VELQUOR_VERSION)-win64 THIRD-PARTY-NOTICES.txt)
	$(if $(windows_gui),tests/windows/installer_under_wine.sh \
	    $(WINDOWS_BUILD_DIR)/velquor-$(VELQUOR_VERSION)-setup.exe $(WINDOWS_BUILD_DIR)/velquor-$(VELQUOR_VERSION)-win64)
	$(if $(windows_gui),tools/with-xvfb 1920x1080 tests/windows/program_under_wine.sh \
	    $(WINDOWS_BUILD_DIR)/velquor-$(VELQUOR_VERSION)-win64 $(WINDOWS_BUILD_DIR)/tools/card-match.exe \
	    $(BUILD_DIR)/tools/screen_probe $(BUILD_DIR)/tools/stripe_window $(WINDOWS_BUILD_DIR)/artifacts \
	    $(WINDOWS_BUILD_DIR)/hold_card.exe)
