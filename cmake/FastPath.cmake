# The batch's fast path (src/calc/fast) computes in doubles under proven bounds, which
# hold for each double operation rounded on its own: no fused multiply-add (which
# clang, and GCC in its GNU modes, would form on aarch64), and square roots that never
# call the library for errno. For the sources that compute in it, the fast path's own
# and its tests'.
function(parkanleitung_fast_path_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-fno-math-errno")
endfunction()
