#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/MainWindowRules.h"

namespace fizzant {
namespace {

using S = SessionState;
using E = FocusEvent;

enum class Before { Nothing, PausedByP, PausedByFocus, Help, Scores };

OverlayFlags FlagsOf(Before b) {
    OverlayFlags f;
    f.paused = b == Before::PausedByP || b == Before::PausedByFocus;
    f.helpShown = b == Before::Help;
    f.scoresShown = b == Before::Scores;
    return f;
}

struct Row {
    S state;
    Before before;
    E event;
    bool paused;       // after
    bool focusPaused;  // after
    bool optionOn = true;
    bool panelOpen = false;
};

// Session states x events: only a round in play, with nothing over it,
// pauses; only a click ends a pause the focus took.
const Row kRows[] = {
    {S::Playing, Before::Nothing, E::FocusLost, true, true},
    {S::Playing, Before::Nothing, E::Minimised, true, true},
    {S::Playing, Before::Nothing, E::FocusBack, false, false},
    {S::Playing, Before::Nothing, E::Click, false, false},
    {S::NoGame, Before::Nothing, E::FocusLost, false, false},
    {S::NoGame, Before::Nothing, E::Minimised, false, false},
    {S::RoundWon, Before::Nothing, E::FocusLost, false, false},
    {S::RoundWon, Before::Nothing, E::Minimised, false, false},
    {S::GameOver, Before::Nothing, E::FocusLost, false, false},
    {S::GameOver, Before::Nothing, E::Minimised, false, false},
    {S::ShowingScores, Before::Nothing, E::FocusLost, false, false},
    {S::ShowingScores, Before::Nothing, E::Minimised, false, false},
    // Overlays stay as they are.
    {S::Playing, Before::PausedByP, E::FocusLost, true, false},
    {S::Playing, Before::PausedByP, E::Minimised, true, false},
    {S::Playing, Before::Help, E::FocusLost, false, false},
    {S::Playing, Before::Scores, E::Minimised, false, false},
    {S::GameOver, Before::PausedByP, E::FocusLost, true, false},
    // The way back: the focus alone does not resume, a click does, but not
    // a pause of the P key.
    {S::Playing, Before::PausedByFocus, E::FocusBack, true, true},
    {S::Playing, Before::PausedByFocus, E::FocusLost, true, true},
    {S::Playing, Before::PausedByFocus, E::Click, false, false},
    {S::Playing, Before::PausedByP, E::Click, true, false},
    // The option off, or a dialog open: nothing at all.
    {S::Playing, Before::Nothing, E::FocusLost, false, false, false},
    {S::Playing, Before::Nothing, E::Minimised, false, false, false},
    {S::Playing, Before::Nothing, E::FocusLost, false, false, true, true},
    {S::Playing, Before::Nothing, E::Minimised, false, false, true, true},
    {S::Playing, Before::PausedByFocus, E::Click, true, true, true, true},
};

TEST(FocusRule, SessionStatesByEvents) {
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& r = kRows[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        OverlayFlags flags = FlagsOf(r.before);
        bool focusPaused = r.before == Before::PausedByFocus;
        ApplyFocusEvent(r.event, {r.optionOn, r.state, r.panelOpen}, flags, focusPaused);
        OverlayFlags want = FlagsOf(r.before);
        want.paused = r.paused;
        EXPECT_EQ(flags, want);
        EXPECT_EQ(focusPaused, r.focusPaused);
    }
}

TEST(FocusWatcher, EventsFromTheWindowsState) {
    struct Look {
        bool focused, minimised;
        std::optional<E> event;
    };
    const std::vector<Look> looks = {
        {false, false, std::nullopt},  // never had the focus: nothing to lose
        {false, false, std::nullopt}, {true, false, E::FocusBack},  {true, false, std::nullopt},
        {false, false, E::FocusLost}, {false, false, std::nullopt},  // told once
        {true, false, E::FocusBack},  {true, true, E::Minimised},   {false, true, std::nullopt},
        {false, false, std::nullopt},  // restored without the focus
        {true, false, E::FocusBack},  {false, true, E::Minimised},
    };
    FocusWatcher w;
    for (size_t i = 0; i < looks.size(); ++i) {
        EXPECT_EQ(w.Observe(looks[i].focused, looks[i].minimised), looks[i].event) << "look " << i;
    }
}

TEST(FocusWatcher, ForgetWaitsForTheFocusAgain) {
    FocusWatcher w;
    EXPECT_EQ(w.Observe(true, false), E::FocusBack);
    // A dialog took the focus and gave it back late: nothing is lost meanwhile.
    w.Forget();
    EXPECT_EQ(w.Observe(false, false), std::nullopt);
    EXPECT_EQ(w.Observe(true, false), E::FocusBack);
    EXPECT_EQ(w.Observe(false, false), E::FocusLost);
}

}  // namespace
}  // namespace fizzant
