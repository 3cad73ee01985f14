// Two lanes: SSE2 on x86-64, Advanced SIMD on aarch64, both in every such
// processor. The functions are those without fused multiply-add, whose bits
// are the one-by-one ones.
#include <sleef.h>

#include "rules/GameMath_local.h"

namespace fizzant::math {

#if defined(__x86_64__)
void ScaledDirectionsTwoLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    for (size_t i = 0; i < n; i += 2) {
        const __m128d a = Sleef_cinz_atan2d2_u10sse2(_mm_loadu_pd(y + i), _mm_loadu_pd(x + i));
        const __m128d ki = _mm_loadu_pd(k + i);
        _mm_storeu_pd(c + i, _mm_mul_pd(Sleef_cinz_cosd2_u10sse2(a), ki));
        _mm_storeu_pd(s + i, _mm_mul_pd(Sleef_cinz_sind2_u10sse2(a), ki));
    }
}
#elif defined(__aarch64__)
void ScaledDirectionsTwoLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    for (size_t i = 0; i < n; i += 2) {
        const float64x2_t a = Sleef_cinz_atan2d2_u10advsimdnofma(vld1q_f64(y + i), vld1q_f64(x + i));
        const float64x2_t ki = vld1q_f64(k + i);
        vst1q_f64(c + i, vmulq_f64(Sleef_cinz_cosd2_u10advsimdnofma(a), ki));
        vst1q_f64(s + i, vmulq_f64(Sleef_cinz_sind2_u10advsimdnofma(a), ki));
    }
}
#endif

}  // namespace fizzant::math
