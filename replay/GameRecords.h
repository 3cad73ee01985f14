#pragma once
// What the game does with its recordings: every game of the session is
// recorded, each one that ends is kept in the replays folder, the game that
// makes a high-score entry keeps its replay under that entry, and replays of
// entries that leave every table go. The main window owns one and tells it
// of the moments below; nothing here is shown to the player, and a replay
// that cannot be written is one line on stderr.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/GameSession.h"
#include "replay/Recording.h"
#include "replay/ReplayFolder.h"
#include "rules/RuleList.h"

namespace fizzant {

class GameRecords {
public:
    GameRecords(std::vector<AimGrid> grids, std::filesystem::path folder = kReplayFolderName);
    GameRecords(const GameRecords&) = delete;
    GameRecords& operator=(const GameRecords&) = delete;

    // The recorder watches the session from now on.
    void Attach(GameSession& session, std::string programVersion);
    // Start-up read GAME.SAV into the session: the recording starts from its bytes.
    void ContinueFromSave(const GameSession& session, std::span<const uint8_t> gameSave);
    // After every tick: the games that ended are kept.
    void AfterTick(const std::string& playerName);
    void NotePause(bool on) { recorder_.NotePause(on); }
    // A new game is about to replace the one in play (before its level is copied in).
    void NewGameComing(const GameSession& session) { recorder_.Abandon(session); }
    // The lost game's total entered the table at the session's round: its
    // replay is kept for the entry, and entries that left the tables lose theirs.
    void EntryMade(const GameSession& session, int32_t score, const std::string& playerName, const RuleList& list);
    // The program ends: the game in play is kept as it stands.
    void AtExit(const GameSession& session, const std::string& playerName);

    ReplayFolder& Folder() { return folder_; }
    // The entry's replay and whether it played back as recorded.
    std::optional<std::filesystem::path> EntryReplay(const std::string& levelName, const HighScoreTable& table,
                                                     int index) const;
    bool EntryChecked(const std::string& levelName, const HighScoreTable& table, int index) const;

private:
    void Keep(const Replay& replay);

    GameRecorder recorder_;
    ReplayFolder folder_;
    std::optional<Replay> lastGameOver_;  // the game that ended last, for its entry
};

}  // namespace fizzant
