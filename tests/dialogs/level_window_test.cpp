// The level creation dialog's window on SDL's headless video driver: it opens,
// gives way to a quit request as a Cancel, and leaves the request for its caller.
#include <gtest/gtest.h>

#include <SDL.h>

#include "dialogs/Dialogs.h"

namespace fizzant {
namespace {

TEST(LevelDialogWindow, QuitRequestCancelsAndStaysQueued) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const bool viewOnly : {false, true}) {
        LevelRules rules;
        rules.SetBuiltIn(0);
        rules.colourCount = 40;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        EXPECT_FALSE(RunLevelCreationDialog(nullptr, rules, viewOnly));
        // Closed before any tick: the name as the box showed it; the counts held
        // to the boxes' ranges unless viewing.
        EXPECT_EQ(rules.name, "Copy of Easy");
        EXPECT_EQ(rules.colourCount, viewOnly ? 40 : 12);
        SDL_Event e{};
        bool quitSeen = false;
        while (SDL_PollEvent(&e) != 0) quitSeen = quitSeen || e.type == SDL_QUIT;
        EXPECT_TRUE(quitSeen);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace fizzant
