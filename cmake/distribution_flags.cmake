# The hardening flags a Debian package is built with, taken from dpkg-buildflags (package
# dpkg-dev) with every hardening feature on: fortified string and memory functions, the stack
# protector, format checks, a read-only relocation table bound at start, and a position
# independent executable. They apply to every target of an optimised build, so the program the
# tests run is the program that is packaged. Debug, sanitizer and fuzzing builds go without
# them (fortification needs optimisation, and the sanitizers bring their own checks), and so
# does a Windows build, whose linker knows none of the ELF flags.
option(HELIOTAB_DISTRIBUTION_FLAGS "Build with the hardening flags of dpkg-buildflags" ON)

find_program(HELIOTAB_DPKG_BUILDFLAGS dpkg-buildflags)
set(HELIOTAB_HARDENED OFF)
if(HELIOTAB_DISTRIBUTION_FLAGS AND HELIOTAB_DPKG_BUILDFLAGS AND NOT HELIOTAB_SANITIZE
   AND NOT HELIOTAB_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT WIN32)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${HELIOTAB_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(heliotab_${kind} ${flags})
  endforeach()
  add_compile_options(${heliotab_CPPFLAGS} ${heliotab_CXXFLAGS})
  add_link_options(${heliotab_LDFLAGS})
  set(HELIOTAB_HARDENED ON)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  list(JOIN heliotab_CPPFLAGS " " shown)
  list(JOIN heliotab_CXXFLAGS " " shown_cxx)
  list(JOIN heliotab_LDFLAGS " " shown_ld)
  message(STATUS "Build flags of dpkg-buildflags: ${shown} ${shown_cxx} ${shown_ld}")
endif()
