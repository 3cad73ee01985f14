// The signals that end the game (the terminal closing, Ctrl+C, kill) all
// arrive as the one close request every loop of the game understands.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>

#include "app/Platform.h"

namespace fizzant {
namespace {

// Waits up to `ms` for SDL_QUIT.
bool QuitArrives(uint32_t ms = 2000) {
    const uint32_t until = SDL_GetTicks() + ms;
    SDL_Event e;
    while (SDL_GetTicks() < until) {
        if (SDL_WaitEventTimeout(&e, 100) != 0 && e.type == SDL_QUIT) return true;
    }
    return false;
}

TEST(CloseSignals, HangUpInterruptAndTerminateAllAskToClose) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    struct sigaction before {};
    sigaction(SIGHUP, nullptr, &before);
    {
        const CloseSignals signals;
        for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
            std::raise(signal);  // the process goes on
            EXPECT_TRUE(QuitArrives()) << signal;
            EXPECT_EQ(CloseSignals::LastSignal(), signal);
        }
        EXPECT_FALSE(QuitArrives(300));  // one request per signal
    }
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    SDL_Quit();
}

}  // namespace
}  // namespace fizzant
