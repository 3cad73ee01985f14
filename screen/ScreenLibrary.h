#pragma once
// fizzant_screen, the whole folder in one include: the game screen. It turns
// the session into the picture the player sees and drives the session from
// the window's tick.
//
// What it promises:
// - Screen (Screen.h): what a window needs of any screen it shows; GameScreen
//   is the one screen of the game.
// - GameScreen (GameScreen.h) owns the art and three full-window surfaces; the
//   window shows GetSurface() and repaints only the rectangles the screen
//   reports through its ScreenHost (ScreenHost.h). Per tick only what moved is
//   copied and reported; a full redraw happens only on a size change, a texture
//   change or a new round.
// - Update(elapsed) is the tick: a tick over 500 ms, an open control panel or a
//   view under 500 pixels wide does nothing; an overlay (pause, help, high
//   scores) or the round summary keeps the engine from stepping. Otherwise it
//   samples the pointer and the buttons, steps the session and moves it to
//   RoundWon (Sound::RoundWon) or GameOver.
// - The engine's sounds go to a SoundSink (SoundSink.h); the drawing reads the
//   millisecond clock it is given, so the same session, flags and clock give the
//   same picture.
// - Without a window it runs through HeadlessHost (HeadlessHost.h): tests and
//   fizzant-tool render use it.
//
// Costs: a tick touches only the movers', the fan's, the changed cells' and the
// panel's rectangles. Not thread-safe: the window must never run Update at the
// same time as any other call into the screen or the session.
// No SDL or platform header is used here.
#include "screen/BitmapFont.h"
#include "screen/GameScreen.h"
#include "screen/HeadlessHost.h"
#include "screen/Screen.h"
#include "screen/ScreenHost.h"
#include "screen/ScreenLayout.h"
#include "screen/SoundSink.h"
