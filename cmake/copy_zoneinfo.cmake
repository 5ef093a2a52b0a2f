# Copies the system's time-zone database (Debian's tzdata, SOURCE) into DESTINATION as plain
# files, each link followed, for a build that carries its own database (Windows). Left out: the
# right/ and posix/ copies, and the files that are no zone (localtime, posixrules, the tables).
# Run again it copies only what changed.
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file IN LISTS files)
  if(file MATCHES "^(right|posix)/" OR file MATCHES "^(localtime|posixrules|Factory)$"
     OR file MATCHES "\\.(tab|list|zi)$" OR file STREQUAL "leapseconds")
    continue()
  endif()
  get_filename_component(real "${SOURCE}/${file}" REALPATH)
  if(IS_DIRECTORY "${real}")
    continue()
  endif()
  get_filename_component(folder "${DESTINATION}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${real}" "${DESTINATION}/${file}" ONLY_IF_DIFFERENT)
endforeach()
