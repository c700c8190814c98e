# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): stack protector, fortified libc calls, format checks, a
# position-independent program, read-only relocations bound at start-up. Fortify
# needs optimisation, so the compiler matrix's -O0 builds leave it off.
# Paths of the source and build trees are mapped away, so that the programs (their
# build ids, and the debug information) are the same from any checkout.
if(PARKANLEITUNG_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
