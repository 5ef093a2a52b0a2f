# The wineserver that serves every Windows test of a CTest run, in the build's own prefix.
#   cmake -DACTION=start|stop -DPREFIX=<dir> -DWINE=<wine> -DWINESERVER=<wineserver> -P wine_session.cmake
# start: creates the prefix where it is missing, starts a server that stays after its last
# client (wineserver -p) and wine's services with it. A server that is already there without -p (left by a program run just
# before, such as the listing of the unit tests) is waited out first, since a second -p is
# refused while it runs. stop: ends the server (wineserver -k).
set(ENV{WINEPREFIX} ${PREFIX})
set(ENV{WINEDEBUG} -all)

if(ACTION STREQUAL "stop")
  execute_process(COMMAND ${WINESERVER} -k RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  message(STATUS "wineserver -k: ${status}")
  return()
endif()

# The server and the services wine starts stay after this script: their standard streams go to
# a file, not to the pipes that CTest reads to the end.
file(MAKE_DIRECTORY ${PREFIX})
set(log ${PREFIX}/session.log)
set(quiet OUTPUT_FILE ${log} ERROR_FILE ${log})
execute_process(COMMAND ${WINESERVER} -p RESULT_VARIABLE status ${quiet})
if(NOT status EQUAL 0)
  execute_process(COMMAND ${WINESERVER} -w ${quiet})
  execute_process(COMMAND ${WINESERVER} -p RESULT_VARIABLE status ${quiet})
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineserver -p failed (${status}) for the prefix ${PREFIX}")
endif()
# A new prefix is filled in once here, so that no test's standard error gets wine's notes on it.
# wineboot returns before the server has saved the registry, so a file of ours marks the prefix
# as ready.
set(ready ${PREFIX}/heliotab-prefix-ready)
if(NOT EXISTS ${ready})
  execute_process(COMMAND ${WINE} wineboot -i RESULT_VARIABLE status ${quiet})
  if(NOT status EQUAL 0)
    file(READ ${log} notes)
    message(FATAL_ERROR "wineboot -i failed (${status}): ${notes}")
  endif()
  file(TOUCH ${ready})
endif()
# The first program of a new server starts wine's services, which stay as long as the server
# and keep the standard streams they were given: they are started here, on the log, so that
# they hold no test's output open.
execute_process(COMMAND ${WINE} cmd /c exit RESULT_VARIABLE status ${quiet})
if(NOT status EQUAL 0)
  file(READ ${log} notes)
  message(FATAL_ERROR "wine cannot start a program (${status}): ${notes}")
endif()
message(STATUS "wineserver running for ${PREFIX}")
