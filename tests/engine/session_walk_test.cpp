// The walk over a session's fields that the game's digests are made from.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "base/Random.h"
#include "engine/GameSession.h"
#include "engine/SessionWalk.h"

namespace fizzant {
namespace {

struct Collected final : SessionFieldVisitor {
    std::vector<uint8_t> bytes;
    std::vector<SessionField> fields;
    void Value(SessionField field, const void* data, size_t size) override {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        if (fields.empty() || fields.back() != field) fields.push_back(field);
    }
};

Collected Walked(const GameSession& s, CellForm cells) {
    Collected c;
    WalkSession(s, cells, c);
    return c;
}

// A round under way, with a mover and a creature waiting to come back, so
// that no list is empty.
GameSession Started() {
    SharedRandom().Seed(41);
    GameSession s;
    s.NewGame();
    s.movers.push_back(MovingBubble{});
    s.movers.back().cell.Init(2, Creature::None);
    s.respawnQueue.push_back(-19);
    return s;
}

// Each field once, in the order of SessionField, none missing: a digest that
// skips a field by its name skips that field and no other.
TEST(SessionWalk, EveryFieldOnceInOrder) {
    const Collected c = Walked(Started(), CellForm::GameValues);
    ASSERT_FALSE(c.fields.empty());
    EXPECT_EQ(c.fields.front(), SessionField::State);
    for (size_t i = 0; i < c.fields.size(); ++i) {
        EXPECT_EQ(static_cast<int>(c.fields[i]), static_cast<int>(i)) << "field " << i << " out of order or missing";
    }
    EXPECT_EQ(c.fields.back(), SessionField::LastStepTime) << "a field after the last one walked";
}

// The redraw flags the screen clears as it draws reach only the stored form;
// a change of the game shows in both.
TEST(SessionWalk, RedrawFlagsOnlyInTheStoredForm) {
    const GameSession before = Started();
    struct Case {
        const char* what;
        void (*change)(GameSession&);
        bool seenAsGameValues;
    };
    const Case cases[] = {
        {"board redraw flags cleared", [](GameSession& s) { s.ClearRedrawFlags(); }, false},
        {"a mover's redraw flag", [](GameSession& s) { s.movers.back().cell.redraw = 2; }, false},
        {"a bubble popped from the board",
         [](GameSession& s) {
             s.CellAt({5, 1}).content = Content::Empty;
         },
         true},
        {"a mover's creature's frame", [](GameSession& s) { s.movers.back().cell.animFrame = 3; }, true},
    };
    for (const Case& c : cases) {
        GameSession after = before;
        c.change(after);
        EXPECT_EQ(Walked(before, CellForm::GameValues).bytes != Walked(after, CellForm::GameValues).bytes,
                  c.seenAsGameValues)
            << c.what;
        EXPECT_TRUE(Walked(before, CellForm::Stored).bytes != Walked(after, CellForm::Stored).bytes) << c.what;
    }
}

}  // namespace
}  // namespace fizzant
