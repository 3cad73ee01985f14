// Four lanes with AVX, without fused multiply-add: the bits are the
// one-by-one ones. This file alone is compiled for AVX, and is only called
// where the processor has it.
#include <sleef.h>

#include "base/GameMath_local.h"

namespace fizzant::math {

#if defined(__x86_64__)
void ScaledDirectionsFourLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    // Every angle first, then every sine and cosine: the calls of a loop do
    // not wait for one another. c holds the angles until the cosines.
    for (size_t i = 0; i < n; i += 4) {
        _mm256_storeu_pd(c + i, Sleef_cinz_atan2d4_u10avx(_mm256_loadu_pd(y + i), _mm256_loadu_pd(x + i)));
    }
    for (size_t i = 0; i < n; i += 4) {
        _mm256_storeu_pd(s + i, _mm256_mul_pd(Sleef_cinz_sind4_u10avx(_mm256_loadu_pd(c + i)), _mm256_loadu_pd(k + i)));
    }
    for (size_t i = 0; i < n; i += 4) {
        _mm256_storeu_pd(c + i, _mm256_mul_pd(Sleef_cinz_cosd4_u10avx(_mm256_loadu_pd(c + i)), _mm256_loadu_pd(k + i)));
    }
}
#endif

}  // namespace fizzant::math
