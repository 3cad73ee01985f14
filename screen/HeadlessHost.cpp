/*
 * Records a score under playerName and the session's round, returning false when Insert's result
 * is negative.
 */
#include "screen/HeadlessHost.h"

namespace fizzant {

bool HeadlessHost::RecordHighScore(int32_t score) {
    return session.rules.highScores.Insert(score, playerName, session.round) >= 0;
}

}  // namespace fizzant
