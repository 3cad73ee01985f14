// The level record in the archive encoding.
#include "base/Archive.h"
#include "rules/LevelRules.h"

namespace fizzant {
namespace {
// These bit positions are part of the file format, shared by both Serialize overloads: moving one
// would make existing records read back with wrong switches.
constexpr uint32_t kSpeedupFlag = 1u << 0;
constexpr uint32_t kOccasionalDoomFlag = 1u << 1;
}  // namespace

// The fields carry no names in the data, so this order is the format: the reader must take the
// same types in the same sequence.
void LevelRules::Serialize(ArchiveWriter& out) const {
    out.WriteUInt32(kTag);
    out.WriteString(name);
    out.WriteDouble(arrivalRate);
    out.WriteDouble(creatureRate);
    out.WriteDouble(wildRate);
    out.WriteDouble(doomRate);
    out.WriteInt32(colourCount);
    out.WriteInt32(rowCount);
    out.WriteInt32(popCount);
    out.WriteDouble(speedPerLevel);
    out.WriteDouble(creaturesPerLevel);
    out.WriteDouble(coloursPerLevel);
    out.WriteDouble(strongCreatures);
    // Both switches share one word: 1 | 2 = 3 with both on, 2 with only occasionalDoom.
    out.WriteUInt32((speedupAfterCrown ? kSpeedupFlag : 0) | (occasionalDoom ? kOccasionalDoomFlag : 0));
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        out.WriteInt32(highScores.scores[i]);
        out.WriteString(highScores.names[i]);
        out.WriteInt32(highScores.rounds[i]);
    }
    out.WriteUInt32(kEndMark);
}

RecordRead LevelRules::Serialize(ArchiveReader& in) {
    uint32_t tag;
    if (!in.ReadUInt32(tag)) return RecordRead::FileError;
    // Leaves with only the tag consumed and the fields untouched, so RuleList::Read can add the
    // entry with its defaults.
    if (tag != kTag && tag != kOldTag) return RecordRead::UnknownTag;

    in.ReadString(name);
    in.ReadDouble(arrivalRate);
    in.ReadDouble(creatureRate);
    in.ReadDouble(wildRate);
    in.ReadDouble(doomRate);
    in.ReadInt32(colourCount);
    in.ReadInt32(rowCount);
    in.ReadInt32(popCount);
    in.ReadDouble(speedPerLevel);
    in.ReadDouble(creaturesPerLevel);
    in.ReadDouble(coloursPerLevel);
    in.ReadDouble(strongCreatures);
    uint32_t flags;
    if (in.ReadUInt32(flags)) {
        speedupAfterCrown = (flags & kSpeedupFlag) != 0;
        occasionalDoom = (flags & kOccasionalDoomFlag) != 0;
    }
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        in.ReadInt32(highScores.scores[i]);
        in.ReadString(highScores.names[i]);
        // The older record has no round per entry.
        if (tag == kTag) in.ReadInt32(highScores.rounds[i]);
    }
    uint32_t endMark;
    in.ReadUInt32(endMark);  // consumed unchecked
    // The reads above drop their results, so this one check decides for the whole record; after a
    // FileError some fields may already be replaced.
    return in.Ok() ? RecordRead::Complete : RecordRead::FileError;
}

}  // namespace fizzant
