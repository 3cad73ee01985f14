// The game's recordings, from the session to the replays folder.
#include "replay/GameRecords.h"

#include "base/Diagnostics.h"

namespace fizzant {

GameRecords::GameRecords(std::vector<AimGrid> grids, std::filesystem::path folder)
    : recorder_(std::move(grids)), folder_(std::move(folder)) {}

// The version is set before the recorder starts watching, because it is copied into a recording
// when that recording starts. The session is handed the address of recorder_, so this object must
// outlive the session's use of it.
void GameRecords::Attach(GameSession& session, std::string programVersion) {
    recorder_.SetProgramVersion(std::move(programVersion));
    session.SetObserver(&recorder_);
}

void GameRecords::ContinueFromSave(const GameSession& session, std::span<const uint8_t> gameSave) {
    recorder_.BeginFromSave(session, gameSave);
}

void GameRecords::Keep(const Replay& replay) {
    std::string error;
    if (!folder_.KeepGame(replay, &error)) Diagnosticf("a replay was not kept: %s", error.c_str());
}

void GameRecords::AfterTick(const std::string& playerName) {
    // A replay takes the name in force when it ends, so this call names games that end later and
    // the snapshot in AtExit; those taken below carry the name set before.
    recorder_.SetPlayerName(playerName);
    for (Replay& r : recorder_.TakeFinished()) {
        // Kept first, since the move below takes the contents of r. A later game over replaces the
        // one remembered.
        Keep(r);
        if (r.end == ReplayEnd::GameOver) lastGameOver_ = std::move(r);
    }
}

void GameRecords::EntryMade(const GameSession& session, int32_t score, const std::string& playerName,
                            const RuleList& list) {
    // Collects a game that has just ended, so that lastGameOver_ can be the lost game before its
    // score is compared.
    AfterTick(playerName);
    const ScoreEntry entry{session.rules.name, score, playerName, session.round};
    if (lastGameOver_ && lastGameOver_->finalScore == score) {
        std::string error;
        if (!folder_.KeepScore(*lastGameOver_, entry, &error)) {
            Diagnosticf("the entry's replay was not kept: %s", error.c_str());
        }
    }
    // Dropped whether or not the score matched, so one game's replay is not filed under a second
    // entry.
    lastGameOver_.reset();
    // Every table the game knows: the list's, and the session's own copy.
    std::vector<std::pair<std::string, HighScoreTable>> tables;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const LevelRules* level = list.EntryAt(i);
        tables.emplace_back(level->name, level->highScores);
    }
    tables.emplace_back(session.rules.name, session.rules.highScores);
    folder_.Prune(tables);
}

void GameRecords::AtExit(const GameSession& session, const std::string& playerName) {
    AfterTick(playerName);
    if (const std::optional<Replay> r = recorder_.Snapshot(session)) Keep(*r);
}

std::optional<std::filesystem::path> GameRecords::EntryReplay(const std::string& levelName, const HighScoreTable& t,
                                                              int i) const {
    // The table's arrays are read with i below, so the range is checked first.
    if (i < 0 || i >= HighScoreTable::kEntries) return std::nullopt;
    return folder_.ScoreReplay({levelName, t.scores[i], t.names[i], t.rounds[i]});
}

bool GameRecords::EntryChecked(const std::string& levelName, const HighScoreTable& t, int i) const {
    if (i < 0 || i >= HighScoreTable::kEntries) return false;
    return folder_.Checked({levelName, t.scores[i], t.names[i], t.rounds[i]});
}

}  // namespace fizzant
