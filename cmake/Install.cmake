# Installation and packaging, included last so that every program target is known.
# The programs are installed only when they are part of this build: the window is
# left out with PARKANLEITUNG_GUI=OFF, and the desktop entry, metainfo and icons go
# with it, since a menu entry without its program would be broken.
include(GNUInstallDirs)

# Installs FILE into DESTINATION compressed, as Debian ships manual pages and
# changelogs; gzip -n leaves out the name and time stamp, so that the package is the
# same on every rebuild.
find_program(GZIP_PROGRAM gzip REQUIRED)
# Files of the same name for different places (a manual page and its translation)
# are kept apart by their destination.
function(parkanleitung_install_gzipped file destination)
  get_filename_component(name ${file} NAME)
  string(MAKE_C_IDENTIFIER "${destination}/${name}" key)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${key}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND ${GZIP_PROGRAM} -9nf ${copy}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(${key}.gz ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

if(TARGET Parkanleitung)
  install(TARGETS Parkanleitung RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET parkcalc)
  install(TARGETS parkcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

add_subdirectory(data)

include(cmake/Package.cmake)
