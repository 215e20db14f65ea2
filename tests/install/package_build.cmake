# Builds the Debian package as a maintainer does, `dpkg-buildpackage -us -uc -b` in a clean copy of the
# source tree (the files git lists, without any build folder), and checks it with lintian: an error or a
# warning fails, and so does any hardening tag, which would mean that dpkg-buildflags missed a program.
#   cmake -DSOURCE_DIR=.. -DWORK_DIR=.. -DGIT=.. -DLINTIAN=.. [-DCCACHE=..] -P package_build.cmake
# The copy keeps the same path between runs, so that ccache (when given) finds its objects again.
file(REMOVE_RECURSE "${WORK_DIR}")
set(tree "${WORK_DIR}/zentrova")
file(MAKE_DIRECTORY "${tree}")
execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" ls-files --cached --others --exclude-standard
  RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git cannot list the source tree ${SOURCE_DIR}: ${error}")
endif()
string(REPLACE "\n" ";" files "${listed}")
foreach(file IN LISTS files)
  if(file STREQUAL "" OR NOT EXISTS "${SOURCE_DIR}/${file}")
    continue()  # removed from the working tree but not yet from git's index
  endif()
  get_filename_component(folder "${tree}/${file}" DIRECTORY)
  file(COPY "${SOURCE_DIR}/${file}" DESTINATION "${folder}")
endforeach()

set(launcher)
if(CCACHE)
  set(launcher "CMAKE_CXX_COMPILER_LAUNCHER=${CCACHE}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env ${launcher} dpkg-buildpackage -us -uc -b -j2
  WORKING_DIRECTORY "${tree}"
  RESULT_VARIABLE status OUTPUT_FILE "${WORK_DIR}/build.log" ERROR_FILE "${WORK_DIR}/build.log")
if(NOT status EQUAL 0)
  file(READ "${WORK_DIR}/build.log" log)
  string(LENGTH "${log}" length)
  if(length GREATER 20000)
    math(EXPR start "${length} - 20000")
    string(SUBSTRING "${log}" ${start} -1 log)
  endif()
  message(FATAL_ERROR "dpkg-buildpackage failed (whole log: ${WORK_DIR}/build.log):\n${log}")
endif()
file(GLOB packages "${WORK_DIR}/zentrova_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one zentrova_*.deb in ${WORK_DIR}, found: ${packages}")
endif()
execute_process(
  COMMAND "${LINTIAN}" --fail-on error,warning --pedantic --display-info "${packages}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings in ${packages}")
endif()
if(output MATCHES "hardening-no-[a-z-]+")
  message(FATAL_ERROR "a program was built without dpkg-buildflags' hardening: ${CMAKE_MATCH_0}")
endif()
