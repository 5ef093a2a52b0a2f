# Installs the build into a fresh prefix and runs the installed program, as CTest's script:
#   cmake -DBUILD_DIR=<build tree> -DCONFIG=<build type> -DWORK_DIR=<scratch folder>
#         -DVERSION=<project version> -P check_install.cmake

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(config_args)
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                        ${config_args}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (status ${status}):\n${log}")
endif()

set(program "${prefix}/bin/heliotab")
foreach(file "${program}" "${prefix}/share/man/man1/heliotab.1" "${prefix}/bin/heliotab-table"
             "${prefix}/share/heliotab/places.dat"
             "${prefix}/share/man/man1/heliotab-table.1")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}\n${log}")
  endif()
endforeach()

# Runs the installed program; sets run_status and run_output in the caller.
function(run_installed input)
  file(WRITE "${WORK_DIR}/input.txt" "${input}")
  execute_process(COMMAND "${program}" ${ARGN}
                  INPUT_FILE "${WORK_DIR}/input.txt"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors
                  TIMEOUT 60)
  set(run_status "${status}" PARENT_SCOPE)
  set(run_output "${output}" PARENT_SCOPE)
  if(NOT errors STREQUAL "")
    message(FATAL_ERROR "heliotab ${ARGN} wrote to standard error:\n${errors}")
  endif()
endfunction()

run_installed("" --version)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT run_status EQUAL 0
   OR NOT run_output MATCHES "^heliotab ${version_pattern}\nCopyright \\(C\\) [0-9]+ The HELIOTAB authors\nLicense MIT")
  message(FATAL_ERROR
          "heliotab --version: status ${run_status}, expected 0; wrote:\n${run_output}\n"
          "expected: heliotab ${VERSION}, its copyright and its licence")
endif()

run_installed("" --help)
if(NOT run_status EQUAL 0 OR NOT run_output MATCHES "^Usage: heliotab ")
  message(FATAL_ERROR "heliotab --help: status ${run_status}, expected 0; wrote:\n${run_output}")
endif()

# Standard output is a pipe here, so the run writes its screens as plain text; the answer n
# ends it after the first page, whatever the clock says.
run_installed("n\n" /d21 /m6 /y87 /n40.0000 /w75.0000)
set(farewell "\n Thanks for Using me,,,I hope you found your Information.\n")
string(FIND "${run_output}" "${farewell}" at)
if(NOT run_status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR
          "a piped run: status ${run_status}, expected 0 and the farewell; wrote:\n${run_output}")
endif()

# The installed table command finds its places in the prefix's share/heliotab, whatever the
# prefix: the program is not started from the build tree, where a copy lies beside it.
set(program "${prefix}/bin/heliotab-table")
run_installed("" --places "Reykjavik")
if(NOT run_status EQUAL 0 OR NOT run_output MATCHES "\tIS\t64[.]1355\t-21[.]8954\tAtlantic/Reykjavik\t")
  message(FATAL_ERROR
          "heliotab-table --places Reykjavik: status ${run_status}, expected 0; wrote:\n${run_output}")
endif()
