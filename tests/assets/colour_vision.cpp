/*
 * Converts 8-bit sRGB colours to linear light, alters them to mimic a kind of colour vision, and
 * measures how far apart the results look. Mixing and simulation work on LinearRgb, and ToLab
 * comes last because Ciede2000 compares Lab values. ClosestPair runs that chain over a set of
 * colours, which can come from MeanColour. The functions keep no state between calls.
 */
#include "assets/colour_vision.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fizzant::colour {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Deg(double rad) { return rad * 180.0 / kPi; }
double Rad(double deg) { return deg * kPi / 180.0; }

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, applied to linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Each matrix row sums to 1 within rounding, so greys pass through almost unchanged. Saturated
// colours can leave the range, hence the clamp: pure blue through kProtanopia gives red -0.204868,
// which becomes 0, and blue 1.051998, which becomes 1.
LinearRgb Apply(const Matrix& m, LinearRgb c) {
    return {Clamp01(m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b),
            Clamp01(m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b),
            Clamp01(m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b)};
}

// The cube root and the straight line meet at t = e, where both give 6/29. The line keeps the
// slope finite near black, and LabF(0) = 16/116 makes L come out as 0.
double LabF(double t) {
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

}  // namespace

// Codes 0 to 10 take the straight part, since 10/255 is about 0.039; 11 and above take the power
// curve.
double SrgbToLinear(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t LinearToSrgb(double v) {
    v = Clamp01(v);
    const double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(c * 255.0));
}

LinearRgb ToLinear(Rgb8 c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

Rgb8 ToSrgb(LinearRgb c) { return {LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b)}; }

Lab ToLab(LinearRgb c) {
    // sRGB primaries, D65 white.
    const double x = 0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = 0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b;
    // Dividing by the white point makes all three ratios 1 for white, giving L = 100 and a = b =
    // 0. The y weights already sum to 1, so y needs no divisor.
    const double fx = LabF(x / 0.95047), fy = LabF(y), fz = LabF(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Lab ToLab(Rgb8 c) { return ToLab(ToLinear(c)); }

double Ciede2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // g stretches the a axis for weak colours: 0.5 at zero chroma, about 0.15 at a mean of 25, and
    // close to 0 for strong ones.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(x.b, a1), hp2 = hue(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    // A neutral colour has no hue, so dh stays 0 when either chroma is 0. Otherwise the shorter
    // way round is taken: from 350 to 10 is -340, which becomes 20.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Rad(dh / 2));

    const double lMean = (x.L + y.L) / 2;
    const double cpMean = (cp1 + cp2) / 2;
    double hMean = hp1 + hp2;
    // Hues more than 180 apart are averaged across the wrap: 350 and 20 sum to 370 and give 5, not
    // 185. If one colour is neutral its hue is 0, so the undivided sum is already the other's hue.
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180) {
            hMean /= 2;
        } else {
            hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Rad(hMean - 30)) + 0.24 * std::cos(Rad(2 * hMean)) +
                     0.32 * std::cos(Rad(3 * hMean + 6)) - 0.20 * std::cos(Rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    // dTheta lies between 0 and 30 degrees and rc is below 2, so rt stays between -1.74 and 0.
    // That is too small for the cross term to make the sum under the root negative.
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

std::string_view Name(Vision v) {
    switch (v) {
        case Vision::Normal: return "normal";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
        case Vision::Grey: return "grey";
    }
    return "?";
}

LinearRgb Simulate(Vision v, LinearRgb c) {
    switch (v) {
        case Vision::Normal: return c;
        case Vision::Protanopia: return Apply(kProtanopia, c);
        case Vision::Deuteranopia: return Apply(kDeuteranopia, c);
        case Vision::Tritanopia: return Apply(kTritanopia, c);
        case Vision::Grey: {
            // These are the y weights of ToLab, so the grey keeps the lightness of the colour it
            // replaces.
            const double y = Clamp01(0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b);
            return {y, y, y};
        }
    }
    return c;
}

Lab SeenAs(Vision v, Rgb8 c) { return ToLab(Simulate(v, ToLinear(c))); }

// Dividing by the summed alpha keeps transparent pixels from darkening the mean: opaque white
// beside fully transparent black stays white. If the spans differ in length, the extra entries are
// ignored.
LinearRgb MeanColour(std::span<const uint32_t> pixels, std::span<const uint8_t> alpha) {
    double r = 0, g = 0, b = 0, w = 0;
    const size_t n = std::min(pixels.size(), alpha.size());
    for (size_t i = 0; i < n; ++i) {
        const double a = alpha[i] / 255.0;
        const uint32_t p = pixels[i];
        r += a * SrgbToLinear(static_cast<uint8_t>(p >> 16));
        g += a * SrgbToLinear(static_cast<uint8_t>(p >> 8));
        b += a * SrgbToLinear(static_cast<uint8_t>(p));
        w += a;
    }
    // With no pixels, or only transparent ones, the result is black instead of a division by zero.
    if (w == 0) return {};
    return {r / w, g / w, b / w};
}

// With fewer than two colours there is no pair: the result is 1e9 and first and second are left
// untouched. On a tie the earliest pair in index order stays, because only a strictly smaller
// difference replaces it.
double ClosestPair(std::span<const LinearRgb> colours, Vision v, int* first, int* second) {
    std::vector<Lab> seen;
    for (const LinearRgb& c : colours) seen.push_back(ToLab(Simulate(v, c)));
    double best = 1e9;
    for (size_t i = 0; i < seen.size(); ++i) {
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const double d = Ciede2000(seen[i], seen[j]);
            if (d < best) {
                best = d;
                if (first != nullptr) *first = static_cast<int>(i);
                if (second != nullptr) *second = static_cast<int>(j);
            }
        }
    }
    return best;
}

}  // namespace fizzant::colour
