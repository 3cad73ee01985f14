/*
 * Supplies the game's trigonometry and powers from SLEEF's reproducible functions, and turns whole
 * arrays of vectors into scaled directions with them. ScaledDirections settles on a number of
 * lanes once and passes it to ScaledDirectionsWith, which calls the form for that width. The wider
 * forms take the largest whole part of the array and hand the rest down to the narrower ones.
 */
#include "rules/GameMath.h"

#include <sleef.h>

#include <cstdlib>
#include <cstring>

#include "rules/GameMath_local.h"

namespace fizzant::math {

// The cinz functions are meant to give the same bits on every platform, unlike the standard
// library's, whose last digits may differ.
double Atan2(double y, double x) { return Sleef_cinz_atan2d1_u10purec(y, x); }
double Cos(double a) { return Sleef_cinz_cosd1_u10purec(a); }
double Sin(double a) { return Sleef_cinz_sind1_u10purec(a); }
double Pow(double x, double y) { return Sleef_cinz_powd1_u10purec(x, y); }

namespace {

void ScaledDirectionsOne(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // With y = 3, x = 4 and k = 10 this gives about c = 8 and s = 6; a zero vector has angle 0
        // and gives c = k, s = 0. Dividing by the length instead would round differently and
        // change the results.
        const double a = Atan2(y[i], x[i]);
        c[i] = Cos(a) * k[i];
        s[i] = Sin(a) * k[i];
    }
}

#if defined(__x86_64__) || defined(__aarch64__)
// Two lanes at once, then the odd one out by itself.
void ScaledDirectionsTwo(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    const size_t whole = n - n % 2;
    ScaledDirectionsTwoLanes(y, x, k, c, s, whole);
    ScaledDirectionsOne(y + whole, x + whole, k + whole, c + whole, s + whole, n - whole);
}
#endif

#if defined(__x86_64__)
bool HasFourLanes() {
    // The processor is asked once; the four-lane form must not run without AVX.
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}
void ScaledDirectionsFour(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    // For n = 7, four go here, two to the two-lane form and one to the single form.
    const size_t whole = n - n % 4;
    ScaledDirectionsFourLanes(y, x, k, c, s, whole);
    ScaledDirectionsTwo(y + whole, x + whole, k + whole, c + whole, s + whole, n - whole);
}
#endif

}  // namespace

bool LanesAvailable(Lanes lanes) {
    switch (lanes) {
        case Lanes::One: return true;
#if defined(__x86_64__)
        case Lanes::Two: return true;  // SSE2 is part of every x86-64
        case Lanes::Four: return HasFourLanes();
#elif defined(__aarch64__)
        case Lanes::Two: return true;  // and Advanced SIMD of every aarch64
        case Lanes::Four: return false;
#else
        default: return false;
#endif
    }
    return false;
}

Lanes ChosenLanes() {
    // FIZZANT_MATH_LANES=1 or 2 holds the game to fewer lanes, so that a run
    // can show that every form plays the same game.
    const char* most = std::getenv("FIZZANT_MATH_LANES");
    // Only the exact texts "1" and "2" limit the choice; unset or anything else leaves it open.
    const bool upToTwo = most == nullptr || std::strcmp(most, "1") != 0;
    const bool upToFour = upToTwo && (most == nullptr || std::strcmp(most, "2") != 0);
    if (upToFour && LanesAvailable(Lanes::Four)) return Lanes::Four;
    if (upToTwo && LanesAvailable(Lanes::Two)) return Lanes::Two;
    return Lanes::One;
}

void ScaledDirectionsWith(Lanes lanes, const double* y, const double* x, const double* k, double* c, double* s,
                          size_t n) {
    // A width the machine lacks drops straight to One, so Four on aarch64 does not become Two.
    if (!LanesAvailable(lanes)) lanes = Lanes::One;
    switch (lanes) {
#if defined(__x86_64__)
        case Lanes::Four: ScaledDirectionsFour(y, x, k, c, s, n); return;
#endif
#if defined(__x86_64__) || defined(__aarch64__)
        case Lanes::Two: ScaledDirectionsTwo(y, x, k, c, s, n); return;
#endif
        default: ScaledDirectionsOne(y, x, k, c, s, n); return;
    }
}

void ScaledDirections(const double* y, const double* x, const double* k, double* c, double* s, size_t n) {
    // Chosen at the first call and kept, so a later change of the environment variable has no
    // effect.
    static const Lanes chosen = ChosenLanes();
    ScaledDirectionsWith(chosen, y, x, k, c, s, n);
}

}  // namespace fizzant::math
