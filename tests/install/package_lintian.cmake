# Makes the Debian package with cpack into WORK_DIR and checks it with lintian: an error or a warning fails.
#   cmake -DCPACK=.. -DLINTIAN=.. -DBUILD_DIR=.. -DWORK_DIR=.. -P package_lintian.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages "${WORK_DIR}/zentrova_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one zentrova_*.deb in ${WORK_DIR}, found: ${packages}")
endif()
execute_process(
  COMMAND "${LINTIAN}" --fail-on error,warning --info "${packages}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings in ${packages}")
endif()
