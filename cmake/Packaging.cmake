# Packages: a Debian package on Linux (cpack -G DEB in the build folder), a ZIP elsewhere. The
# package holds what the install rules put in: the program, its resource folder and, on
# Linux, the desktop entry with its icon.
set(CPACK_PACKAGE_NAME velquor)
set(CPACK_PACKAGE_VENDOR "Tolvenrade")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Names a colour with the nearest colours of a colour card")
set(CPACK_PACKAGE_DESCRIPTION
    "Velquor shows the three colours of a colour card (an .xlsx or .xls workbook) nearest to a \
given colour by a weighted RGB distance and by an HSV distance. The colour is typed, chosen in \
the colour dialog or picked from the screen.")
set(CPACK_PACKAGE_CONTACT "Tolvenrade")
set(CPACK_STRIP_FILES ON)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The Chinese texts need a CJK font where Microsoft YaHei is missing.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
else()
    set(CPACK_GENERATOR ZIP)
endif()

include(CPack)
