#include "reference/fallback.h"

#include <mpfr.h>

#include "arith/host_fp_shield.h"
#include "calc/thread_caches.h"
#include "reference/extended.h"

namespace calc {

// Beside the MPFR arithmetic whose sine and arctangent fill those caches.
void ReleaseThreadCaches() noexcept { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }

namespace fallback {

namespace {

Extended reference(const ExtendedParts& x) { return Extended::fromParts(x.negative, x.significand, x.exponent); }

}  // namespace

ExtendedParts sine(const ExtendedParts& x) {
    const HostFpShield shield;
    return sin(reference(x)).parts();
}

ExtendedParts arctangent(const ExtendedParts& x) {
    const HostFpShield shield;
    return atan(reference(x)).parts();
}

std::string decimal(const ExtendedParts& x) {
    const HostFpShield shield;
    return reference(x).decimal();
}

}  // namespace fallback

}  // namespace calc
