# The user guide, docs/使用说明.md, made at build time into one HTML page with its pictures inside
# (scripts/make-guide-html, with Debian's python3-markdown): beside the program in the build
# folder, and so in the Windows folder, zip and installer (scripts/windows/package); in the
# Debian package under /usr/share/doc/velquor/. F1 opens it from either place.
set(VELQUOR_GUIDE_FILE "使用说明.html")
set(guide_page ${CMAKE_BINARY_DIR}/${VELQUOR_GUIDE_FILE})

# Debian's own Python first: a python3 earlier on the PATH may lack python3-markdown.
find_program(VELQUOR_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VELQUOR_PYTHON3 python3 REQUIRED)
execute_process(COMMAND ${VELQUOR_PYTHON3} -c "import markdown"
                RESULT_VARIABLE markdown_missing OUTPUT_QUIET ERROR_QUIET)
if(markdown_missing)
    message(FATAL_ERROR "${VELQUOR_PYTHON3} has no markdown module: install python3-markdown "
                        "(the Makefile does), or pip install markdown")
endif()

file(GLOB guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
add_custom_command(
    OUTPUT ${guide_page}
    COMMAND ${VELQUOR_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/make-guide-html
            ${PROJECT_SOURCE_DIR}/docs/使用说明.md ${guide_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/make-guide-html ${PROJECT_SOURCE_DIR}/docs/使用说明.md
            ${guide_pictures}
    COMMENT "Writing the user guide as ${VELQUOR_GUIDE_FILE}"
    VERBATIM)
add_custom_target(velquor_guide ALL DEPENDS ${guide_page})
add_dependencies(velquor velquor_guide)

include(GNUInstallDirs)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(guide_dir ${CMAKE_INSTALL_DATADIR}/doc/velquor)
else()
    set(guide_dir ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${guide_page} DESTINATION ${guide_dir})
# Where an installed program finds the page, relative to its own folder, when it is not beside it.
file(RELATIVE_PATH installed_guide_dir "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${guide_dir}")
if(installed_guide_dir STREQUAL "")
    set(installed_guide_dir .)
endif()
target_compile_definitions(velquor_app PUBLIC VELQUOR_GUIDE_FILE="${VELQUOR_GUIDE_FILE}"
                                              VELQUOR_INSTALLED_GUIDE_DIR="${installed_guide_dir}")
