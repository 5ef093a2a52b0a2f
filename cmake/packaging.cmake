# Installation (the program and its manual page), the Debian package, and the tests that check
# both the installed program and the manual page.
include(GNUInstallDirs)

install(TARGETS heliotab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/heliotab.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sunrise, sunset and a paged sun-tracking table on a text screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "For one date and place, heliotab tells when the sun rises and sets and follows\n"
  "the sun across the sky in paged tables on an 80x25 text screen: Greenwich, local\n"
  "and solar time, the sun's elevation and its azimuth, a quarter of an hour apart.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "HELIOTAB developers")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")

# dpkg-shlibdeps (from dpkg-dev) reads the libraries the program links and names the packages
# with the versions it needs; without it, the three run-time libraries of a g++ build are named
# by hand.
find_program(HELIOTAB_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HELIOTAB_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")
endif()

include(CPack)

if(HELIOTAB_BUILD_TESTS)
  add_test(NAME Install.InstalledProgramRuns
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DCONFIG=$<CONFIG>
                   -DWORK_DIR=${PROJECT_BINARY_DIR}/install-check -DVERSION=${PROJECT_VERSION}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)

  # Definitions go before -P: whatever follows the script is handed to it as plain arguments.
  set(manual_check -DMANUAL=${PROJECT_SOURCE_DIR}/man/heliotab.1 -DVERSION=${PROJECT_VERSION}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_manual.cmake)
  add_test(NAME Manual.NamesProjectVersion
           COMMAND ${CMAKE_COMMAND} -DCHECK=version ${manual_check})
  add_test(NAME Manual.FormatsWithoutWarnings
           COMMAND ${CMAKE_COMMAND} -DCHECK=format ${manual_check})
  set_tests_properties(Manual.FormatsWithoutWarnings
                       PROPERTIES SKIP_REGULAR_EXPRESSION "groff is not installed")
endif()
