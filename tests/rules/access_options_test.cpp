// The keys of the game's actions and the other aids in settings.json: one
// key per action with the clashes refused, and every value kept across a
// write and a read, a damaged one taking its default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/GameOptions.h"

namespace fizzant {
namespace {

TEST(KeyBindings, TheGameComesWithTheKeysItAlwaysHad) {
    const KeyBindings keys = KeyBindings::Defaults();
    const struct {
        const char* key;
        KeyAction action;
    } cases[] = {
        {"Up", KeyAction::Up},
        {"w", KeyAction::Up2},
        {"A", KeyAction::Left2},
        {"D", KeyAction::Right2},
        {"Space", KeyAction::Action},
        {"P", KeyAction::Pause},
        {"H", KeyAction::Help},
        {"F1", KeyAction::Help2},
        {"S", KeyAction::Scores},
        {"B", KeyAction::Playfield},
        {"F", KeyAction::Backdrop},
        {"F4", KeyAction::FullScreen},
        {"Escape", KeyAction::ControlPanel},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys.ActionOf(c.key), c.action) << c.key;
    }
    // S shows the high scores, so the second "down" waits for a key.
    EXPECT_EQ(keys.KeyOf(KeyAction::Down2), "");
    EXPECT_EQ(keys.ActionOf(""), std::nullopt);
}

TEST(KeyBindings, OneKeyPerActionAndClashesAreRefusedWithTheirReason) {
    KeyBindings keys = KeyBindings::Defaults();
    const struct {
        KeyAction action;
        const char* key;
        const char* refusal;  // a piece of the reason, or null: taken
    } steps[] = {
        {KeyAction::Down2, "S", "High scores"},  // S is taken
        {KeyAction::Boost, "p", "Pause"},        // whatever the case
        {KeyAction::Scores, "Tab", nullptr},     // S is free now
        {KeyAction::Down2, "S", nullptr},
        {KeyAction::Boost, "X", nullptr},  // its own key again
        {KeyAction::ControlPanel, "", "control panel needs a key"},
        {KeyAction::Pause, "", nullptr},  // P has no meaning now
        {KeyAction::Slow, "P", nullptr},
    };
    for (const auto& s : steps) {
        const std::optional<std::string> refused = keys.Bind(s.action, s.key);
        if (s.refusal == nullptr) {
            EXPECT_FALSE(refused) << KeyActionId(s.action) << " " << s.key << ": " << refused.value_or("");
            EXPECT_EQ(keys.KeyOf(s.action), s.key);
        } else {
            ASSERT_TRUE(refused) << KeyActionId(s.action) << " " << s.key;
            EXPECT_NE(refused->find(s.refusal), std::string::npos) << *refused;
        }
    }
    EXPECT_EQ(keys.ActionOf("s"), KeyAction::Down2);
    EXPECT_EQ(keys.ActionOf("Tab"), KeyAction::Scores);
    EXPECT_EQ(keys.ActionOf("P"), KeyAction::Slow);
    EXPECT_EQ(keys.KeyOf(KeyAction::ControlPanel), "Escape");
}

TEST(AccessOptions, EveryAidIsKeptAcrossAWriteAndARead) {
    GameOptions o;
    o.access.gameSpeed = 70;
    o.access.holdToggles = true;
    o.access.padDeadZone = 35;
    o.access.padSpeed = 150;
    ASSERT_FALSE(o.access.keys.Bind(KeyAction::Scores, "Tab"));
    ASSERT_FALSE(o.access.keys.Bind(KeyAction::Down2, "S"));
    ASSERT_FALSE(o.access.keys.Bind(KeyAction::Help2, ""));
    std::vector<std::string> problems;
    EXPECT_EQ(ParseGameOptions(FormatGameOptions(o), problems), o);
    EXPECT_TRUE(problems.empty());
    // Two keys swapped in the file read back swapped.
    problems.clear();
    const GameOptions swapped = ParseGameOptions(R"({"key_bindings": {"boost": "Z", "slow": "X"}})", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(swapped.access.keys.KeyOf(KeyAction::Boost), "Z");
    EXPECT_EQ(swapped.access.keys.KeyOf(KeyAction::Slow), "X");
}

TEST(AccessOptions, ADamagedValueTakesItsDefault) {
    const struct {
        const char* json;
        const char* problem;  // a piece of the line reported
    } cases[] = {
        {R"({"game_speed": 55})", "game_speed"},  // not a step of 10
        {R"({"game_speed": 40})", "game_speed"},  // slower than the slowest
        {R"({"game_speed": 110})", "game_speed"},
        {R"({"game_speed": "slow"})", "game_speed"},
        {R"({"hold_toggles": 1})", "hold_toggles"},
        {R"({"pad_dead_zone": 99})", "pad_dead_zone"},
        {R"({"pad_speed": 0})", "pad_speed"},
        {R"({"key_bindings": "arrows"})", "key_bindings"},
        {R"({"key_bindings": {"up": 38}})", "key_bindings.up"},
        {R"({"key_bindings": {"boost": "Escape"}})", "Control panel"},  // a clash with the control panel's own key
    };
    const AccessOptions defaults;
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const GameOptions o = ParseGameOptions(c.json, problems);
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(o.access.gameSpeed, defaults.gameSpeed) << c.json;
        EXPECT_EQ(o.access.holdToggles, defaults.holdToggles);
        EXPECT_EQ(o.access.padDeadZone, defaults.padDeadZone);
        EXPECT_EQ(o.access.padSpeed, defaults.padSpeed);
        EXPECT_EQ(o.access.keys.KeyOf(KeyAction::Up), "Up") << c.json;
        EXPECT_EQ(o.access.keys.KeyOf(KeyAction::ControlPanel), "Escape") << c.json;
    }
}

}  // namespace
}  // namespace fizzant
