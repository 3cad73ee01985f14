/*
 * Turns a level's rates into random choices, the time between arrivals and a difficulty figure,
 * and maintains and lays out its best results. The bubble and creature draws compare numbers from
 * 0..999 with chances per thousand. They share one generator, so the number and order of draws are
 * part of the result: one more, one fewer or two swapped changes what follows from the same state.
 * PickLetterSlots chooses the round's letters, which FillLetterCell and DrawFriend then hand out;
 * SetLevel sets the level that DrawEnemy reads.
 */
#include "rules/LevelRules.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/GameMath.h"
#include "base/Random.h"

namespace fizzant {
namespace {

// A draw from 0..n-1 of the shared generator.
int32_t Draw(int32_t n) { return SharedRandom().Modulo(n); }

// Truncation toward zero of a chance computed from a rate. Rates come from
// files as they stand; one that is not a number or far out of range must not
// make the conversion undefined, so it saturates (and NaN counts as 0).
int32_t Truncate(double value) {
    // Tested first, because NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(value);
}

// One row of the built-in table; the other values keep their defaults.
struct BuiltIn {
    const char* name;
    double arrivalRate;
    double creatureRate;
    double wildRate;
    double doomRate;
    int32_t colourCount;
    bool speedupAfterCrown;
    double speedPerLevel;
    double coloursPerLevel;
    double creaturesPerLevel;
    bool occasionalDoom;
};

// Values go by position. A row fewer than BuiltInCount() would still compile and leave a null
// name.
constexpr BuiltIn kBuiltIns[LevelRules::BuiltInCount()] = {
    {"Easy", 0.0, 0.3, 0.8, 0.0, 6, false, 0.5, 0.25, 0.25, false},
    {"Medium", 0.25, 0.4, 0.5, 0.0, 6, true, 0.5, 0.5, 0.5, false},
    {"Normal", 0.5, 0.5, 0.4, 0.4, 7, true, 0.5, 0.5, 0.5, false},
    {"Hard", 0.75, 0.6, 0.4, 0.4, 7, true, 0.5, 0.5, 0.5, false},
    {"Insane", 1.0, 0.8, 0.4, 0.6, 7, true, 0.75, 0.5, 0.75, true},
};

}  // namespace

// Setting the defaults picks letter slots, so constructing a LevelRules takes at least three draws
// from the shared generator.
LevelRules::LevelRules() { SetDefaults(); }

void LevelRules::SetDefaults() {
    boardColumns = 20;
    boardRows = 20;
    name = "Default";
    doomRate = wildRate = creatureRate = arrivalRate = 0.5;
    speedPerLevel = coloursPerLevel = creaturesPerLevel = strongCreatures = 0.5;
    popCount = 3;
    rowCount = 7;
    colourCount = 7;
    speedupAfterCrown = true;
    occasionalDoom = false;
    letterSlots = {1, 2, 3};
    SetLevel(1);
    SetCrowns(0);
    PickLetterSlots("-----");
    highScores.SetDefaults();
}

void LevelRules::SetBuiltIn(int32_t index) {
    SetDefaults();
    if (index < 0 || index >= BuiltInCount()) return;
    const BuiltIn& b = kBuiltIns[index];
    name = b.name;
    arrivalRate = b.arrivalRate;
    creatureRate = b.creatureRate;
    wildRate = b.wildRate;
    doomRate = b.doomRate;
    colourCount = b.colourCount;
    speedupAfterCrown = b.speedupAfterCrown;
    speedPerLevel = b.speedPerLevel;
    coloursPerLevel = b.coloursPerLevel;
    creaturesPerLevel = b.creaturesPerLevel;
    occasionalDoom = b.occasionalDoom;
}

// Doubles are compared exactly, so a level with a NaN rate differs even from its own copy.
bool LevelRules::SameRules(const LevelRules& o) const {
    return boardColumns == o.boardColumns && boardRows == o.boardRows && name == o.name && popCount == o.popCount &&
           rowCount == o.rowCount && colourCount == o.colourCount && speedupAfterCrown == o.speedupAfterCrown &&
           doomRate == o.doomRate && wildRate == o.wildRate && creatureRate == o.creatureRate &&
           arrivalRate == o.arrivalRate && speedPerLevel == o.speedPerLevel && coloursPerLevel == o.coloursPerLevel &&
           creaturesPerLevel == o.creaturesPerLevel && strongCreatures == o.strongCreatures &&
           occasionalDoom == o.occasionalDoom;
}

void LevelRules::Assign(const LevelRules& other) {
    if (this != &other) *this = other;
}

void LevelRules::SetLevel(int32_t round) {
    level = round > INT32_MIN ? round - 1 : INT32_MIN;  // a round from a file may be anything
    UpdateBubbleInterval();
}

void LevelRules::SetCrowns(int32_t count) {
    crowns = count;
    UpdateBubbleInterval();
}

void LevelRules::UpdateBubbleInterval() {
    // From 2 seconds at rate 0 down to 0.5 at rate 1. Rate 0.5 gives 1.25 seconds, and with the
    // speed-up 5 crowns divide that by 1.25, giving 1 second.
    bubbleInterval = 2.0 - 1.5 * arrivalRate;
    if (speedupAfterCrown) bubbleInterval = bubbleInterval / (1.0 + 0.05 * crowns);
}

// Fills the slots with three different letters, drawing again after a miss, so the count of draws
// varies. For "*-***" the first loop ends once letter 1 has taken slot 0; the second adds two of
// the collected ones.
void LevelRules::PickLetterSlots(std::string_view marks) {
    // Marks from a damaged file may be short: a missing mark counts as collected.
    std::array<char, 5> copy{};
    int n = 0;
    for (int i = 0; i < 5; ++i) {
        copy[i] = i < static_cast<int>(marks.size()) ? marks[i] : '*';
        // '%' means taken in the copy. Left in, "%%%**" would offer the second loop two letters
        // for three slots, and it would never end.
        if (copy[i] == '%') copy[i] = '-';
        if (copy[i] == '-') ++n;
    }
    int filled = 0;
    // Uncollected letters first, in random order.
    while (n > 0 && filled < 3) {
        const int i = Draw(5);
        if (copy[i] == '-') {
            copy[i] = '%';
            --n;
            letterSlots[filled++] = i;
        }
    }
    // Then any letter not taken yet.
    while (filled < 3) {
        const int i = Draw(5);
        if (copy[i] != '%') {
            copy[i] = '%';
            letterSlots[filled++] = i;
        }
    }
}

LetterBubble LevelRules::FillLetterCell(int32_t slot) {
    assert(slot >= 0 && slot < 3);
    const int32_t creature = letterSlots[slot] + Creature::FirstLetter;
    const int32_t colour = Draw(ColourCount());
    return {colour, creature};
}

// Rate 0.5 gives doom 30 in 1000, and wild 35 in 1000 of the cases doom let pass. The small addend
// keeps a product that rounding left just under a whole number from losing one to truncation.
int32_t LevelRules::DrawFillBubble() {
    const int32_t doomChance = Truncate((doomRate + 0.000001) * 60);
    const int32_t wildChance = Truncate((wildRate + 0.000001) * 70);
    if (Draw(1000) < doomChance) return Content::Doom;
    if (Draw(1000) < wildChance) return Content::Wild;
    return Draw(ColourCount());
}

int32_t LevelRules::DrawIncomingBubble() {
    const int32_t doomChance = Truncate((doomRate + 0.000001) * 60);
    const int32_t wildChance = Truncate((wildRate + 0.000001) * 70);
    // The doom draw is skipped when the option is off, so one draw fewer is then taken than in
    // DrawFillBubble.
    if (occasionalDoom && Draw(1000) < doomChance) return Content::Doom;
    if (Draw(1000) < wildChance) return Content::Wild;
    return Draw(ColourCount());
}

namespace {
int32_t CreatureChance(double creatureRate) { return std::min(Truncate(creatureRate * 120 + 0.5), 200); }
}  // namespace

int32_t LevelRules::DrawFillCreature() {
    // The chance itself still passes: rate 0.5 gives 60, and the draws 0..60 bring a creature, 61
    // in 1000. Half of those are friends, half enemies.
    if (Draw(1000) > CreatureChance(creatureRate)) return Creature::None;
    if (Draw(1000) < 500) return DrawFriend(true);
    return DrawEnemy();
}

int32_t LevelRules::DrawIncomingCreature() {
    if (Draw(1000) > CreatureChance(creatureRate)) return Creature::None;
    if (Draw(1000) < 500) return DrawFriend(false);
    return DrawEnemy();
}

int32_t LevelRules::DrawFriend(bool forFill) {
    // The strong friends: the flyer and the one after it.
    if (Draw(1000) < Truncate(strongCreatures * 350)) return Draw(1000) < 400 ? Creature::Flyer : Creature::WildShower;
    // The fill chooses among three codes, an arrival among five. The three codes from FirstLetter
    // up all turn into the letter of slot 0.
    const int32_t k = Creature::FirstFriend + Draw(forFill ? 3 : 5);
    if (k >= Creature::FirstLetter && k <= Creature::FirstLetter + 2) return letterSlots[0] + Creature::FirstLetter;
    return k;
}

// The closing + 1 has a chance of 400 in 1000 at level 0, which grows by 50 a level and stays at
// 700 from level 6, the seventh round.
int32_t LevelRules::DrawEnemy() {
    const int32_t r = Draw(1000);
    int32_t result;
    if (strongCreatures * 600 > r) {
        const int32_t s = Draw(1000);
        // Four equal chances. The codes lie two apart, which leaves the number above each for its
        // returning form, made by the + 1 below.
        result = s < 250 ? -14 : s < 500 ? -12 : s < 750 ? -10 : -8;
    } else {
        result = Creature::FirstEnemy + 2 * Draw(3);
    }
    // Returning enemies grow commoner round by round.
    if (Draw(1000) < std::min((int64_t{level} + 8) * 50, int64_t{700})) result += 1;
    return result;
}

double LevelRules::DifficultyEstimate() const {
    double popFactor;
    if (popCount <= 2)
        popFactor = 0.0;
    else if (popCount == 3)
        popFactor = 0.3;
    else if (popCount == 4)
        popFactor = 0.5;
    else if (popCount == 5)
        popFactor = 0.7;
    else if (popCount == 6)
        popFactor = 0.85;
    else
        popFactor = 1.0;

    // The default rules give about 12.68 here and 20.45 below, a quotient of 0.62 and a result of
    // 0.49. Colours count only above 3, subtracted in 64 bits so that a hugely negative count
    // cannot overflow.
    const double numerator = 2 * creatureRate + 4 * arrivalRate +
                             2 * (speedPerLevel + coloursPerLevel + creaturesPerLevel) +
                             static_cast<double>(std::max(int64_t{colourCount} - 3, int64_t{0})) * (1.0 / 9) * 3 +
                             2.0 * rowCount * (1.0 / 7) + 3 * popFactor + (speedupAfterCrown ? 0.7 : 0.0) + doomRate +
                             (occasionalDoom ? 0.5 * doomRate : 0.0) + 1.5 * (1.0 - wildRate) + strongCreatures;
    const double denominator = 0.5 * doomRate + 17.7 + 1.5 + 1.0;
    // A value that is not a number (from a file) counts as the easiest end.
    const double quotient = numerator / denominator;
    // Clamping would hand NaN through, so it is tested for first. The bounds keep the base
    // positive, as a power of 1.5 needs.
    const double x = !std::isnan(quotient) ? std::clamp(quotient, 0.000001, 0.999999) : 0.000001;
    return math::Pow(x, 1.5);
}

int HighScoreTable::Insert(int32_t score, std::string_view name, int32_t round) {
    // An equal score stays above the newcomer: 10000 in the default table takes position 3 and
    // 2000 drops out, while a score of 2000 gets -1.
    int i = 0;
    while (i < kEntries && scores[i] >= score) ++i;
    if (i == kEntries) return -1;
    for (int j = kEntries - 1; j > i; --j) {
        scores[j] = scores[j - 1];
        names[j] = std::move(names[j - 1]);
        rounds[j] = rounds[j - 1];
    }
    scores[i] = score;
    names[i] = std::string(name);
    rounds[i] = round;
    return i;
}

std::array<std::string, 2 + HighScoreTable::kEntries> BuildHighScoreLines(
    const HighScoreTable& table, std::string_view levelName,
    const std::array<int32_t, HighScoreTable::kEntries>& speeds) {
    std::array<std::string, 2 + HighScoreTable::kEntries> lines;
    // The title as a whole is cut to the panel's width.
    lines[0] = ("High Scores - " + std::string(levelName)).substr(0, kPanelWidth);
    lines[1] = " ";
    for (int e = 0; e < HighScoreTable::kEntries; ++e) {
        std::string s = std::to_string(table.scores[e]);
        if (table.rounds[e] > 0) s += "(" + std::to_string(table.rounds[e]) + ")";
        if (speeds[e] > 0 && speeds[e] < 100) s += " " + std::to_string(speeds[e]) + "%";
        const std::string& entryName = table.names[e];
        const int d = kPanelWidth - static_cast<int>(s.size()) - static_cast<int>(entryName.size());
        std::string line;
        if (d > 0) {
            line = entryName + std::string(d, '.') + s;
        } else {
            // The name gives way before the score does. Without the test a negative keep would
            // become a huge count for substr and bring back the whole name.
            const int keep = kPanelWidth - static_cast<int>(s.size());
            line = (keep > 0 ? entryName.substr(0, keep) : std::string()) + s;
        }
        if (line.size() > kPanelWidth) line = line.substr(line.size() - kPanelWidth);
        lines[2 + e] = std::move(line);
    }
    return lines;
}

}  // namespace fizzant
