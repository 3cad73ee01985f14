#pragma once
// The look shared by the dialog pictures: glossy candy faces with a lip that
// sink when pressed, soap bubbles, and light plates framing groups of controls.
#include "assets/art/UiArt.h"

#include <cstdint>
#include <string_view>

namespace fizzant::art::ui {

// One colour family of a glossy face: light top, body, dark rim.
struct Candy {
    Rgba light;
    Rgba body;
    Rgba rim;
};

inline constexpr Candy kGreen{{170, 240, 110, 255}, {52, 168, 44, 255}, {18, 86, 24, 255}};
inline constexpr Candy kBlue{{130, 206, 255, 255}, {34, 120, 222, 255}, {12, 52, 128, 255}};
inline constexpr Candy kOrange{{255, 196, 120, 255}, {232, 92, 36, 255}, {122, 34, 12, 255}};
inline constexpr Candy kGrey{{222, 226, 230, 255}, {160, 166, 172, 255}, {98, 104, 112, 255}};

inline constexpr Rgba kPlateFill{228, 246, 255, 255};  // the plates the control panel's buttons sit on
inline constexpr Rgba kPlateRim{70, 140, 210, 255};
inline constexpr Rgba kLabelInk{0, 0, 64, 255};  // the dialogs' label colour

enum class Face { Up, Down, Disabled };

// Adds a line of text to the path centred on (cx, cy) by its ink across and by
// the height of a capital upright, so that descenders hang below and every
// caption sits on the same line whatever its letters.
void CaptionPath(cairo_t* cr, std::string_view text, double cx, double cy);

// Paints a glossy rounded face filling (x, y, w, h), its lowest 2 pixels a lip;
// pressed, the face sits 2 pixels lower on the lip and leaves the top clear.
void GlossyFace(cairo_t* cr, double x, double y, double w, double h, double radius, const Candy& c, Face face);

// A soap bubble: clear middle, tinted edge, a bright highlight at the upper left.
void Bubble(cairo_t* cr, double cx, double cy, double r, Rgba tint, double opacity);

// Scatters bubbles over a w x h area from a seed; with wrap, bubbles crossing
// an edge are repeated on the other side so the picture tiles.
void BubbleField(cairo_t* cr, int w, int h, uint32_t seed, int count, double minR, double maxR, Rgba tint,
                 double opacity, bool wrap);

// A rounded plate behind a group of controls, with a soft shadow and a rim.
void Plate(cairo_t* cr, double x, double y, double w, double h, Rgba fill, Rgba rim);

// A glossy pill carrying a group's title, centred on (cx, cy).
void TitlePill(cairo_t* cr, const Fonts& fonts, std::string_view text, double cx, double cy, const Candy& c);

}  // namespace fizzant::art::ui
