#pragma once
// Colour science for checking the bubble colours: sRGB to CIELAB (D65), the
// CIEDE2000 colour difference, and how a colour looks to a dichromat
// (Machado, Oliveira and Fernandes 2009, severity 1) or in plain grey.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace fizzant::colour {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

struct LinearRgb {
    double r = 0, g = 0, b = 0;  // 0 to 1, linear light
};

struct Lab {
    double L = 0, a = 0, b = 0;
};

double SrgbToLinear(uint8_t v);
uint8_t LinearToSrgb(double v);  // clamped to 0..1 first, rounded
LinearRgb ToLinear(Rgb8 c);
Rgb8 ToSrgb(LinearRgb c);
Lab ToLab(LinearRgb c);
Lab ToLab(Rgb8 c);

// The CIEDE2000 difference with kL = kC = kH = 1.
double Ciede2000(const Lab& x, const Lab& y);

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Grey };
inline constexpr std::array<Vision, 5> kVisions = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia, Vision::Grey};
std::string_view Name(Vision v);

// The colour as seen with the given vision, in linear light (clamped to 0..1).
// Grey keeps the luminance only.
LinearRgb Simulate(Vision v, LinearRgb c);
Lab SeenAs(Vision v, Rgb8 c);

// The mean of the pixels (0x00RRGGBB) weighted by their alpha 0..255, taken in
// linear light: the colour of a small picture seen from afar.
LinearRgb MeanColour(std::span<const uint32_t> pixels, std::span<const uint8_t> alpha);

// The smallest CIEDE2000 difference between any two of the colours, as seen
// with the given vision; the pair is returned through first and second.
double ClosestPair(std::span<const LinearRgb> colours, Vision v, int* first = nullptr, int* second = nullptr);

}  // namespace fizzant::colour
