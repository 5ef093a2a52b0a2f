# The Windows zip (cpack -G ZIP in the build folder): heliotab-<version>-win64.zip holds one
# folder of that name with both programs, the licence, a README.txt for Windows users and the
# gazetteer places.dat. The
# programs are linked statically and stripped, so the zip needs nothing beside it. A test builds
# the zip into a folder of its own, checks what it holds and runs the packed programs.
install(TARGETS heliotab heliotab-table RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
# The gazetteer of --place, beside the programs, where heliotab-table.exe looks for it.
install(FILES ${PROJECT_SOURCE_DIR}/data/places.dat DESTINATION .)
# The zone boundaries and the time-zone database beside the programs, where heliotab-table
# looks for them.
install(FILES ${PROJECT_SOURCE_DIR}/data/zones/zone_grid.bin DESTINATION .)
install(DIRECTORY $<TARGET_FILE_DIR:heliotab-table>/zoneinfo DESTINATION .)

set(CPACK_GENERATOR "ZIP")
set(CPACK_PACKAGE_FILE_NAME "heliotab-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(HELIOTAB_BUILD_TESTS AND HELIOTAB_WINE)
  add_test(NAME Package.WindowsZipHoldsBothProgramsAndRuns
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                   -DWORK_DIR=${PROJECT_BINARY_DIR}/zip-check -DVERSION=${PROJECT_VERSION}
                   -DOBJDUMP=${CMAKE_OBJDUMP} -DWINE_PREFIX=${HELIOTAB_WINE_PREFIX}
                   -DWINE=${HELIOTAB_WINE}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_windows_zip.cmake)
  set_tests_properties(Package.WindowsZipHoldsBothProgramsAndRuns PROPERTIES
                       FIXTURES_REQUIRED wine TIMEOUT 300)
endif()
