# The installed layout. The Debian package is made by Debian's own tools from debian/ (dpkg-buildpackage),
# which install this layout with `cmake --install`.
#
# The programs and the saver's password component live in a folder of their own (/usr/lib/zentrova); the
# commands /usr/bin/zentrova and /usr/bin/zentrova-calc and XScreenSaver's entry are links into it, so
# each program's real path is that folder. Their architecture-independent companions (content database,
# help, Word template) lie in /usr/share/zentrova, where platform/companion_files.h finds them from the
# program's real path; in a build folder everything stays side by side. The install() rules of the
# programs and their companion files stay with the targets (app/, saver/, tools/); this file holds the
# layout, the desktop integration, the manual pages and the shell completion. Included before the
# subfolders, so that they see the layout variables.

include(GNUInstallDirs)

# Relative to the prefix, so that `cmake --install --prefix` and the package's /usr both hold.
set(ZENTROVA_INSTALL_PROGRAM_DIR "lib/zentrova" CACHE STRING
    "Folder of the programs and the saver's password component, relative to the prefix")
set(ZENTROVA_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/zentrova" CACHE STRING
    "Folder of the programs' architecture-independent companion files, relative to the prefix")
# The programs find their data folder from their own: both must be relative to one prefix.
foreach(folder IN ITEMS ZENTROVA_INSTALL_PROGRAM_DIR ZENTROVA_INSTALL_DATA_DIR)
  if(IS_ABSOLUTE "${${folder}}" OR "${${folder}}" STREQUAL "")
    message(FATAL_ERROR "${folder} must be a folder relative to the prefix, not \"${${folder}}\"")
  endif()
endforeach()
set(ZENTROVA_INSTALL_SAVER_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver" CACHE STRING
    "XScreenSaver's folder of display programs, relative to the prefix")
set(ZENTROVA_INSTALL_SAVER_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config" CACHE STRING
    "XScreenSaver's folder of display program descriptions, relative to the prefix")
# The date of this release, for the AppStream data and the manual pages; debian/changelog names the same
# version (tests/install checks both).
set(ZENTROVA_RELEASE_DATE "2026-12-14")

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

# The manual pages, written in scdoc's format (resources/package/man/<name>.<section>.scd) and made into
# roff at build time. A build from the Debian package dates them from its change log (SOURCE_DATE_EPOCH),
# any other build from the release date, so that rebuilds give the same pages.
find_program(ZENTROVA_SCDOC scdoc REQUIRED)
set(ZENTROVA_MAN_SOURCE_DIR "${PROJECT_SOURCE_DIR}/resources/package/man")
set(ZENTROVA_MAN_DIR "${CMAKE_BINARY_DIR}/man")
set(ZENTROVA_MAN_PAGES zentrova.1 zentrova-calc.1 zentrova-kalvimo.6)
set(zentrova_man_outputs)
foreach(page IN LISTS ZENTROVA_MAN_PAGES)
  add_custom_command(
    OUTPUT "${ZENTROVA_MAN_DIR}/${page}"
    COMMAND "${CMAKE_COMMAND}" -DSCDOC=${ZENTROVA_SCDOC} -DINPUT=${ZENTROVA_MAN_SOURCE_DIR}/${page}.scd
            -DOUTPUT=${ZENTROVA_MAN_DIR}/${page} -DDATE=${ZENTROVA_RELEASE_DATE}
            -P "${PROJECT_SOURCE_DIR}/cmake/scdoc.cmake"
    DEPENDS "${ZENTROVA_MAN_SOURCE_DIR}/${page}.scd" "${PROJECT_SOURCE_DIR}/cmake/scdoc.cmake"
    COMMENT "Making the manual page ${page}"
    VERBATIM)
  string(REGEX MATCH "[0-9]$" section "${page}")
  install(FILES "${ZENTROVA_MAN_DIR}/${page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
  list(APPEND zentrova_man_outputs "${ZENTROVA_MAN_DIR}/${page}")
endforeach()
add_custom_target(zentrova_man_pages ALL DEPENDS ${zentrova_man_outputs})

# zentrova-calc's bash completion, where Debian's bash-completion loads it on demand.
set(ZENTROVA_BASH_COMPLETION "${PROJECT_SOURCE_DIR}/resources/package/zentrova-calc.bash")
install(FILES "${ZENTROVA_BASH_COMPLETION}" DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
        RENAME zentrova-calc)
