// The game screen's costs: one tick (step, restore of last tick's rectangles,
// changed cells, movers, fan and panel) and one full redraw, at 800 x 600 and
// 1024 x 768, over a game played for a while so that bubbles are moving.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "screen/ScreenLibrary.h"

namespace fizzant {
namespace {

struct Game {
    explicit Game(int32_t gsi) : host(session) {
        SetGameClock(&clock);
        session.SetClock(&clock);
        session.rules.SetBuiltIn(2);
        SeedSharedRandom(1);
        session.NewGame();
        host.flags.resolution = gsi;
        host.clientSize = gsi == 0 ? Size{800, 600} : Size{1024, 768};
        screen = std::make_unique<GameScreen>(session);
        session.SetEvents(*screen);
        screen->SetHost(&host);
        screen->SetClock(&clock);
        screen->Resize(host.clientSize.width, host.clientSize.height);
        host.cursor = Centre(screen->BoardRect());
        for (int i = 0; i < 300; ++i) Tick();
    }
    ~Game() { SetGameClock(nullptr); }
    void Tick() {
        clock.Advance(30);
        screen->Update(30);
        // The pixels the tick reports, and what of them is sent once merged.
        for (const Rect& r : host.invalidated) reported += static_cast<double>(r.Width()) * r.Height();
        MergeChangedRects(host.invalidated);
        for (const Rect& r : host.invalidated) sent += static_cast<double>(r.Width()) * r.Height();
        rects += static_cast<double>(host.invalidated.size());
        ++ticks;
        host.invalidated.clear();
        // Keep the round going: a won or lost round would freeze the picture.
        if (session.state != SessionState::Playing) session.NewGame();
    }
    ManualClock clock{1000};
    GameSession session;
    HeadlessHost host;
    std::unique_ptr<GameScreen> screen;
    double reported = 0, sent = 0, rects = 0, ticks = 0;
};

void BM_Tick(benchmark::State& state) {
    Game g(static_cast<int32_t>(state.range(0)));
    g.reported = g.sent = g.rects = g.ticks = 0;
    for (auto _ : state) g.Tick();
    state.counters["movers"] = static_cast<double>(g.session.movers.size());
    state.counters["px_reported"] = g.reported / g.ticks;
    state.counters["px_sent"] = g.sent / g.ticks;
    state.counters["rects_sent"] = g.rects / g.ticks;
}
BENCHMARK(BM_Tick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
    Game g(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) g.screen->Resize(g.host.clientSize.width, g.host.clientSize.height);
}
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fizzant

BENCHMARK_MAIN();
