#pragma once
// The foundation every layer of the game stands on. Plain C++ with no
// platform header beyond POSIX files; it depends on nothing of ours.
//
// What this folder promises:
// - Random (base/Random.h) and Clock (base/Clock.h): the one generator and
//   the millisecond clock the game is defined with.
// - Windows-1252 conversions (base/CodePage.h).
// - ArchiveReader / ArchiveWriter (base/Archive.h): the byte encoding shared
//   by all save files. Reads are bounds-checked and fail instead of reading
//   past the end; counts and lengths are bounded by what the data holds.
// - Files (base/Files.h): the one bounded whole-file reader, the one atomic
//   writer (a failed write leaves the old file), and a copy NAME.bak of any
//   file that exists but could not be used, made before anything writes
//   over it.
// - The content and creature codes of a cell and the width of the panels
//   over the board (base/GameCodes.h), shared by the rules, the engine and
//   the screen.
// - The game's atan2, cosine, sine and power (base/GameMath.h): the same
//   bits on every processor, one by one or several at a time.
#include "base/Archive.h"
#include "base/Clock.h"
#include "base/CodePage.h"
#include "base/Files.h"
#include "base/GameMath.h"
#include "base/GameCodes.h"
#include "base/Random.h"
