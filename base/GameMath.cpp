#include "base/GameMath.h"

#include <sleef.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/GameMath_local.h"

namespace fizzant::math {

double Atan2(double y, double x) { return Sleef_cinz_atan2d1_u10purec(y, x); }
double Cos(double a) { return Sleef_cinz_cosd1_u10purec(a); }
double Sin(double a) { return Sleef_cinz_sind1_u10purec(a); }
double Pow(double x, double y) { return Sleef_cinz_powd1_u10purec(x, y); }

namespace {

void ScaledDirectionsOne(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const double a = Atan2(y[i], x[i]);
        c[i] = Cos(a) * k[i];
        s[i] = Sin(a) * k[i];
    }
}

using WholeLanesFn = void (*)(const double*, const double*, const double*, double*, double*, size_t);

// The whole groups of `width` by `whole`, then the rest as one more group
// filled up with zeros: each lane's result depends on its own inputs alone.
void InGroups(size_t width, WholeLanesFn whole, const double* y, const double* x, const double* k, double* c, double* s,
              size_t n) {
    const size_t groups = n - n % width;
    whole(y, x, k, c, s, groups);
    const size_t rest = n - groups;
    if (rest == 0) return;
    constexpr size_t kMost = 8;
    double ry[kMost] = {}, rx[kMost] = {}, rk[kMost] = {}, rc[kMost], rs[kMost];
    std::copy_n(y + groups, rest, ry);
    std::copy_n(x + groups, rest, rx);
    std::copy_n(k + groups, rest, rk);
    whole(ry, rx, rk, rc, rs, width);
    std::copy_n(rc, rest, c + groups);
    std::copy_n(rs, rest, s + groups);
}

#if defined(__x86_64__)
bool Has(Lanes lanes) {
    static const bool four = __builtin_cpu_supports("avx");
    static const bool eight = __builtin_cpu_supports("avx512f");
    return lanes == Lanes::Eight ? eight : lanes == Lanes::Four ? four : true;  // SSE2 is in every x86-64
}
#elif defined(__aarch64__)
bool Has(Lanes lanes) { return lanes == Lanes::One || lanes == Lanes::Two; }  // Advanced SIMD is in every aarch64
#else
bool Has(Lanes lanes) { return lanes == Lanes::One; }
#endif

}  // namespace

bool LanesAvailable(Lanes lanes) { return Has(lanes); }

Lanes ChosenLanes() {
    // FIZZANT_MATH_LANES=1, 2 or 4 holds the game to at most that many
    // lanes, so that a run can show that every form plays the same game.
    const char* env = std::getenv("FIZZANT_MATH_LANES");
    const int most = env != nullptr && *env != '\0' ? std::atoi(env) : 8;
    for (const Lanes lanes : {Lanes::Eight, Lanes::Four, Lanes::Two}) {
        if (static_cast<int>(lanes) <= most && Has(lanes)) return lanes;
    }
    return Lanes::One;
}

void ScaledDirectionsWith(Lanes lanes, const double* y, const double* x, const double* k, double* c, double* s,
                          size_t n) {
    if (!Has(lanes)) lanes = Lanes::One;
    switch (lanes) {
#if defined(__x86_64__)
    case Lanes::Eight: InGroups(8, ScaledDirectionsEightLanes, y, x, k, c, s, n); return;
    case Lanes::Four: InGroups(4, ScaledDirectionsFourLanes, y, x, k, c, s, n); return;
#endif
#if defined(__x86_64__) || defined(__aarch64__)
    case Lanes::Two: InGroups(2, ScaledDirectionsTwoLanes, y, x, k, c, s, n); return;
#endif
    default: ScaledDirectionsOne(y, x, k, c, s, n); return;
    }
}

void ScaledDirections(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    static const Lanes chosen = ChosenLanes();
    ScaledDirectionsWith(chosen, y, x, k, c, s, n);
}

}  // namespace fizzant::math
