// Two lanes: SSE2 on x86-64, Advanced SIMD on aarch64, both in every such
// processor. The functions are those without fused multiply-add, whose bits
// are the one-by-one ones.
#include <sleef.h>

#include "base/GameMath_local.h"

namespace fizzant::math {

#if defined(__x86_64__)
void ScaledDirectionsTwoLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    // Every angle first, then every sine and cosine: the calls of a loop do
    // not wait for one another. c holds the angles until the cosines.
    for (size_t i = 0; i < n; i += 2) {
        _mm_storeu_pd(c + i, Sleef_cinz_atan2d2_u10sse2(_mm_loadu_pd(y + i), _mm_loadu_pd(x + i)));
    }
    for (size_t i = 0; i < n; i += 2) {
        _mm_storeu_pd(s + i, _mm_mul_pd(Sleef_cinz_sind2_u10sse2(_mm_loadu_pd(c + i)), _mm_loadu_pd(k + i)));
    }
    for (size_t i = 0; i < n; i += 2) {
        _mm_storeu_pd(c + i, _mm_mul_pd(Sleef_cinz_cosd2_u10sse2(_mm_loadu_pd(c + i)), _mm_loadu_pd(k + i)));
    }
}
#elif defined(__aarch64__)
void ScaledDirectionsTwoLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    // Every angle first, then every sine and cosine: the calls of a loop do
    // not wait for one another. c holds the angles until the cosines.
    for (size_t i = 0; i < n; i += 2) {
        vst1q_f64(c + i, Sleef_cinz_atan2d2_u10advsimdnofma(vld1q_f64(y + i), vld1q_f64(x + i)));
    }
    for (size_t i = 0; i < n; i += 2) {
        vst1q_f64(s + i, vmulq_f64(Sleef_cinz_sind2_u10advsimdnofma(vld1q_f64(c + i)), vld1q_f64(k + i)));
    }
    for (size_t i = 0; i < n; i += 2) {
        vst1q_f64(c + i, vmulq_f64(Sleef_cinz_cosd2_u10advsimdnofma(vld1q_f64(c + i)), vld1q_f64(k + i)));
    }
}
#endif

}  // namespace fizzant::math
