# Debian package of the installed tree: `./dev package`, or cpack in build/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME parkanleitung)
set(CPACK_PACKAGE_VENDOR "Parkanleitung")
set(CPACK_PACKAGE_CONTACT "Parkanleitung <parkanleitung@localhost>")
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
if(TARGET Parkanleitung)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
endif()

include(CPack)
