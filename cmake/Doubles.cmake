# A room whose printed figures come from arithmetic on doubles rounds each operation
# alike on every build: no multiply-adds fused out of a product and a sum (aarch64,
# and x86 with FMA), and on i386 SSE2's doubles rather than the x87's wider registers.
function(parkanleitung_doubles_alike target)
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
    target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
  endif()
endfunction()
