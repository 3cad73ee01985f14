// The engine's public face compiles and links as one header.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace fizzant {
namespace {

TEST(EngineApi, ConstructedSessionHasNoGame) {
    const GameSession session;
    EXPECT_EQ(session.state, SessionState::NoGame);
    EXPECT_EQ(session.lives, 0);
    EXPECT_TRUE(session.movers.empty());
    EXPECT_TRUE(session.letterMarks.empty());
}

}  // namespace
}  // namespace fizzant
