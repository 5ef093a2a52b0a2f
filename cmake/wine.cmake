# Running the Windows build here: CTest starts each Windows program through wine, in a wine
# prefix of the build folder's own (so that no run touches the user's ~/.wine), with wine's
# diagnostics off (they go to standard error, which some tests read). The tests that need wine
# depend on the fixture `wine`, which creates the prefix once and keeps one wineserver for the
# whole run, so that the programs do not each start and stop a server; it is stopped at the end.
if(NOT (WIN32 AND CMAKE_CROSSCOMPILING))
  return()
endif()

find_program(HELIOTAB_WINE wine)
find_program(HELIOTAB_WINESERVER wineserver)
set(HELIOTAB_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND HELIOTAB_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEPREFIX=${HELIOTAB_WINE_PREFIX} WINEDEBUG=-all
                                    ${HELIOTAB_WINE})
endif()
if(NOT HELIOTAB_WINE OR NOT HELIOTAB_WINESERVER)
  message(STATUS "wine not found (Debian packages wine, wine64): the Windows tests are not run")
endif()

# Adds the fixture's set-up and clean-up tests; call it where the tests are defined.
function(heliotab_add_wine_fixture)
  if(NOT HELIOTAB_WINE OR NOT HELIOTAB_WINESERVER)
    return()
  endif()
  set(session -DPREFIX=${HELIOTAB_WINE_PREFIX} -DWINE=${HELIOTAB_WINE}
              -DWINESERVER=${HELIOTAB_WINESERVER} -P ${PROJECT_SOURCE_DIR}/cmake/wine_session.cmake)
  add_test(NAME Wine.StartServer COMMAND ${CMAKE_COMMAND} -DACTION=start ${session})
  add_test(NAME Wine.StopServer COMMAND ${CMAKE_COMMAND} -DACTION=stop ${session})
  set_tests_properties(Wine.StartServer PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
  set_tests_properties(Wine.StopServer PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
endfunction()
