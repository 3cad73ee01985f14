// Row kernels of the plain blend rule. The vector paths compute the same mix as
// the scalar rule, d + floor((s - d) * a / 256), which equals
// (s * a + d * (256 - a)) >> 8 exactly; groups whose masks are all 0 are skipped
// and groups all 255 copied. The path is chosen at run time, so the portable
// build runs the best one the processor has.
#include <vector>

#include "graphics/Blend_local.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define FIZZANT_X86 1
#endif

namespace fizzant::blend {
namespace {

void PlainRowScalar(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    for (int32_t i = 0; i < n; ++i) dst[i] = Plain(src[i], dst[i], mask[i] & 0xFF);
}

#if FIZZANT_X86

// Four pixels at a time; SSE2 is part of every x86-64 processor.
inline __m128i MixGroup4(__m128i s, __m128i d, __m128i a) {
    const __m128i zero = _mm_setzero_si128();
    // Alpha of each pixel in the four 16-bit lanes of its channels, times 128.
    const __m128i aLo = _mm_slli_epi16(_mm_shuffle_epi32(_mm_unpacklo_epi16(a, a), _MM_SHUFFLE(2, 2, 0, 0)), 7);
    const __m128i aHi = _mm_slli_epi16(_mm_shuffle_epi32(_mm_unpackhi_epi16(a, a), _MM_SHUFFLE(2, 2, 0, 0)), 7);
    const __m128i sLo = _mm_unpacklo_epi8(s, zero);
    const __m128i sHi = _mm_unpackhi_epi8(s, zero);
    const __m128i dLo = _mm_unpacklo_epi8(d, zero);
    const __m128i dHi = _mm_unpackhi_epi8(d, zero);
    // mulhi((s - d) * 2, a * 128) = floor((s - d) * a / 256)
    const __m128i rLo = _mm_add_epi16(dLo, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(sLo, dLo), 1), aLo));
    const __m128i rHi = _mm_add_epi16(dHi, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(sHi, dHi), 1), aHi));
    const __m128i mixed = _mm_and_si128(_mm_packus_epi16(rLo, rHi), _mm_set1_epi32(0x00FFFFFF));
    // Mask 255 copies the source exactly and mask 0 keeps the destination exactly.
    const __m128i full = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i none = _mm_cmpeq_epi32(a, zero);
    const __m128i r = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, mixed));
    return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, r));
}

inline void PlainGroup4(Pixel* dst, const Pixel* src, const Pixel* mask) {
    const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask)), _mm_set1_epi32(0xFF));
    const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
    if (none == 0xFFFF) return;
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const int full = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255)));
    if (full == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), MixGroup4(s, d, a));
}

void PlainRowSse2(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) PlainGroup4(dst + i, src + i, mask + i);
    PlainRowScalar(dst + i, src + i, mask + i, n - i);
}

// Eight pixels at a time with AVX2, in functions compiled for it alone.
#define FIZZANT_AVX2 __attribute__((target("avx2")))

FIZZANT_AVX2 inline __m256i MixGroup8(__m256i s, __m256i d, __m256i a) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i aLo =
        _mm256_slli_epi16(_mm256_shuffle_epi32(_mm256_unpacklo_epi16(a, a), _MM_SHUFFLE(2, 2, 0, 0)), 7);
    const __m256i aHi =
        _mm256_slli_epi16(_mm256_shuffle_epi32(_mm256_unpackhi_epi16(a, a), _MM_SHUFFLE(2, 2, 0, 0)), 7);
    const __m256i sLo = _mm256_unpacklo_epi8(s, zero);
    const __m256i sHi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dLo = _mm256_unpacklo_epi8(d, zero);
    const __m256i dHi = _mm256_unpackhi_epi8(d, zero);
    const __m256i rLo =
        _mm256_add_epi16(dLo, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(sLo, dLo), 1), aLo));
    const __m256i rHi =
        _mm256_add_epi16(dHi, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(sHi, dHi), 1), aHi));
    const __m256i mixed = _mm256_and_si256(_mm256_packus_epi16(rLo, rHi), _mm256_set1_epi32(0x00FFFFFF));
    const __m256i r = _mm256_blendv_epi8(mixed, s, _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255)));
    return _mm256_blendv_epi8(r, d, _mm256_cmpeq_epi32(a, zero));
}

FIZZANT_AVX2 void PlainRowAvx2(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i opaque = _mm256_set1_epi32(255);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
        if (_mm256_testz_si256(raw, low)) continue;
        const __m256i a = _mm256_and_si256(raw, low);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), MixGroup8(s, d, a));
    }
    if (i + 4 <= n) {
        PlainGroup4(dst + i, src + i, mask + i);
        i += 4;
    }
    PlainRowScalar(dst + i, src + i, mask + i, n - i);
}

#endif  // FIZZANT_X86

std::vector<Kernels> FindAvailable() {
    std::vector<Kernels> found{{"scalar", PlainRowScalar}};
#if FIZZANT_X86
    found.push_back({"sse2", PlainRowSse2});
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) found.push_back({"avx2", PlainRowAvx2});
#endif
    return found;
}

}  // namespace

std::span<const Kernels> Available() {
    static const std::vector<Kernels> available = FindAvailable();
    return available;
}

const Kernels& Best() {
    static const Kernels& best = Available().back();
    return best;
}

}  // namespace fizzant::blend
