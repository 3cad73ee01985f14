#pragma once
// A level: the rule set that shapes a game (arrival speed, colours, creatures,
// wild and doom bubbles), its name and its best five results. The game
// session keeps its own copy and asks it for every level-dependent random
// choice; the copy also carries three runtime values of the game in progress
// (round, crown count, this round's letter slots).
//
// Every draw takes its numbers from SharedRandom() in a fixed order, so the
// same generator state gives the same results. Values read from a file are
// taken as they stand, without clamping; the draws and the estimate stay
// defined whatever they hold.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Archive.h"
#include "base/GameCodes.h"

namespace fizzant {

// The level's best five results, entry 0 the best.
struct HighScoreTable {
    static constexpr int kEntries = 5;

    std::array<int32_t, kEntries> scores{40000, 20000, 10000, 5000, 2000};
    std::array<std::string, kEntries> names{};  // Windows-1252
    std::array<int32_t, kEntries> rounds{};     // round reached; 0 = unknown

    void SetDefaults() { *this = HighScoreTable{}; }

    // Inserts a result below every entry that is at least as good and drops
    // the last one. Returns the position it took, or -1 when the score is not
    // higher than the fifth entry (the table is then unchanged).
    int Insert(int32_t score, std::string_view name, int32_t round);

    bool operator==(const HighScoreTable&) const = default;
};

// The lines of the high-score panel for a level: the title, a blank line and
// one line of at most kPanelWidth characters per entry (name, dots, score and round).
// An entry made below full speed (`speeds`, per cent, 0 for full speed) ends
// with its speed, as "70%".
std::array<std::string, 2 + HighScoreTable::kEntries> BuildHighScoreLines(
    const HighScoreTable& table, std::string_view levelName,
    const std::array<int32_t, HighScoreTable::kEntries>& speeds = {});

// A letter bubble for the initial fill: the engine initialises its cell with these.
struct LetterBubble {
    int32_t content;   // a colour 0 .. ColourCount()-1
    int32_t creature;  // letter creature 13..17
};

class LevelRules {
public:
    static constexpr uint32_t kTag = 0x00E47A55;     // written
    static constexpr uint32_t kOldTag = 0x00E47A54;  // accepted: no rounds in the high scores
    static constexpr uint32_t kEndMark = 0x00E47A54;

    LevelRules();  // SetDefaults()

    void SetDefaults();
    void SetBuiltIn(int32_t index);  // 0..4; any other index gives the defaults
    static constexpr int32_t BuiltInCount() { return 5; }

    bool SameRules(const LevelRules& other) const;  // the rule part and name; not scores or runtime values
    void Assign(const LevelRules& other);           // copies every field

    // Writes the record; reading fills the fields read (see RecordRead).
    void Serialize(ArchiveWriter& out) const;
    RecordRead Serialize(ArchiveReader& in);

    void SetLevel(int32_t round);   // level = round - 1, then UpdateBubbleInterval
    void SetCrowns(int32_t count);  // crowns = count, then UpdateBubbleInterval
    void UpdateBubbleInterval();
    double BubbleInterval() const { return bubbleInterval; }

    // marks: five characters, '-' letter not yet collected, '*' collected.
    void PickLetterSlots(std::string_view marks);

    // colourCount, at most 12; at least 1, so that a count below 1 from a file
    // never reaches a draw modulo zero or a negative colour.
    int32_t ColourCount() const { return colourCount < 1 ? 1 : colourCount < 12 ? colourCount : 12; }
    static constexpr int32_t InitialRows() { return 7; }   // rows filled at round start
    static constexpr int32_t PopThreshold() { return 3; }  // smallest group that pops
    static constexpr int32_t CrownsPerRound() { return 3; }

    // The random draws (the content and creature codes of base/GameCodes.h).
    LetterBubble FillLetterCell(int32_t slot);  // slot 0..2: that slot's letter, random colour
    int32_t DrawFillBubble();
    int32_t DrawIncomingBubble();
    int32_t DrawFillCreature();
    int32_t DrawIncomingCreature();
    int32_t DrawFriend(bool forFill);
    int32_t DrawEnemy();

    double DifficultyEstimate() const;  // in (0, 1), whatever the values

    // Fields in declaration order.
    int32_t boardColumns;  // board width in cells; never edited or stored
    int32_t boardRows;     // board height in cells; never edited or stored
    std::string name;      // Windows-1252
    HighScoreTable highScores;
    int32_t level;                       // runtime: round number - 1
    int32_t crowns;                      // runtime: crown count that drives the speed-up
    double bubbleInterval;               // runtime: seconds between regular arrivals
    std::array<int32_t, 3> letterSlots;  // runtime: letter indices 0..4 of this round
    int32_t popCount;                    // "No. Needed To Pop" (stored, not played)
    int32_t rowCount;                    // "No. of Rows" (stored, not played)
    int32_t colourCount;                 // "No. of Colours"
    bool speedupAfterCrown;              // "Speedup After Crown"
    double doomRate;                     // "Doom Bubbles", 0..1
    double wildRate;                     // "Wild Bubbles", 0..1
    double creatureRate;                 // "Creatures", 0..1
    double arrivalRate;                  // "Bubble Rate", 0..1
    double speedPerLevel;                // "Speed + / Level", 0..1
    double coloursPerLevel;              // "Colours + / Level", 0..1
    double creaturesPerLevel;            // "Creatures + / Level", 0..1
    double strongCreatures;              // "Strong Creatures", 0..1
    bool occasionalDoom;                 // "Occasional Doom Bubbles"
};

}  // namespace fizzant
