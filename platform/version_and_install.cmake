# The program files' version and the screen saver's installation (included from platform/CMakeLists.txt).

# The version of every program file: project version, four parts (a missing part is 0).
foreach(part MAJOR MINOR PATCH TWEAK)
  set(ZENTROVA_VERSION_${part} "${PROJECT_VERSION_${part}}")
  if(ZENTROVA_VERSION_${part} STREQUAL "")
    set(ZENTROVA_VERSION_${part} 0)
  endif()
endforeach()
set(ZENTROVA_VERSION_FOUR
    "${ZENTROVA_VERSION_MAJOR}.${ZENTROVA_VERSION_MINOR}.${ZENTROVA_VERSION_PATCH}.${ZENTROVA_VERSION_TWEAK}")

# Linked directly into each program (`target_link_libraries(<program> PRIVATE zentrova_version_note)`):
# an ELF note on Linux, the version resource on Windows.
if(WIN32)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${CMAKE_BINARY_DIR}/generated/version.rc @ONLY)
  add_library(zentrova_version_note OBJECT ${CMAKE_BINARY_DIR}/generated/version.rc)
else()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/version_note.cpp.in ${CMAKE_BINARY_DIR}/generated/version_note.cpp
                 @ONLY)
  add_library(zentrova_version_note OBJECT ${CMAKE_BINARY_DIR}/generated/version_note.cpp)
endif()

set(_zentrova_strict_warnings -Wall -Wextra -Wpedantic -Wshadow -Wconversion)

add_library(zentrova_platform_file_version STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_version.cpp
  $<IF:$<PLATFORM_ID:Windows>,${CMAKE_CURRENT_LIST_DIR}/file_version_win.cpp,${CMAKE_CURRENT_LIST_DIR}/file_version_elf.cpp>)
target_include_directories(zentrova_platform_file_version PUBLIC ${PROJECT_SOURCE_DIR})
if(WIN32)
  target_link_libraries(zentrova_platform_file_version PRIVATE version)
else()
  target_compile_options(zentrova_platform_file_version PRIVATE ${_zentrova_strict_warnings})
endif()

if(WIN32)
  add_library(zentrova_platform_saver_install STATIC ${CMAKE_CURRENT_LIST_DIR}/saver_install_win.cpp)
  target_link_libraries(zentrova_platform_saver_install PRIVATE shell32)
else()
  add_library(zentrova_platform_saver_install STATIC
    ${CMAKE_CURRENT_LIST_DIR}/saver_install_linux.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xscreensaver_settings.cpp)
  target_link_libraries(zentrova_platform_saver_install PRIVATE Qt6::Core)
  target_compile_options(zentrova_platform_saver_install PRIVATE ${_zentrova_strict_warnings})
endif()
target_include_directories(zentrova_platform_saver_install PUBLIC ${PROJECT_SOURCE_DIR})

# For the tests, which check the programs' files against it.
set_property(GLOBAL PROPERTY ZENTROVA_VERSION_FOUR "${ZENTROVA_VERSION_FOUR}")
