# Builds the Windows zip into WORK_DIR, and checks it: exactly the expected files in one folder,
# programs that need no DLL but Windows' own, and packed programs that run under wine.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DOBJDUMP=... -DWINE_PREFIX=... -DWINE=...
#         -P check_windows_zip.cmake
cmake_policy(VERSION 3.25)
set(name heliotab-${VERSION}-win64)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND cpack -G ZIP -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(zip ${WORK_DIR}/${name}.zip)
if(NOT status EQUAL 0 OR NOT EXISTS ${zip})
  message(FATAL_ERROR "cpack -G ZIP failed (${status}): ${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing
                RESULT_VARIABLE status)
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "(^$|/$)")
list(SORT entries)
# The programs and their documents, the zone boundaries, and the time-zone database's files.
set(zones ${entries})
list(FILTER zones INCLUDE REGEX "^${name}/zoneinfo/")
list(FILTER entries EXCLUDE REGEX "^${name}/zoneinfo/")
set(expected ${name}/LICENSE.txt ${name}/README.txt ${name}/heliotab-table.exe
             ${name}/heliotab.exe ${name}/places.dat ${name}/zone_grid.bin)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "the zip holds ${entries}, expected ${expected}")
endif()
foreach(zone Europe/London America/New_York Australia/Lord_Howe Asia/Kathmandu Etc/UTC)
  if(NOT "${name}/zoneinfo/${zone}" IN_LIST zones)
    message(FATAL_ERROR "the zip's zoneinfo holds no ${zone}")
  endif()
endforeach()
list(LENGTH zones count)
if(count LESS 400)
  message(FATAL_ERROR "the zip's zoneinfo holds only ${count} files")
endif()

set(unpacked ${WORK_DIR}/unpacked)
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${unpacked})
foreach(program heliotab heliotab-table)
  set(exe ${unpacked}/${name}/${program}.exe)
  execute_process(COMMAND ${OBJDUMP} -p ${exe} OUTPUT_VARIABLE headers)
  string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${headers}")
  foreach(dll IN LISTS dlls)
    string(TOLOWER "${dll}" dll)
    if(NOT dll MATCHES "^dll name: (kernel32|msvcrt|user32|advapi32)\\.dll$")
      message(FATAL_ERROR "${program}.exe needs a DLL that Windows does not have: ${dll}")
    endif()
  endforeach()
  execute_process(COMMAND /usr/bin/env WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all ${WINE} ${exe}
                          --version
                  RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT version MATCHES "${VERSION}")
    message(FATAL_ERROR "the packed ${program}.exe --version: status ${status}, wrote '${version}${errors}'")
  endif()
  if(version MATCHES "\r")
    message(FATAL_ERROR "the packed ${program}.exe writes carriage returns: '${version}'")
  endif()
endforeach()
# The packed table command finds the gazetteer beside it.
execute_process(COMMAND /usr/bin/env WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all ${WINE}
                        ${unpacked}/${name}/heliotab-table.exe --places Reykjavik
                RESULT_VARIABLE status OUTPUT_VARIABLE places ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT places MATCHES "\tIS\t64[.]1355\t-21[.]8954\tAtlantic/Reykjavik\t")
  message(FATAL_ERROR "the packed heliotab-table.exe --places Reykjavik: status ${status}, wrote '${places}${errors}'")
endif()
# The packed table reads the packed database and boundaries: New York's clock in 1960.
execute_process(COMMAND /usr/bin/env WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all ${WINE}
                        ${unpacked}/${name}/heliotab-table.exe --lat 40.7128 --lon -74.006
                        --date 1960-07-04 --events
                RESULT_VARIABLE status OUTPUT_VARIABLE table ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT table MATCHES "zone America/New_York \\(from the zone boundaries\\) -04:00")
  message(FATAL_ERROR "the packed heliotab-table.exe: status ${status}, wrote '${table}${errors}'")
endif()
message(STATUS "${name}.zip holds ${entries} and ${count} zone files; both programs run")
