# Installation and packaging, included last so that every program target is known.
# The programs are installed only when they are part of this build: the window is
# left out with PARKANLEITUNG_GUI=OFF, and the desktop entry, metainfo and icons go
# with it, since a menu entry without its program would be broken.
include(GNUInstallDirs)

if(TARGET Parkanleitung)
  install(TARGETS Parkanleitung RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET parkcalc)
  install(TARGETS parkcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

add_subdirectory(data)

include(cmake/Package.cmake)
