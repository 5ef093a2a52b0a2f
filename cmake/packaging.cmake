# Installation (the program and its manual page), the Debian package, and the tests that check
# both the installed program and the manual page.
include(GNUInstallDirs)

install(TARGETS heliotab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/heliotab.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sunrise, sunset and a paged sun-tracking table on a text screen")
# Lines of at most 72 characters: dpkg indents each one by a blank.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "For one date and place, heliotab tells when the sun rises and sets and\n"
  "follows the sun across the sky in paged tables on an 80x25 text screen:\n"
  "Greenwich, local and solar time, the sun's elevation and its azimuth, a\n"
  "quarter of an hour apart.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The HELIOTAB authors <heliotab@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")

# What the package holds beyond the installed files (cmake/package_contents.cmake): the
# programs stripped, the manual pages compressed, the copyright file, the changelog and the
# lintian override from packaging/.
find_program(HELIOTAB_GZIP gzip)
set(CPACK_HELIOTAB_GZIP "${HELIOTAB_GZIP}")
set(CPACK_HELIOTAB_STRIP "${CMAKE_STRIP}")
set(CPACK_HELIOTAB_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package_contents.cmake")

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
  # The checks of heliotab-table's page are named Manual.Table.*.
  foreach(page IN ITEMS heliotab heliotab-table)
    set(prefix Manual)
    if(page STREQUAL "heliotab-table")
      set(prefix Manual.Table)
    endif()
    set(manual_check -DMANUAL=${PROJECT_SOURCE_DIR}/man/${page}.1 -DVERSION=${PROJECT_VERSION}
                     -P ${PROJECT_SOURCE_DIR}/cmake/check_manual.cmake)
    add_test(NAME ${prefix}.NamesProjectVersion
             COMMAND ${CMAKE_COMMAND} -DCHECK=version ${manual_check})
    add_test(NAME ${prefix}.FormatsWithoutWarnings
             COMMAND ${CMAKE_COMMAND} -DCHECK=format ${manual_check})
    add_test(NAME ${prefix}.PassesMandocLint
             COMMAND ${CMAKE_COMMAND} -DCHECK=lint ${manual_check})
    set_tests_properties(${prefix}.FormatsWithoutWarnings ${prefix}.PassesMandocLint
                         PROPERTIES SKIP_REGULAR_EXPRESSION
                                    "groff is not installed|mandoc is not installed")
  endforeach()
endif()

if(HELIOTAB_BUILD_TESTS)
  # The package is built once into its own folder (not the one the README names) and unpacked
  # there; the other checks read it.
  set(package_check -DBUILD_DIR=${PROJECT_BINARY_DIR} -DWORK_DIR=${PROJECT_BINARY_DIR}/package-check
                    -DPROGRAM=$<TARGET_FILE:heliotab> -DREADELF=${CMAKE_READELF}
                    -DHARDENED=${HELIOTAB_HARDENED}
                    -P ${PROJECT_SOURCE_DIR}/cmake/check_package.cmake)
  add_test(NAME Package.Builds COMMAND ${CMAKE_COMMAND} -DCHECK=build ${package_check})
  set_tests_properties(Package.Builds PROPERTIES FIXTURES_SETUP heliotab_package)
  foreach(check_and_name lintian:PassesLintian contents:HoldsCopyrightAndHardenedPrograms
                         screens:WritesTheBuildsScreens)
    string(REPLACE ":" ";" check_and_name ${check_and_name})
    list(GET check_and_name 0 check)
    list(GET check_and_name 1 name)
    set(name Package.${name})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DCHECK=${check} ${package_check})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED heliotab_package
                         SKIP_REGULAR_EXPRESSION "is not installed|nothing to check")
  endforeach()
endif()
