#pragma once
// The game screen's pictures, one registration function per file (game_*.cpp),
// and the drawings that several pictures share (the help card and the panel
// icons show bubbles and creatures too).
#include "assets/art/ArtKit.h"

namespace fizzant::art {

void RegisterBubbleArt(Registry& reg);    // game_bubbles.cpp
void RegisterPauseArt(Registry& reg);     // game_pause.cpp
void RegisterEnemyArt(Registry& reg);     // game_enemies.cpp
void RegisterFriendArt(Registry& reg);    // game_friends.cpp (friends and letters)
void RegisterCreatureArt(Registry& reg);  // game_creatures.cpp
void RegisterFanArt(Registry& reg);       // game_fan.cpp (fan and bird)
void RegisterPanelArt(Registry& reg);     // game_panel.cpp
void RegisterFontArt(Registry& reg);      // game_font.cpp (font and level names)
void RegisterTextureArt(Registry& reg);   // game_textures.cpp
void RegisterHelpArt(Registry& reg);      // game_help.cpp

// The program's icon for the desktop at `size` pixels (app_icon.cpp).
Canvas DrawAppIcon(int size);
// A bubble of kind 0 to 13 (12 wild, 13 doom) with a round alpha edge.
Canvas BubbleCanvas(int kind, int size);
// The power bar texture 229, 230 or 228.
Image PowerBarTexture(int id);
// The game's yellow lettering: fills and outlines the current path.
void FillLettering(cairo_t* cr, double baseline, double capHeight, double outline, double boldness = 1.0);
// The font size of the lettering face whose capitals are capHeight tall.
double LetteringSize(cairo_t* cr, const Fonts& fonts, double capHeight);

}  // namespace fizzant::art
