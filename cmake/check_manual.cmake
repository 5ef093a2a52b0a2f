# Checks of the manual page, run by CTest in script mode:
#   cmake -DMANUAL=<page> -DVERSION=<project version> -DCHECK=version|format|lint
#         -P check_manual.cmake
# "version": the title line names the project's version.
# "format": groff formats the page without a single warning.
# "lint": mandoc finds nothing to say about it, style notes (such as lines longer than 80
#   characters) included.
# Without groff or mandoc the check says so and the test counts as skipped.

if(CHECK STREQUAL "version")
  file(STRINGS "${MANUAL}" title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"heliotab ${VERSION}\"")
    message(FATAL_ERROR "the title line of ${MANUAL} does not name heliotab ${VERSION}: ${title}")
  endif()
elseif(CHECK STREQUAL "format")
  find_program(GROFF groff)
  if(NOT GROFF)
    message("groff is not installed: the manual page is not checked")
    return()
  endif()
  execute_process(COMMAND "${GROFF}" -ww -z -man -Tutf8 "${MANUAL}"
                  RESULT_VARIABLE status ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff found faults in ${MANUAL} (status ${status}):\n${warnings}")
  endif()
elseif(CHECK STREQUAL "lint")
  find_program(MANDOC mandoc)
  if(NOT MANDOC)
    message("mandoc is not installed: the manual page is not checked")
    return()
  endif()
  execute_process(COMMAND "${MANDOC}" -T lint -W style "${MANUAL}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE notes ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT notes STREQUAL "" OR NOT errors STREQUAL "")
    message(FATAL_ERROR "mandoc found faults in ${MANUAL} (status ${status}):\n${notes}${errors}")
  endif()
else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
