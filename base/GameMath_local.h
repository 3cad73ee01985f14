#pragma once
// The wide forms of ScaledDirections, each in a file of its own compiled for
// the instructions it needs. n is a whole number of lanes. Private to rules/.
#include <cstddef>

namespace fizzant::math {

#if defined(__x86_64__) || defined(__aarch64__)
void ScaledDirectionsTwoLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n);
#endif
#if defined(__x86_64__)
// Needs AVX (without FMA): only called where the processor has it.
void ScaledDirectionsFourLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n);
// Needs AVX-512F (without FMA): only called where the processor has it.
void ScaledDirectionsEightLanes(const double* y, const double* x, const double* k, double* c, double* s, size_t n);
#endif

}  // namespace fizzant::math
