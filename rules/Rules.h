#pragma once
// Levels, their high scores, the level list and the save files of the rules and
// preferences. Plain C++ with no platform header.
//
// - LevelRules (rules/LevelRules.h): one level's rule set, its random draws
//   (all from SharedRandom(), in a fixed order) and its difficulty estimate;
//   HighScoreTable, the level's best five results.
// - Random (rules/Random.h) and Clock (rules/Clock.h): the one generator and
//   the millisecond clock the game is defined with.
#include "rules/Clock.h"
#include "rules/LevelRules.h"
#include "rules/Random.h"
