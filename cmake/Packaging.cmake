# Installing the game as a desktop application, and packaging it for Debian with CPack.
# The executable's own rule is in app/CMakeLists.txt; this file adds what a desktop needs
# to find and describe it: the desktop entry, the AppStream metadata, the icons and the
# manual page.
include(GNUInstallDirs)

# Desktop files, metadata and icons are all named after this id, so that the desktop can
# connect them; it must match the <id> inside the metainfo file.
set(ZABBLO_APP_ID io.github.zabblo.Zabblo)
set(zabblo_data ${PROJECT_SOURCE_DIR}/data)

install(FILES ${zabblo_data}/${ZABBLO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zabblo_data}/${ZABBLO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zabblo-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${ZABBLO_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/zabblo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${ZABBLO_APP_ID}.svg)

# Manual pages are installed compressed, as Debian expects them; -n leaves the time stamp
# out, so that the same page always gives the same bytes.
find_program(ZABBLO_GZIP gzip)
set(zabblo_man_page ${zabblo_data}/zabblo.6)
if(ZABBLO_GZIP)
    set(zabblo_man_page ${CMAKE_CURRENT_BINARY_DIR}/data/zabblo.6.gz)
    add_custom_command(
        OUTPUT ${zabblo_man_page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/data
        COMMAND ${ZABBLO_GZIP} -9 -n -c ${zabblo_data}/zabblo.6 > ${zabblo_man_page}
        DEPENDS ${zabblo_data}/zabblo.6
        COMMENT "Compressing the manual page"
        VERBATIM
    )
    add_custom_target(zabblo_man_page ALL DEPENDS ${zabblo_man_page})
endif()
install(FILES ${zabblo_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian wants the licence next to the documentation, under the name "copyright".
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zabblo
        RENAME copyright)
endif()

# The Debian package. scripts/package.sh builds it from a Release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zabblo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillan of Quendolin")
set(CPACK_PACKAGE_CONTACT "Quillan of Quendolin <quillan@zabblo.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zabblo.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bat and ball for one or two players, also over the network")
# Debian shows each line of the long description as it is: keep them under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Zabblo is a fast bat-and-ball game in a riveted metal console. Each side
moves a paddle to send the ball back across the field; the first to 15 points
with a lead of two wins. The right paddle is played by the computer, by a
second player at the same keyboard or joystick, or by a player on another
computer, found on the local network or reached by address.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the libraries the executable links. It cannot see the ones it only
# carries: the music library, written out and loaded at run time, needs libopenmpt. Qt loads
# its X11 platform plugin at run time, and the dialogs want one of these two fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libopenmpt0, qt6-qpa-plugins, fonts-liberation2 | fonts-dejavu-core")

# A Debian package with a revision carries a Debian changelog, which a plain install has no
# use for; this script adds it to the package's staging folder only.
string(TIMESTAMP zabblo_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(zabblo_debian_docs ${CMAKE_CURRENT_BINARY_DIR}/cpack_debian_docs.cmake)
file(CONFIGURE OUTPUT ${zabblo_debian_docs} @ONLY CONTENT [=[
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(prefix "${CPACK_TEMPORARY_INSTALL_DIRECTORY}@CPACK_PACKAGING_INSTALL_PREFIX@")
set(doc "${prefix}/@CMAKE_INSTALL_DATADIR@/doc/zabblo")
file(MAKE_DIRECTORY "${doc}")
set(version "@PROJECT_VERSION@-@CPACK_DEBIAN_PACKAGE_RELEASE@")
file(WRITE "${doc}/changelog.Debian" "zabblo (${version}) unstable; urgency=medium

  * Zabblo @PROJECT_VERSION@.

 -- @CPACK_PACKAGE_CONTACT@  @zabblo_changelog_date@
")
execute_process(COMMAND gzip -9 -n -f "${doc}/changelog.Debian" COMMAND_ERROR_IS_FATAL ANY)
]=])
set(CPACK_PRE_BUILD_SCRIPTS ${zabblo_debian_docs})

include(CPack)
