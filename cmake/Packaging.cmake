# Packages: a Debian package on Linux (`make package`, or cpack -G DEB in the build folder), a
# ZIP elsewhere. The package holds what the install rules put in: the program and its resource
# folder (app/CMakeLists.txt) and, on Linux, what a desktop and Debian expect beside them (below):
# the desktop entry, the icon in the hicolor sizes, the AppStream entry, the manual page, the
# copyright file and the changelog.
set(CPACK_PACKAGE_NAME velquor)
set(CPACK_PACKAGE_VENDOR "Tolvenrade")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour namer by the nearest colours of a colour card")
# Debian shows the description as it stands, so its lines are kept within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velquor shows the three colours of a colour card (an .xlsx or .xls\n"
    "workbook) nearest to a given colour by a weighted RGB distance and by an\n"
    "HSV distance. The colour is typed, chosen in the colour dialog or picked\n"
    "from the screen. Three cards come built in: traditional Chinese colours,\n"
    "the Chinese architectural paint card and traditional Japanese colours.\n"
    "The window's texts are in Chinese.")
# Where the project lives and who answers for the package; both go into the package's fields
# and the AppStream entry.
set(VELQUOR_HOMEPAGE "https://github.com/tolvenrade/velquor"
    CACHE STRING "The project's home page")
set(VELQUOR_CONTACT "Velquor developers <velquor@tolvenrade.example>"
    CACHE STRING "The package maintainer, as Name <address>")
# The date of this version's release, written once here for the AppStream entry (the changelog
# app/packaging/changelog carries the same).
set(VELQUOR_RELEASE_DATE 2026-12-19)
set(CPACK_PACKAGE_CONTACT "${VELQUOR_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELQUOR_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
# Directories in the package are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    include(GNUInstallDirs)
    set(packaging ${PROJECT_SOURCE_DIR}/app/packaging)
    set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/velquor)
    set(VELQUOR_APPSTREAM_ID io.github.tolvenrade.velquor)
    set(VELQUOR_SCREENSHOT_URL "${VELQUOR_HOMEPAGE}/raw/main/docs/main-window.png")

    # The 48-pixel icon and the desktop entry are installed beside the program's own rules;
    # these are the other sizes of the hicolor theme.
    foreach(size 16 32 64 128 256)
        install(FILES ${packaging}/velquor-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME velquor.png)
    endforeach()
    configure_file(${packaging}/velquor.metainfo.xml.in
                   ${CMAKE_BINARY_DIR}/packaging/${VELQUOR_APPSTREAM_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${VELQUOR_APPSTREAM_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${packaging}/copyright DESTINATION ${doc_dir})

    # Debian keeps manual pages and changelogs compressed, without a time stamp in the gzip
    # header so that the package is the same on every build.
    find_program(GZIP_PROGRAM gzip REQUIRED)
    set(compressed ${CMAKE_BINARY_DIR}/packaging/velquor.1.gz
                   ${CMAKE_BINARY_DIR}/packaging/velquor-name.1.gz
                   ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND ${GZIP_PROGRAM} -9nc ${packaging}/velquor.1 > packaging/velquor.1.gz
        COMMAND ${GZIP_PROGRAM} -9nc ${packaging}/velquor-name.1 > packaging/velquor-name.1.gz
        COMMAND ${GZIP_PROGRAM} -9nc ${packaging}/changelog > packaging/changelog.gz
        DEPENDS ${packaging}/velquor.1 ${packaging}/velquor-name.1 ${packaging}/changelog
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        COMMENT "Compressing the manual page and the changelog")
    add_custom_target(velquor_package_docs ALL DEPENDS ${compressed})
    install(FILES ${CMAKE_BINARY_DIR}/packaging/velquor.1.gz
                  ${CMAKE_BINARY_DIR}/packaging/velquor-name.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${doc_dir})

    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # The libraries the program links (Qt Widgets, minizip, expat, libdeflate, Little CMS,
    # libxlsxwriter and theirs) come from dpkg-shlibdeps; what it loads at run time is named
    # here: Qt's platform plugins (xcb, wayland), the image readers of WebP and TIFF photos, Qt's
    # Chinese translation for its own dialogs, and a font for the Chinese texts where Microsoft
    # YaHei is missing.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "qt6-qpa-plugins, qt6-image-formats-plugins, qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
    # libxlsxwriter is loaded when a card is first written, so dpkg-shlibdeps does not see it:
    # its package is named here, as dpkg knows it.
    if(XLSXWRITER_SONAME)
        get_filename_component(xlsxwriter_file ${XLSXWRITER_LIBRARY} REALPATH)
        execute_process(COMMAND dpkg-query -S ${xlsxwriter_file} OUTPUT_VARIABLE xlsxwriter_owner
                        ERROR_QUIET)
        if(xlsxwriter_owner MATCHES "^([^:]+):")
            string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
        else()
            message(FATAL_ERROR "no Debian package holds ${xlsxwriter_file}")
        endif()
    endif()
    # On a Wayland desktop the program runs on Qt's Wayland platform and its eyedropper captures
    # through the desktop portal; both are there on such desktops, but not needed elsewhere.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-desktop-portal")
else()
    set(CPACK_GENERATOR ZIP)
endif()

include(CPack)
