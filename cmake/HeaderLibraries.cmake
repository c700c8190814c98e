# The libraries the programs' rooms share: CLI11, which reads parkcalc's options;
# {fmt}, which writes the numbers of the drawing and of the wording's sentences; and
# Dragonbox, whose shortest digits the answer's JSON gives its doubles. The tests find
# the JSON library they read that JSON back with themselves.
if(EMSCRIPTEN)
  # Debian's package configurations put /usr/include on the path, whose glibc headers
  # break a wasm32 build: the libraries' headers get a folder of their own, and {fmt}
  # is used header-only.
  set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${host_headers})
  file(CREATE_LINK /usr/include/CLI ${host_headers}/CLI SYMBOLIC)
  file(CREATE_LINK /usr/include/fmt ${host_headers}/fmt SYMBOLIC)
  file(GLOB dragonbox_headers LIST_DIRECTORIES true /usr/include/dragonbox-*/dragonbox)
  list(GET dragonbox_headers -1 dragonbox_headers)
  file(CREATE_LINK ${dragonbox_headers} ${host_headers}/dragonbox SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
  add_library(dragonbox::dragonbox INTERFACE IMPORTED GLOBAL)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${host_headers})
  target_include_directories(fmt::fmt SYSTEM INTERFACE ${host_headers})
  # No format asks for the locale's digits ("{:L}"): without them, {fmt} leaves out the
  # C++ locales, whose facets the page would download for nothing.
  target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY FMT_STATIC_THOUSANDS_SEPARATOR=',')
  target_include_directories(dragonbox::dragonbox SYSTEM INTERFACE ${host_headers})
else()
  find_package(CLI11 REQUIRED)
  find_package(fmt REQUIRED)
  find_package(dragonbox REQUIRED)
endif()
