# Makes one manual page: scdoc reads INPUT and writes OUTPUT.
#   cmake -DSCDOC=.. -DINPUT=..scd -DOUTPUT=.. -DDATE=YYYY-MM-DD -P scdoc.cmake
# scdoc dates the page from SOURCE_DATE_EPOCH (set by dpkg-buildpackage from debian/changelog); without it,
# from DATE (noon UTC) instead of the day of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" valid "${DATE}")
  if(NOT valid)
    message(FATAL_ERROR "DATE must be YYYY-MM-DD, not \"${DATE}\"")
  endif()
  execute_process(COMMAND date -u -d "${DATE} 12:00" +%s OUTPUT_VARIABLE epoch RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read the date ${DATE}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${INPUT}" OUTPUT_FILE "${OUTPUT}.part" ERROR_VARIABLE error
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "scdoc could not read ${INPUT}: ${error}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
