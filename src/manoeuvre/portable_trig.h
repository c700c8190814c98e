#pragma once

namespace manoeuvre {

// Sine, cosine and arctangent from the four basic operations alone, each evaluated in
// one fixed order, so that every build gives them to the same bit: the C library's
// differ between glibc, emscripten's and an FPU's own. Within a few units of the last
// place for |x| up to 10^6 (the sine and cosine) and for every x (the arctangent);
// not correctly rounded, and not meant to be.
struct SinCos {
    double sin;
    double cos;
};
SinCos portableSinCos(double x);
double portableAtan(double x);

}  // namespace manoeuvre
