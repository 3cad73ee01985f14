#pragma once
// Levels, their high scores, the level list, and the save files of the rules
// and the preferences. Plain C++ with no platform header; nothing here knows
// the engine. It stands on the foundation (base/Base.h): the random
// generator its draws come from, the archive encoding and the file reader
// and writer of its save files.
//
// What this folder promises:
// - LevelRules (rules/LevelRules.h): one level's rule set, its random draws
//   (all from SharedRandom(), in a fixed order, so the same generator state
//   gives the same results) and its difficulty estimate; HighScoreTable, the
//   level's best five results, and the lines of the high-score panel.
// - RuleList (rules/RuleList.h): the levels the player chooses from and
//   RULES.SAV; the five built-ins are always restored at load.
// - Preferences (rules/Preferences.h): the values of PREFS.SAV.
// - The save files (rules/SaveFile.h): their names and largest sizes, the
//   save folder's lock and the clearing of a cut-short save's temporaries.
// - The options file beside the save files (rules/GameOptions.h).
#include "rules/GameOptions.h"
#include "rules/LevelRules.h"
#include "rules/Preferences.h"
#include "rules/RuleList.h"
#include "rules/SaveFile.h"
