// Row and block kernels of the plain blend rule. The vector paths compute the
// same mix as the scalar rule, d + floor((s - d) * a / 256), which equals
// (s * a + d * (256 - a)) >> 8 exactly; groups whose masks are all 0 are skipped
// and groups all 255 copied. The path is chosen at run time, so the portable
// build runs the best one the processor has.
#include <vector>

#include "graphics/Blend_local.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define FIZZANT_X86 1
#endif

#define FIZZANT_INLINE inline __attribute__((always_inline))

namespace fizzant::blend {
namespace {

// The rows of a cell lie a whole pitch apart, too far for the processor to fetch
// them ahead by itself: each row is asked for a few rows before it is drawn, so
// that its cache misses overlap with the drawing of the rows above.
constexpr int32_t kRowsAhead = 4;

// always_inline for the same reason as below: it must be inlined to be kept.
FIZZANT_INLINE void PrefetchRow(const Pixel* row, int32_t n) {
    const char* p = reinterpret_cast<const char*>(row);
    const char* last = reinterpret_cast<const char*>(row + n) - 1;
    for (; p < last; p += 64) __builtin_prefetch(p, 1, 3);
    __builtin_prefetch(last, 1, 3);
}

// Runs `row` over the block, fetching ahead. The block's fields are copied first:
// the stores into the destination could otherwise alias them.
template <class RowBody>
FIZZANT_INLINE void PlainBlockLoop(const PlainBlock& block, RowBody row) {
    Pixel* dst = block.dst;
    const Pixel* src = block.src;
    const Pixel* mask = block.mask;
    const ptrdiff_t dstStep = block.dstStep;
    const ptrdiff_t srcPitch = block.srcPitch;
    const ptrdiff_t maskPitch = block.maskPitch;
    const int32_t n = block.n;
    const int32_t rows = block.rows;
    if (n <= 0) return;
    // Written out, not in a helper lambda: g++ 12 finds that a function doing nothing
    // but prefetch has no effect and drops its calls unless it was inlined first.
    for (int32_t j = 0; j < kRowsAhead && j < rows; ++j) {
        PrefetchRow(dst + j * dstStep, n);
        PrefetchRow(src + j * srcPitch, n);
        PrefetchRow(mask + j * maskPitch, n);
    }
    for (int32_t j = 0; j < rows; ++j) {
        if (j + kRowsAhead < rows) {
            PrefetchRow(dst + (j + kRowsAhead) * dstStep, n);
            PrefetchRow(src + (j + kRowsAhead) * srcPitch, n);
            PrefetchRow(mask + (j + kRowsAhead) * maskPitch, n);
        }
        row(dst + j * dstStep, src + j * srcPitch, mask + j * maskPitch, n);
    }
}

FIZZANT_INLINE void PlainRowScalarBody(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    for (int32_t i = 0; i < n; ++i) dst[i] = Plain(src[i], dst[i], mask[i] & 0xFF);
}

void PlainRowScalar(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    PlainRowScalarBody(dst, src, mask, n);
}

void PlainBlockScalar(const PlainBlock& b) { PlainBlockLoop(b, PlainRowScalarBody); }

#if FIZZANT_X86

// The vector mix works on one byte of every channel modulo 256: with the weight
// w = a (w = 256 for a = 255), d + floor((s - d) * w / 256) lies in 0..255 and is
// the rule's result exactly (s for a = 255, d for a = 0), so only bits 8 to 15 of
// the 16-bit product (s - d) * w are needed, and the final add may wrap. Mixed
// pixels then get zero in bits 24 to 31; copied and kept ones keep theirs.

// Four pixels at a time; SSE2 is part of every x86-64 processor. `a` holds each
// pixel's alpha 0..255, `full` is all ones where it is 255.
FIZZANT_INLINE __m128i MixGroup4(__m128i s, __m128i d, __m128i a, __m128i full) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_sub_epi32(a, full);
    // The weight of each pixel in the four 16-bit lanes of its channels.
    const __m128i wLo = _mm_shuffle_epi32(_mm_unpacklo_epi16(w, w), _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i wHi = _mm_shuffle_epi32(_mm_unpackhi_epi16(w, w), _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i dLo = _mm_unpacklo_epi8(d, zero);
    const __m128i dHi = _mm_unpackhi_epi8(d, zero);
    const __m128i qLo = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(s, zero), dLo), wLo), 8);
    const __m128i qHi = _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(s, zero), dHi), wHi), 8);
    const __m128i r = _mm_add_epi8(d, _mm_packus_epi16(qLo, qHi));
    const __m128i keep = _mm_or_si128(_mm_or_si128(full, _mm_cmpeq_epi32(a, zero)), _mm_set1_epi32(0x00FFFFFF));
    return _mm_and_si128(r, keep);
}

FIZZANT_INLINE void PlainGroup4(Pixel* dst, const Pixel* src, const Pixel* mask) {
    const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask)), _mm_set1_epi32(0xFF));
    const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
    if (none == 0xFFFF) return;
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i full = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(full) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), MixGroup4(s, d, a, full));
}

FIZZANT_INLINE void PlainRowSse2Body(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) PlainGroup4(dst + i, src + i, mask + i);
    PlainRowScalarBody(dst + i, src + i, mask + i, n - i);
}

void PlainRowSse2(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) { PlainRowSse2Body(dst, src, mask, n); }

void PlainBlockSse2(const PlainBlock& b) { PlainBlockLoop(b, PlainRowSse2Body); }

// Eight pixels at a time with AVX2, in functions compiled for it alone.
#define FIZZANT_AVX2 __attribute__((target("avx2")))

FIZZANT_AVX2 FIZZANT_INLINE __m256i MixGroup8(__m256i s, __m256i d, __m256i a, __m256i full) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i w = _mm256_sub_epi32(a, full);
    // The low 16 bits of each pixel's weight into the four 16-bit lanes of its channels.
    const __m256i spreadLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                              0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i spreadHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                              8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
    const __m256i wLo = _mm256_shuffle_epi8(w, spreadLo);
    const __m256i wHi = _mm256_shuffle_epi8(w, spreadHi);
    const __m256i dLo = _mm256_unpacklo_epi8(d, zero);
    const __m256i dHi = _mm256_unpackhi_epi8(d, zero);
    const __m256i qLo =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(s, zero), dLo), wLo), 8);
    const __m256i qHi =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(s, zero), dHi), wHi), 8);
    const __m256i r = _mm256_add_epi8(d, _mm256_packus_epi16(qLo, qHi));
    const __m256i keep =
        _mm256_or_si256(_mm256_or_si256(full, _mm256_cmpeq_epi32(a, zero)), _mm256_set1_epi32(0x00FFFFFF));
    return _mm256_and_si256(r, keep);
}

FIZZANT_AVX2 FIZZANT_INLINE void PlainRowAvx2Body(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i opaque = _mm256_set1_epi32(255);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
        if (_mm256_testz_si256(raw, low)) continue;
        const __m256i a = _mm256_and_si256(raw, low);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i full = _mm256_cmpeq_epi32(a, opaque);
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), MixGroup8(s, d, a, full));
    }
    if (i + 4 <= n) {
        PlainGroup4(dst + i, src + i, mask + i);
        i += 4;
    }
    PlainRowScalarBody(dst + i, src + i, mask + i, n - i);
}

FIZZANT_AVX2 void PlainRowAvx2(Pixel* dst, const Pixel* src, const Pixel* mask, int32_t n) {
    PlainRowAvx2Body(dst, src, mask, n);
}

FIZZANT_AVX2 void PlainBlockAvx2(const PlainBlock& b) {
    PlainBlockLoop(
        b, [](Pixel* d, const Pixel* s, const Pixel* m, int32_t n) FIZZANT_AVX2 { PlainRowAvx2Body(d, s, m, n); });
}

#endif  // FIZZANT_X86

std::vector<Kernels> FindAvailable() {
    std::vector<Kernels> found{{"scalar", PlainRowScalar, PlainBlockScalar}};
#if FIZZANT_X86
    found.push_back({"sse2", PlainRowSse2, PlainBlockSse2});
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) found.push_back({"avx2", PlainRowAvx2, PlainBlockAvx2});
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
