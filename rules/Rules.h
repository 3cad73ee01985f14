#pragma once
// Levels, their high scores, the level list, and the save files with their
// encoding; and beneath them the foundation every layer uses: the random
// generator, the clock, the archive encoding, save-file writing and the code
// page. Plain C++ with no platform header; nothing here knows the engine.
//
// The foundation stays in this folder rather than one of its own: the
// project's layout names its folders and gives it no other home; it is a few
// small files that depend on nothing, with the level rules as their main
// user; and a folder that needs only the generator or the clock (screen,
// audio) links this static library and takes from it only what it uses.
//
// What this folder promises:
// - LevelRules (rules/LevelRules.h): one level's rule set, its random draws
//   (all from SharedRandom(), in a fixed order, so the same generator state
//   gives the same results) and its difficulty estimate; HighScoreTable, the
//   level's best five results, and the lines of the high-score panel.
// - RuleList (rules/RuleList.h): the levels the player chooses from and
//   RULES.SAV; the five built-ins are always restored at load.
// - Preferences (rules/Preferences.h): the values of PREFS.SAV.
// - ArchiveReader / ArchiveWriter (rules/Archive.h): the byte encoding shared
//   by all save files. Reads are bounds-checked and fail instead of reading
//   past the end; counts and lengths are bounded by what the data holds.
// - Save files (rules/SaveFile.h): whole-file reads, atomic writes (a failed
//   write leaves the old file), and a copy NAME.bak of any file that exists
//   but could not be used, made before anything writes over it.
// - Windows-1252 conversions (rules/CodePage.h).
// - Random (rules/Random.h) and Clock (rules/Clock.h): the one generator and
//   the millisecond clock the game is defined with.
// - The content and creature codes of a cell and the width of the panels
//   over the board (rules/GameCodes.h), shared with the engine and the screen.
#include "rules/Archive.h"
#include "rules/Clock.h"
#include "rules/CodePage.h"
#include "rules/GameCodes.h"
#include "rules/LevelRules.h"
#include "rules/Preferences.h"
#include "rules/Random.h"
#include "rules/RuleList.h"
#include "rules/SaveFile.h"
