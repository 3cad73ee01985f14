#pragma once
// Fizzant's game engine.
//
// The promise: the same seed of SharedRandom(), the same inputs to Step and the
// same step lengths from the clock give the same game, bit for bit, from the
// same build (the same compiler and flags; no multiply-add is ever fused in
// the engine's doubles) on the same processor family. Between families it
// may not hold, and x86-64 with and without FMA already count as two: the C
// library picks its atan2 and sincos at run time, fused multiply-add versions
// where the processor has them, and their last bits can differ. So the
// recorded games of tests/engine/golden_play_test.cpp are checked on x86-64
// processors with FMA, where they were recorded. The session
// reaches the outside only through the millisecond clock, the shared random
// generator and the SessionEvents (sounds, cursor fade) it is given; playing
// reports nothing and raises nothing. Only GAME.SAV touches files
// (engine/GameSave.h): the loader keeps a file it cannot use as GAME.SAV.bak
// and names it in one diagnostic line (base/Diagnostics.h), and the writer
// replaces the file atomically.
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
// - The headless run (engine/Simulation.h): RunSimulation on a ManualClock
//   with scripted, fixed or random input; the tool and the soak tests use it.
#include "engine/GameSave.h"
#include "engine/GameSession.h"
#include "engine/HexCell.h"
#include "engine/HexGrid.h"
#include "engine/MovingBubble.h"
#include "engine/Scoring.h"
#include "engine/Simulation.h"
#include "engine/StateChanges.h"
#include "engine/Summaries.h"
