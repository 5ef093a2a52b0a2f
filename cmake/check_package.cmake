# Checks of the Debian package, run by CTest in script mode:
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -DCHECK=<check>
#         [-DPROGRAM=<built program>] [-DREADELF=<readelf>] [-DHARDENED=ON|OFF]
#         -P check_package.cmake
# "build": cpack builds the package into WORK_DIR and dpkg-deb unpacks it into WORK_DIR/root.
# "lintian": lintian, pedantic notes included (and informational ones for a hardened build),
#   finds nothing (overridden notes aside).
# "contents": the copyright file, the changelog, compressed manual pages, and programs that
#   are stripped and without a .comment section; when the build has the hardening flags
#   (HARDENED), also position independent, with a read-only relocation table bound at start.
# "screens": the packaged program writes the same screens, byte for byte, as PROGRAM, the one
#   in the build tree, on whole runs with standard output a pipe and the clock fixed.
# A check whose tool is missing says so and the test counts as skipped.

cmake_minimum_required(VERSION 3.25)

set(root "${WORK_DIR}/root")

if(CHECK STREQUAL "build")
  get_filename_component(cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
  find_program(DPKG_DEB dpkg-deb)
  if(NOT DPKG_DEB)
    message("dpkg-deb is not installed: no package is built")
    return()
  endif()
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  execute_process(COMMAND "${cmake_bin}/cpack" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake"
                          -B "${WORK_DIR}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  file(GLOB package "${WORK_DIR}/*.deb")
  if(NOT status EQUAL 0 OR NOT package)
    message(FATAL_ERROR "cpack -G DEB failed (status ${status}):\n${log}")
  endif()
  execute_process(COMMAND "${DPKG_DEB}" -x "${package}" "${root}"
                  RESULT_VARIABLE status ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x ${package} failed (status ${status}):\n${log}")
  endif()
  return()
endif()

file(GLOB package "${WORK_DIR}/*.deb")
if(NOT package OR NOT IS_DIRECTORY "${root}")
  message("no package was built (dpkg-deb is not installed): nothing to check")
  return()
endif()

if(CHECK STREQUAL "lintian")
  find_program(LINTIAN lintian)
  if(NOT LINTIAN)
    message("lintian is not installed: the package is not checked")
    return()
  endif()
  # Its informational tags too, but for a build without the hardening flags (a sanitizer
  # build), whose package lintian rightly notes as not hardened.
  set(shown --pedantic)
  if(HARDENED)
    list(APPEND shown --display-info)
  endif()
  execute_process(COMMAND "${LINTIAN}" ${shown} "${package}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE tags ERROR_VARIABLE errors)
  # lintian says on standard error that it runs as root; that is no finding.
  string(REGEX REPLACE "running with root privileges is not recommended!\n?" "" errors
                       "${errors}")
  if(NOT status EQUAL 0 OR NOT tags STREQUAL "" OR NOT errors STREQUAL "")
    message(FATAL_ERROR "lintian on ${package} (status ${status}):\n${tags}${errors}")
  endif()

elseif(CHECK STREQUAL "contents")
  foreach(file usr/share/doc/heliotab/copyright usr/share/doc/heliotab/changelog.gz
               usr/share/lintian/overrides/heliotab usr/share/man/man1/heliotab.1.gz
               usr/bin/heliotab usr/bin/heliotab-table usr/share/man/man1/heliotab-table.1.gz
               usr/share/heliotab/zone_grid.bin usr/share/heliotab/places.dat)
    if(NOT EXISTS "${root}/${file}")
      message(FATAL_ERROR "the package holds no ${file}")
    endif()
  endforeach()
  file(READ "${root}/usr/share/doc/heliotab/copyright" copyright)
  if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     OR NOT copyright MATCHES "\nCopyright: 2026 The HELIOTAB authors\n")
    message(FATAL_ERROR "the copyright file is not the machine-readable one:\n${copyright}")
  endif()
  file(GLOB_RECURSE pages RELATIVE "${root}" "${root}/usr/share/man/*")
  foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.gz$")
      message(FATAL_ERROR "a manual page is not compressed: ${page}")
    endif()
  endforeach()
  file(GLOB programs "${root}/usr/bin/*")
  if(NOT programs)
    message(FATAL_ERROR "the package holds no program under usr/bin")
  endif()
  foreach(program IN LISTS programs)
    execute_process(COMMAND "${READELF}" --wide --file-header --program-headers --sections
                            --dynamic "${program}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE elf ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "readelf ${program} (status ${status}):\n${errors}")
    endif()
    foreach(section .symtab .comment .debug_info)
      string(FIND "${elf}" " ${section} " at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "${program} keeps its ${section} section")
      endif()
    endforeach()
    if(HARDENED AND (NOT elf MATCHES "Type: +DYN" OR NOT elf MATCHES "GNU_RELRO"
                     OR NOT elf MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW"))
      message(FATAL_ERROR "${program} is not position independent with relro and now:\n${elf}")
    endif()
  endforeach()

elseif(CHECK STREQUAL "screens")
  # The clock library is preloaded into the program itself, without the faketime wrapper,
  # whose semaphores left behind by killed runs can refuse a later run with the same pid.
  file(GLOB LIBFAKETIME /usr/lib/*/faketime/libfaketime.so.1)
  if(NOT LIBFAKETIME)
    message("faketime is not installed: the screens are not compared")
    return()
  endif()
  list(GET LIBFAKETIME 0 LIBFAKETIME)
  set(packaged "${root}/usr/bin/heliotab")
  # Each run: the clock, the answers on standard input, then the command line.
  set(runs
    "1987-06-21 14:00:00|n\n|/d21 /m6 /y87 /n40.0000 /w75.0000"
    "1987-06-21 14:00:00|21 6 87\n40.0000\n75.0000\ny\ny\nn\n|"
    "1987-06-21 02:10:00|y\nn\n|/d21 /m6 /y87 /s33.5200 /e151.1200"
    "1993-12-02 09:00:00|xc21\n6\n87\n78.1300\n-15.3800\n|/?"
    "1987-06-21 14:00:00||/d21 /m6 /y87 /n40.0000 /w75.0000"
    "1987-06-21 14:00:00||--version")
  set(number 0)
  foreach(run IN LISTS runs)
    math(EXPR number "${number} + 1")
    string(REPLACE "|" ";" fields "${run}")
    list(GET fields 0 clock)
    list(GET fields 1 answers)
    list(GET fields 2 words)
    separate_arguments(words UNIX_COMMAND "${words}")
    file(WRITE "${WORK_DIR}/answers.txt" "${answers}")
    foreach(which build packaged)
      if(which STREQUAL "build")
        set(program "${PROGRAM}")
      else()
        set(program "${packaged}")
      endif()
      # In a sanitizer build, faketime's preloaded library comes before the AddressSanitizer's.
      execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC LC_ALL=C
                              ASAN_OPTIONS=verify_asan_link_order=0
                              "LD_PRELOAD=${LIBFAKETIME}" "FAKETIME=@${clock}"
                              FAKETIME_DONT_FAKE_MONOTONIC=1 "${program}" ${words}
                      INPUT_FILE "${WORK_DIR}/answers.txt"
                      OUTPUT_FILE "${WORK_DIR}/${which}-${number}.out"
                      ERROR_FILE "${WORK_DIR}/${which}-${number}.err"
                      RESULT_VARIABLE ${which}_status TIMEOUT 60)
    endforeach()
    foreach(stream out err)
      file(SHA256 "${WORK_DIR}/build-${number}.${stream}" build_hash)
      file(SHA256 "${WORK_DIR}/packaged-${number}.${stream}" packaged_hash)
      if(NOT build_hash STREQUAL packaged_hash)
        message(FATAL_ERROR "run ${number} (${run}): the packaged program's standard ${stream} "
                            "differs from the build's; compare ${WORK_DIR}/build-${number}.${stream}"
                            " and ${WORK_DIR}/packaged-${number}.${stream}")
      endif()
    endforeach()
    file(SIZE "${WORK_DIR}/build-${number}.out" size)
    if(NOT build_status STREQUAL packaged_status OR size EQUAL 0)
      message(FATAL_ERROR "run ${number} (${run}): status ${build_status} from the build, "
                          "${packaged_status} from the package, ${size} bytes written")
    endif()
  endforeach()

else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
