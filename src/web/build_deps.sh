#!/bin/sh
# Builds GMP, MPFR and libcsv for wasm32 from Debian's source packages into
# build/wasm-deps/prefix, each once: a library already in the prefix is kept. Run
# from the top of the source tree; needs emscripten, dpkg-dev and a deb-src entry for
# apt-get source (./dev web adds one), and NODE_PATH to hold /usr/share/nodejs as
# ./dev sets it.
set -eu
deps=build/wasm-deps
prefix="$PWD/$deps/prefix"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

configure_and_install() {
    emconfigure ./configure --host=none --disable-assembly --disable-shared --enable-static \
        --prefix="$prefix" "$@" >configure.log 2>&1 || { tail -n 30 config.log >&2; exit 1; }
    emmake make -j"$jobs" >make.log 2>&1 || { tail -n 30 make.log >&2; exit 1; }
    emmake make install >install.log 2>&1
}

if [ ! -f "$prefix/lib/libmpfr.a" ] || [ ! -f "$prefix/lib/libgmp.a" ]; then
    rm -rf "$deps/src/gmp" "$deps/src/mpfr"
    mkdir -p "$deps/src"
    (
        cd "$deps/src"
        apt-get source --download-only gmp mpfr4 >/dev/null
        dpkg-source --no-check -x gmp_*.dsc gmp >/dev/null
        dpkg-source --no-check -x mpfr4_*.dsc mpfr >/dev/null
        # Debian's GMP tarball has no manual, but configure still writes its Makefile.
        mkdir -p gmp/doc
        printf 'all install clean check distclean:\n\n' >gmp/doc/Makefile.in
        (cd gmp && configure_and_install)
        (cd mpfr && configure_and_install --with-gmp="$prefix")
    )
    echo "GMP and MPFR for wasm32 in $prefix"
fi

# libcsv is one C file; compiled directly, it needs no configure run.
if [ ! -f "$prefix/lib/libcsv.a" ]; then
    rm -rf "$deps/src/libcsv"
    mkdir -p "$deps/src" "$prefix/include" "$prefix/lib"
    (
        cd "$deps/src"
        apt-get source --download-only libcsv >/dev/null
        dpkg-source --no-check -x libcsv_*.dsc libcsv >/dev/null
        cd libcsv
        emcc -O2 -c libcsv.c -o libcsv.o
        emar rcs "$prefix/lib/libcsv.a" libcsv.o
        cp csv.h "$prefix/include/"
    )
    echo "libcsv for wasm32 in $prefix"
fi
