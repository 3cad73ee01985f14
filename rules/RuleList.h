#pragma once
// The list of every level the player can choose, in the order of the level
// drop-down, of RULES.SAV and of the selection index. The first five entries
// count as built-in and cannot be deleted; loading puts a missing built-in
// back at the front. An index outside the list is tolerated everywhere.
//
// RULES.SAV: tag 0x01DF5F52 (0x01DF5F51 also accepted), the number of
// entries (int32), the entries' level records, end mark 0x01DF5F51.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "rules/LevelRules.h"
#include "rules/SaveFile.h"

namespace fizzant {

class RuleList {
public:
    static constexpr uint32_t kTag = 0x01DF5F52;
    static constexpr uint32_t kOldTag = 0x01DF5F51;
    static constexpr uint32_t kEndMark = 0x01DF5F51;

    RuleList() = default;  // empty; Load or RestoreBuiltIns fills it

    // Reads RULES.SAV as the game does at start: a missing, unopenable or
    // refused file gives the built-ins; a tag that is not accepted leaves the
    // list as it was (empty at start) and restores nothing; a file error keeps
    // the entries read so far and restores the missing built-ins. A file that
    // ended in an error (a record with a tag that is not a level's, data
    // missing, bytes after the end mark) is unusable: it is first preserved
    // as RULES.SAV.bak and reported on stderr.
    FileLoad Load(const std::filesystem::path& file = kRulesFileName);
    // The same from bytes, without touching any file (Read, UnknownTag or
    // Damaged); `problem`, when given, says what made it damaged.
    FileLoad Read(std::span<const uint8_t> bytes, std::string* problem = nullptr);
    // Puts each built-in that no entry is SameRules with back at the front.
    void RestoreBuiltIns();

    std::vector<uint8_t> Write() const;  // the bytes of RULES.SAV
    // Writes RULES.SAV atomically; a failure leaves the old file and is only
    // reported through the result (the game keeps it silent).
    // A list too large for the reader to take back is not written
    // (`tooLarge`): the file from before stays.
    bool Save(const std::filesystem::path& file = kRulesFileName, std::string* error = nullptr,
              bool* tooLarge = nullptr) const;

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < Count(); }
    const LevelRules* EntryAt(int32_t index) const;  // nullptr outside the list
    LevelRules* EntryAt(int32_t index);
    const std::vector<LevelRules>& Entries() const { return entries_; }
    std::vector<std::string> Names() const;         // in list order, Windows-1252
    int32_t SelectableIndex(int32_t stored) const;  // the index itself, or 0 when the list cannot select it

    // Removes a player-made entry; built-ins and indices outside the list are
    // refused. After a removal the caller selects position 0.
    bool DeleteAt(int32_t index);
    // Appends a level made in the level creation dialog, with the default
    // high-score table whatever `level` holds; returns its index.
    int32_t Add(const LevelRules& level);
    // Why `level` may not be added: with it, RULES.SAV would be larger than
    // the game reads back. Empty when it may.
    std::string RoomFor(const LevelRules& level) const;
    // The entry that viewing or adding a level starts from: the selected one,
    // or the first when the index is outside the list; nullptr for an empty list.
    const LevelRules* TemplateFor(int32_t selected) const;

    // A new game from the selected entry: copies it into the session's rules
    // and its index into the session's rule index; an index outside the list
    // changes neither. Returns whether it copied. The caller then starts the
    // game (NewGame).
    bool CopyForNewGame(int32_t selected, LevelRules& sessionRules, int32_t& sessionRuleIndex) const;

    // After a new high score entered the session's table: the selected entry
    // takes the whole session record when it is the same level (SameRules).
    // Returns whether the list changed.
    bool WriteBackHighScores(int32_t selected, const LevelRules& sessionRules);

private:
    std::vector<LevelRules> entries_;
};

}  // namespace fizzant
