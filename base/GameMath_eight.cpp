// Eight lanes with AVX-512, without fused multiply-add: the bits are the
// one-by-one ones. This file alone is compiled for AVX-512, and is only
// called where the processor has it.
#include <sleef.h>

#include "base/GameMath_local.h"

namespace fizzant::math {

#if defined(__x86_64__)
void ScaledDirectionsEightLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    // Every angle first, then every sine and cosine: the calls of a loop do
    // not wait for one another. c holds the angles until the cosines.
    for (size_t i = 0; i < n; i += 8) {
        _mm512_storeu_pd(c + i, Sleef_cinz_atan2d8_u10avx512fnofma(_mm512_loadu_pd(y + i), _mm512_loadu_pd(x + i)));
    }
    for (size_t i = 0; i < n; i += 8) {
        const __m512d sine = Sleef_cinz_sind8_u10avx512fnofma(_mm512_loadu_pd(c + i));
        _mm512_storeu_pd(s + i, _mm512_mul_pd(sine, _mm512_loadu_pd(k + i)));
    }
    for (size_t i = 0; i < n; i += 8) {
        const __m512d cosine = Sleef_cinz_cosd8_u10avx512fnofma(_mm512_loadu_pd(c + i));
        _mm512_storeu_pd(c + i, _mm512_mul_pd(cosine, _mm512_loadu_pd(k + i)));
    }
}
#endif

}  // namespace fizzant::math
