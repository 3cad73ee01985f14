#pragma once
// The game's transcendental functions. The engine and the level rules take
// every atan2, cosine, sine and power from here, never from <cmath>: these
// give the same bits on every processor and with every compiler we build
// with, where the C library's may pick other versions at run time (fused
// multiply-add ones, say) whose last bits differ. sqrt, + - * and / are
// correctly rounded everywhere and stay the plain operators.
#include <cstddef>

namespace fizzant::math {

double Atan2(double y, double x);
double Cos(double a);
double Sin(double a);
double Pow(double x, double y);

// For each i < n: a = Atan2(y[i], x[i]); c[i] = Cos(a) * k[i] and
// s[i] = Sin(a) * k[i]. Several at once where the processor allows (SSE2,
// AVX or AVX-512 on x86-64, Advanced SIMD on aarch64, picked at run time),
// with the same bits as the one-by-one form. c and s overlap no input.
void ScaledDirections(const double* y, const double* x, const double* k, double* c, double* s, size_t n);

// The ways ScaledDirections can run here: one by one, and each wider form
// this processor has (for the tests, which hold them to the same bits).
enum class Lanes { One = 1, Two = 2, Four = 4, Eight = 8 };
bool LanesAvailable(Lanes lanes);
Lanes ChosenLanes();  // the widest here, or at most FIZZANT_MATH_LANES
void ScaledDirectionsWith(Lanes lanes, const double* y, const double* x, const double* k, double* c, double* s,
                          size_t n);

}  // namespace fizzant::math
