#pragma once
// The replays/ folder beside the save files: the last games played and the
// replay of every entry in every level's high-score table.
//
//   game-NNNNNN.fzr   a game that ended (over, or left in play), numbered in
//                     the order played; the newest kMaxRecentGames are kept
//   score-HHHH.fzr    the game that made a table entry, named by the entry
//                     (level name, score, name and round: ScoreIdentity), and
//                     kept while some table holds that entry
//   checked.txt       the entries whose replay played back to its recorded
//                     end, one identity a line
//
// Nothing else in the folder is touched: the game removes only names of
// these patterns. The folder is bounded: at most kMaxRecentGames games, one
// replay per table entry, and kMaxFolderBytes in all (the oldest games go
// first when it would be more). No save file format changes: the link from
// an entry to its replay is the replay's name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "replay/ReplayFile.h"
#include "rules/LevelRules.h"

namespace fizzant {

inline constexpr const char* kReplayFolderName = "replays";
inline constexpr size_t kMaxRecentGames = 20;
inline constexpr uint64_t kMaxFolderBytes = 64u << 20;

// One table entry, as the name of its replay carries it.
struct ScoreEntry {
    std::string levelName;
    int32_t score = 0;
    std::string playerName;
    int32_t round = 0;
};
std::string ScoreIdentity(const ScoreEntry& entry);  // 16 hex digits

class ReplayFolder {
public:
    explicit ReplayFolder(std::filesystem::path folder = kReplayFolderName);
    const std::filesystem::path& Path() const { return folder_; }

    // Keeps a game among the recent ones; the file written, or empty (the
    // reason in `error`). The oldest beyond the bounds are removed.
    std::optional<std::filesystem::path> KeepGame(const Replay& replay, std::string* error = nullptr);
    // Keeps the replay of the game that made `entry`, after playing it back
    // headless: a replay that ends as recorded marks the entry checked.
    bool KeepScore(const Replay& replay, const ScoreEntry& entry, std::string* error = nullptr);
    // Removes the replays of entries that none of the tables holds any more.
    void Prune(const std::vector<std::pair<std::string, HighScoreTable>>& tables);

    // The replay of an entry, if the folder has one.
    std::optional<std::filesystem::path> ScoreReplay(const ScoreEntry& entry) const;
    bool Checked(const ScoreEntry& entry) const;

    // Removes the temporaries that a write cut short left (our names with
    // ".XXXXXX" added); only while the game holds its save folder's lock.
    // Returns the names removed.
    std::vector<std::string> RemoveStaleTemporaries();

    // The recent games' files, oldest first.
    std::vector<std::filesystem::path> RecentGames() const;

private:
    bool Prepare(std::string* error);
    void LoadChecked();
    void SaveChecked();
    void Bound();

    std::filesystem::path folder_;
    std::set<std::string> checked_;
    bool checkedLoaded_ = false;
};

}  // namespace fizzant
