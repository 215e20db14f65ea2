# The advice list and the lucky-points list: row model, fill logic, painted panels and their pictures.
# Included once by whichever CMakeLists.txt first needs the target; paths are absolute for that reason.
if(TARGET zentrova_lists)
  return()
endif()

set(_lists_dir ${PROJECT_SOURCE_DIR}/app/view)
add_library(zentrova_lists STATIC
  ${_lists_dir}/list_rows.cpp
  ${_lists_dir}/list_geometry.cpp
  ${_lists_dir}/list_grid.cpp
  ${_lists_dir}/list_texts.cpp
  ${_lists_dir}/list_refill.cpp
  ${_lists_dir}/hint_panel.cpp
  ${_lists_dir}/point_panel.cpp
  ${_lists_dir}/mood_icons.cpp
  ${PROJECT_SOURCE_DIR}/resources/lists/lists.qrc)
set_target_properties(zentrova_lists PROPERTIES AUTOMOC ON AUTORCC ON)
target_include_directories(zentrova_lists PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zentrova_lists PUBLIC Qt6::Widgets zentrova_paint zentrova_model zentrova_data)

# Redraws the pictures of resources/lists/ (run by hand: make_list_art <folder>); not part of the build.
add_executable(make_list_art EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/resources/lists/make_list_art.cpp)
target_link_libraries(make_list_art PRIVATE Qt6::Gui)
