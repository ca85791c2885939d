# Test helpers shared by the CMakeLists under tests/: Xvfb tests and offscreen widget tests.

# Adds a test that needs a real X display: it runs under its own Xvfb server of the given size.
function(velquor_add_xvfb_test name size)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/with-xvfb ${size} ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS xvfb)
endfunction()

# Environment for widget tests on Qt's offscreen platform.
function(velquor_offscreen_test name)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_FONTDIR=/usr/share/fonts")
endfunction()
