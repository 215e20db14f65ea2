# The About box and the screen saver's installation (included from app/CMakeLists.txt).
set(_about_sources ${CMAKE_CURRENT_LIST_DIR}/about_box.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_saver_install.cpp)
target_sources(zentrova_app PRIVATE ${_about_sources})
set_source_files_properties(${_about_sources} PROPERTIES
  COMPILE_OPTIONS "-Wall;-Wextra;-Wpedantic;-Wshadow;-Wconversion")
target_link_libraries(zentrova_app
  PUBLIC zentrova_platform_file_version zentrova_platform_saver_install
  PRIVATE zentrova_product_info)

# The picture, drawn by resources/about/make_about_art.cpp and committed as a PNG file.
qt_add_resources(zentrova_app "zentrova_about_art"
  PREFIX "/about"
  BASE ${PROJECT_SOURCE_DIR}/resources/about
  FILES ${PROJECT_SOURCE_DIR}/resources/about/about.png)

# Redraws it: zentrova_make_about_art <folder>. Not part of the normal build.
add_executable(zentrova_make_about_art EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/resources/about/make_about_art.cpp)
target_link_libraries(zentrova_make_about_art PRIVATE Qt6::Gui)

# Shows the About box or runs the screen saver's installation alone, for a look under Xvfb. Not part of the
# normal build: zentrova_about_demo about en|ru, or zentrova_about_demo install <root> (see the source).
add_executable(zentrova_about_demo EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/about_demo.cpp)
target_link_libraries(zentrova_about_demo PRIVATE zentrova_app zentrova_platform_fonts zentrova_version_note)
set_target_properties(zentrova_about_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/demo)
target_compile_definitions(zentrova_about_demo PRIVATE ZENTROVA_DEMO_BIN_DIR="${ZENTROVA_BIN_DIR}")
set_target_properties(zentrova_make_about_art PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/build-tools)
target_compile_options(zentrova_about_demo PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
target_compile_options(zentrova_make_about_art PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
