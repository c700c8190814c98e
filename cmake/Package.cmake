# Debian package of the installed tree: `./dev package`, or cpack in build/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parkanleitung)
set(CPACK_PACKAGE_VENDOR "Parkanleitung")
set(CPACK_PACKAGE_CONTACT "${PARKANLEITUNG_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for reversing into a parallel parking space")
# Debian shows the description as written: lines of at most 79 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "From five dimensions of a car in millimetres (length, width, wheelbase,
turning radius, safety distance) Parkanleitung works out, in German, how
long a parking space must at least be, where to stop beside the car parked
on the right, by how many degrees to turn while reversing at full lock, and
that the driver must then counter-steer. The figures are the same, bit for
bit, on every machine.
.
The package holds the window program Parkanleitung and the command-line
companion parkcalc, which reads one car from its arguments or many from
standard input and answers in JSON.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY parkanleitung)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps. What the window loads
# at run time is invisible to it: Qt finds its X11 platform plugin only when the
# window starts, and without qt6-qpa-plugins (only recommended by libqt6gui6) no
# window opens at all; the layout's font is substituted by Liberation Sans, whose
# widths the captions are measured for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On a Wayland desktop without XWayland the window needs Qt's Wayland plugin; with
# XWayland it opens on X11 (where it keeps its place) and does without.
if(TARGET Parkanleitung)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()

# What Debian requires of every package: the machine-readable copyright file and,
# for a package that is its own upstream, the changelog.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${docdir})
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
parkanleitung_install_gzipped(${PROJECT_BINARY_DIR}/changelog ${docdir})

# The same package from the same sources: CPack stamps every file and the archives
# with SOURCE_DATE_EPOCH, which a distribution's build sets when it configures or
# packages; otherwise it is the date of the last commit when cpack runs (see
# CPackOptions.cmake.in). Owners are root and permissions fixed already.
set(PARKANLEITUNG_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake.in ${PROJECT_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackOptions.cmake)

include(CPack)
