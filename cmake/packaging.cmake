# The installed layout and the Debian package.
#
# Everything the programs find beside themselves lives in one folder of its own (/usr/lib/zentrova); the
# command /usr/bin/zentrova and XScreenSaver's entry are links into it, so each program's real path is
# that folder. The install() rules of the programs and their companion files stay with the targets (app/,
# saver/, tools/); this file holds the layout, the desktop integration and CPack's DEB settings. Included
# before the subfolders, so that they see the layout variables.

include(GNUInstallDirs)

# Relative to the prefix, so that `cmake --install --prefix` and CPack's /usr both hold.
set(ZENTROVA_INSTALL_PROGRAM_DIR "lib/zentrova" CACHE STRING
    "Folder of the programs and their companion files, relative to the prefix")
set(ZENTROVA_INSTALL_SAVER_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver" CACHE STRING
    "XScreenSaver's folder of display programs, relative to the prefix")
set(ZENTROVA_INSTALL_SAVER_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config" CACHE STRING
    "XScreenSaver's folder of display program descriptions, relative to the prefix")
set(ZENTROVA_INSTALL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/zentrova")
# The date of this release, for the AppStream data and the package's change log.
set(ZENTROVA_RELEASE_DATE "2026-12-14")
set(ZENTROVA_RELEASE_DATE_RFC2822 "Mon, 14 Dec 2026 12:00:00 +0000")

# Installs a relative symbolic link at <link> (relative to the prefix) that points at <target> (also
# relative to the prefix), so the installed tree can be moved whole.
function(zentrova_install_link link target)
  get_filename_component(link_dir "${link}" DIRECTORY)
  get_filename_component(link_name "${link}" NAME)
  file(RELATIVE_PATH relative "/${link_dir}" "/${target}")
  set(staged "${CMAKE_BINARY_DIR}/packaging/links/${link_dir}/${link_name}")
  get_filename_component(staged_dir "${staged}" DIRECTORY)
  file(MAKE_DIRECTORY "${staged_dir}")
  file(CREATE_LINK "${relative}" "${staged}" SYMBOLIC)
  install(FILES "${staged}" DESTINATION "${link_dir}")
endfunction()

# The desktop menu entry, the AppStream data and the icons.
set(zentrova_desktop_dir "${PROJECT_SOURCE_DIR}/resources/desktop")
set(ZENTROVA_METAINFO "${CMAKE_BINARY_DIR}/packaging/org.example.zentrova.zentrova.metainfo.xml")
configure_file("${zentrova_desktop_dir}/org.example.zentrova.zentrova.metainfo.xml.in" "${ZENTROVA_METAINFO}"
               @ONLY)
install(FILES "${zentrova_desktop_dir}/zentrova.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${ZENTROVA_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
set(ZENTROVA_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size IN LISTS ZENTROVA_ICON_SIZES)
  install(FILES "${zentrova_desktop_dir}/icons/zentrova-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME zentrova.png)
endforeach()
install(FILES "${zentrova_desktop_dir}/icons/zentrova.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${zentrova_desktop_dir}/zentrova-kalvimo.xml" DESTINATION "${ZENTROVA_INSTALL_SAVER_CONFIG_DIR}")

# Redraws the icons (zentrova_make_icons <folder>); not part of the normal build.
find_package(Qt6 6.4 COMPONENTS Svg QUIET)
if(TARGET Qt6::Svg)
  add_executable(zentrova_make_icons EXCLUDE_FROM_ALL "${zentrova_desktop_dir}/make_icons.cpp")
  zentrova_target(zentrova_make_icons)
  target_link_libraries(zentrova_make_icons PRIVATE Qt6::Gui Qt6::Svg)
  set_target_properties(zentrova_make_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/build-tools)
endif()

# Debian's documents: the copyright file, the change log and the manual page, compressed as Debian wants
# them (gzip -9n: no name, no time stamp, so that rebuilds are identical).
set(zentrova_package_dir "${PROJECT_SOURCE_DIR}/resources/package")
set(zentrova_doc_stage "${CMAKE_BINARY_DIR}/packaging/doc")
configure_file("${zentrova_package_dir}/changelog.in" "${zentrova_doc_stage}/changelog" @ONLY)
configure_file("${zentrova_package_dir}/zentrova.1" "${zentrova_doc_stage}/zentrova.1" COPYONLY)
find_program(ZENTROVA_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT "${zentrova_doc_stage}/changelog.gz" "${zentrova_doc_stage}/zentrova.1.gz"
  COMMAND "${ZENTROVA_GZIP}" -9nkf "${zentrova_doc_stage}/changelog" "${zentrova_doc_stage}/zentrova.1"
  DEPENDS "${zentrova_doc_stage}/changelog" "${zentrova_doc_stage}/zentrova.1"
  COMMENT "Compressing the change log and the manual page"
  VERBATIM)
add_custom_target(zentrova_package_docs ALL
  DEPENDS "${zentrova_doc_stage}/changelog.gz" "${zentrova_doc_stage}/zentrova.1.gz")
install(FILES "${zentrova_package_dir}/copyright" "${zentrova_doc_stage}/changelog.gz"
        DESTINATION "${ZENTROVA_INSTALL_DOC_DIR}")
install(FILES "${zentrova_doc_stage}/zentrova.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# The Debian package: cpack --config build/CPackConfig.cmake (or `cpack` inside the build folder).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zentrova")
set(CPACK_PACKAGE_VERSION "${ZENTROVA_VERSION_FOUR}")
set(CPACK_PACKAGE_VENDOR "Zentrova team")
set(CPACK_PACKAGE_CONTACT "Zentrova team <team@zentrova.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZENTROVA_WEB_ADDRESS}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The synopsis and the extended description; CPack indents the text and marks the empty line the way
# Debian's control file wants it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "activeness of seven types of memory on a 24-hour dial")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Solvanta shows how active seven types of memory are at a given moment: for
everybody now, for the user now or at the user's birth. A 24-hour dial draws
one curve per type, a list gives advice for each type and a second list names
the favourable times of the chosen type.

The program speaks English and Russian and exports both lists as a word
processor document. The package also holds the Kalvimo screen saver, which
XScreenSaver's settings program lists.")
# The libraries come from the binaries; the rest are loaded at run time: the window font (Tahoma from
# Wine's fonts) and Qt's SQLite driver, through which the help reads its collection file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
