#pragma once
// Fizzant's game engine.
//
// The promise: the same seed of SharedRandom(), the same inputs to Step and the
// same step lengths from the clock give the same game, bit for bit, on every
// processor and with every compiler we build with. The engine's doubles use
// only + - * / and sqrt, which are correctly rounded everywhere, and the
// transcendental functions of base/GameMath.h, whose results are the same
// bits on every processor, one by one or several at a time; nothing is ever
// fused into a multiply-add or reordered (every target is built with
// -ffp-contract=off, and the configure refuses a flag that would allow it:
// cmake/ExactArithmetic.cmake). tools/same-game-variants.sh, part of
// tools/test.sh, proves it: the recorded games of
// tests/engine/golden_play_test.cpp and 30 random-bot games, the difficulty
// estimates, the bots' measured difficulties and the final states of
// tools/same_game.sh come out the same on
// x86-64 with the C library's FMA paths on and off, with the direction batch
// at one, two, four and eight lanes, built for the baseline x86-64 and with
// -march=native, with GCC and with Clang, and on aarch64 (a cross build run
// under qemu-user). The engine reaches the outside only through the
// millisecond clock, the shared random generator and the SessionEvents
// (sounds, cursor fade) it is given; playing reports nothing and raises
// nothing. Only GAME.SAV touches files (engine/GameSave.h): the loader keeps
// a file it cannot use as GAME.SAV.bak and names it in one diagnostic line
// (base/Diagnostics.h), and the writer replaces the file atomically.
//
// - GameSession (engine/GameSession.h): the engine object; NewGame, NewRound,
//   Step, the state queries, and the board, mover, popping, creature, round
//   and control operations the step is made of.
// - HexCell (engine/HexCell.h): the 48-byte record of one board cell (its
//   content and creature codes are those of base/GameCodes.h).
// - MovingBubble (engine/MovingBubble.h): the 96-byte record of anything that
//   moves, its states and the contact flags.
// - The grid's geometry (engine/HexGrid.h): cell positions, neighbours,
//   the nearest cell.
// - What each creature does, its timing and its sound: its row of the
//   creature table (base/Creatures.h); the sounds by name (base/Sounds.h).
// - The round's points (engine/Scoring.h): the capped count lines and the
//   time bonus that RoundScore adds up.
// - The panels' text (engine/Summaries.h): round and game-over summaries, the
//   high-score lines by state, and RecordHighScore.
// - The session's state changes (engine/StateChanges.h): AfterStep (RoundWon
//   with Sound::RoundWon, GameOver with EndGame) and ActionMove (the action
//   key by state).
// - GAME.SAV (engine/GameSave.h): LoadGameSave at start-up, SaveGameSave at
//   exit; a damaged file leaves the session as it was (no game to continue).
// - The session's fields one by one (engine/SessionWalk.h): WalkSession, in
//   one order, each cell by its game values or its stored bytes, for the
//   digests of recorded and golden games.
// - The headless run (engine/Simulation.h): RunSimulation on a ManualClock
//   with scripted, fixed or random input; the tool and the soak tests use it.
#include "engine/GameSave.h"
#include "engine/GameSession.h"
#include "engine/HexCell.h"
#include "engine/HexGrid.h"
#include "engine/MovingBubble.h"
#include "engine/Scoring.h"
#include "engine/SessionWalk.h"
#include "engine/Simulation.h"
#include "engine/StateChanges.h"
#include "engine/Summaries.h"
