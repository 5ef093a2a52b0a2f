# Run by CPack on the staged files of the Debian package, before it is built: every installed
# program stripped of its symbols and its .comment section, every manual page compressed, and
# the package's own documents added (the copyright file, the changelog, the lintian override).
# gzip -9n leaves out the file's name and time, so the same files give the same package.

set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT IS_DIRECTORY "${stage}/usr")
  message(FATAL_ERROR "no staged package under ${stage}")
endif()

function(run_or_fail)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (status ${status}):\n${errors}")
  endif()
endfunction()

# The ELF files among everything staged, whatever their folder.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    run_or_fail("${CPACK_HELIOTAB_STRIP}" --remove-section=.comment --remove-section=.note
                "${file}")
  endif()
endforeach()

file(GLOB_RECURSE manual_pages LIST_DIRECTORIES false "${stage}/usr/share/man/*")
foreach(page IN LISTS manual_pages)
  if(NOT page MATCHES "\\.gz$" AND NOT IS_SYMLINK "${page}")
    run_or_fail("${CPACK_HELIOTAB_GZIP}" -9n "${page}")
  endif()
endforeach()

set(doc "${stage}/usr/share/doc/${CPACK_PACKAGE_NAME}")
set(overrides "${stage}/usr/share/lintian/overrides")
file(MAKE_DIRECTORY "${doc}" "${overrides}")
set(plain_file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY_FILE "${CPACK_HELIOTAB_PACKAGING_DIR}/copyright" "${doc}/copyright")
file(COPY_FILE "${CPACK_HELIOTAB_PACKAGING_DIR}/changelog" "${doc}/changelog")
run_or_fail("${CPACK_HELIOTAB_GZIP}" -9nf "${doc}/changelog")
file(COPY_FILE "${CPACK_HELIOTAB_PACKAGING_DIR}/lintian-overrides"
     "${overrides}/${CPACK_PACKAGE_NAME}")
file(CHMOD "${doc}/copyright" "${doc}/changelog.gz" "${overrides}/${CPACK_PACKAGE_NAME}"
     PERMISSIONS ${plain_file_permissions})
