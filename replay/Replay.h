#pragma once
// Fizzant's recorded games.
//
// The promise: a game is its start (the level and the generator's state, or
// the GAME.SAV it was continued from) and, step by step, what the engine
// read (the aim, the buttons, the clock); played again by the same engine
// version it ends in the same state, whose digest and score the replay
// carries. Recording costs a few tens of nanoseconds a step.
//
// - The replay file (replay/ReplayFile.h): the format, its bounded reading
//   and atomic writing.
// - Recording and playing (replay/Recording.h): GameRecorder, the session's
//   observer; ReplayPlayer, which plays a replay into a session step by
//   step; CheckReplay; SessionDigest.
// - The replays folder (replay/ReplayFolder.h): the last games and the
//   table entries' replays, bounded, touching no file it did not write.
// - What the game does with them (replay/GameRecords.h).
#include "replay/GameRecords.h"
#include "replay/Recording.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
