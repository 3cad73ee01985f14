// Four lanes with AVX, without fused multiply-add: the bits are the
// one-by-one ones. This file alone is compiled for AVX, and is only called
// where the processor has it.
#include <sleef.h>

#include "rules/GameMath_local.h"

namespace fizzant::math {

#if defined(__x86_64__)
void ScaledDirectionsFourLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    for (size_t i = 0; i < n; i += 4) {
        const __m256d a = Sleef_cinz_atan2d4_u10avx(_mm256_loadu_pd(y + i), _mm256_loadu_pd(x + i));
        const __m256d ki = _mm256_loadu_pd(k + i);
        _mm256_storeu_pd(c + i, _mm256_mul_pd(Sleef_cinz_cosd4_u10avx(a), ki));
        _mm256_storeu_pd(s + i, _mm256_mul_pd(Sleef_cinz_sind4_u10avx(a), ki));
    }
}
#endif

}  // namespace fizzant::math
