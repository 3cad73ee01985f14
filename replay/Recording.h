#pragma once
// The recording of games as they are played, and playing them again.
//
// GameRecorder watches a session (GameSession::SetObserver): every new game
// starts a recording from the level and the generator's state; a game
// continued from GAME.SAV starts from that file's bytes (BeginFromSave). Each
// step adds a record of a byte or a few: the buttons, the aim's move in the
// pixel grid of the screen's cells, the step's length when it changes.
// When the game ends the replay waits in TakeFinished.
//
// ReplayPlayer plays a replay into a session of its own, step by step, as
// the game screen drove it, and says whether it ends where the recording did.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameSession.h"
#include "engine/PlayObserver.h"
#include "engine/SessionEvents.h"
#include "replay/ReplayFile.h"
#include "base/Clock.h"

namespace fizzant {

// Everything a step may change, with the generator's state, as one number.
uint64_t SessionDigest(const GameSession& session, uint32_t randomState);

// The pixel grid of the aim: the aim is x / xDen cells across and
// y / yDen rows down (the screen's cell width and row pitch in pixels).
struct AimGrid {
    int32_t xDen = 40;
    int32_t yDen = 34;
    bool operator==(const AimGrid&) const = default;
};

class GameRecorder final : public PlayObserver {
public:
    // `grids`: the aim grids the screen may use, the likeliest first.
    explicit GameRecorder(std::vector<AimGrid> grids = {AimGrid{}});

    // A game continued from GAME.SAV: the recording begins from the file's
    // bytes and the session as it stands after reading them.
    void BeginFromSave(const GameSession& session, std::span<const uint8_t> gameSave);
    // The program's version, written into every replay.
    void SetProgramVersion(std::string version) { programVersion_ = std::move(version); }
    // The name written into the replays that end from now on.
    void SetPlayerName(std::string name) { playerName_ = std::move(name); }
    // Pauses are kept in the play; they do not change the game.
    void NotePause(bool on);

    bool Recording() const { return recording_.has_value(); }
    // The game in play is given up (a new game is about to replace it): its
    // replay ends here, as Unfinished, before anything of the session changes.
    void Abandon(const GameSession& session) { Finish(session, ReplayEnd::Unfinished); }
    // The replay of the game being recorded, as it stands, ended as
    // Unfinished; the recording goes on. Empty when nothing is recorded.
    std::optional<Replay> Snapshot(const GameSession& session) const;
    // Replays of games that ended (over, or replaced by a new game), oldest first.
    std::vector<Replay> TakeFinished();

    // PlayObserver
    void NewGameStarting(const GameSession& session) override;
    void NextRoundStarting(const GameSession& session) override;
    void StepStarting(const GameSession& session, double aimX, double aimY, bool primaryDown,
                      bool secondaryDown) override;
    void ClockRead(uint32_t now) override;
    void ActionDone(const GameSession& session) override;
    void GameEnded(const GameSession& session) override;

private:
    struct Live {
        Replay replay;
        uint32_t lastRead = 0;  // the clock as the session read it last
        uint32_t lastLength = UINT32_MAX;
        uint32_t expectedRandom = 0;  // the generator as the game left it
        bool onGrid = false;          // the aim is a grid point (else raw or unknown)
        AimGrid grid;
        int64_t gridX = 0, gridY = 0;
        double rawX = 0.0, rawY = 0.0;
        bool full = false;  // the play reached its size limit: not kept
    };

    void Start(Replay replay, const GameSession& session);
    void CheckRandom();
    void PutAim(double aimX, double aimY, uint8_t& bits);
    void Finish(const GameSession& session, ReplayEnd end);
    Replay Ended(const Live& live, const GameSession& session, ReplayEnd end) const;

    std::vector<AimGrid> grids_;
    std::string programVersion_;
    std::string playerName_;
    std::optional<Live> recording_;
    std::vector<Replay> finished_;
    // The step under way.
    bool inStep_ = false;
    uint8_t stepBits_ = 0;
    int reads_ = 0;
    uint32_t stepRead_ = 0;
    uint32_t popRead_ = 0;
    int64_t stepDx_ = 0, stepDy_ = 0;
};

// A clock that hands out the readings a replay recorded.
class ReplayClock final : public Clock {
public:
    uint32_t Milliseconds() const override {
        const uint32_t v = next_;
        next_ = late_;
        return v;
    }
    void SetStep(uint32_t start, uint32_t late) {
        next_ = start;
        late_ = late;
    }

private:
    mutable uint32_t next_ = 0;
    uint32_t late_ = 0;
};

enum class ReplayRefusal {
    None,
    OtherEngine,  // made by another version of the engine: it would not play the same
    BadStart,     // its start cannot be set up (a saved game that does not read)
};

class ReplayPlayer {
public:
    // Sets up the session from the replay's start. The session is the
    // player's own; its events go to `events` (sounds of a watched game).
    ReplayPlayer(const Replay& replay, GameSession& session, SessionEvents& events);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    ReplayRefusal Refusal() const { return refusal_; }
    // A clear sentence for the refusal.
    std::string RefusalText() const;

    // Plays records up to and including the next step; false at the end of
    // the play (or when refused).
    bool StepOnce();
    bool AtEnd() const;
    uint32_t StepsDone() const { return steps_; }
    uint32_t PlayedMs() const { return playedMs_; }  // milliseconds of play so far
    // The last step's aim and buttons (where the fan was).
    double AimX() const { return aimX_; }
    double AimY() const { return aimY_; }
    bool Primary() const { return (bits_ & 1) != 0; }
    bool Paused() const { return paused_; }
    // The end as recorded, compared with the session now.
    bool DigestMatches() const;
    bool ScoreMatches() const;

private:
    const Replay& replay_;
    GameSession& session_;
    SessionEvents& events_;
    ReplayClock clock_;
    ReplayRefusal refusal_ = ReplayRefusal::None;
    std::unique_ptr<struct ReplayCursor> cursor_;
    uint32_t steps_ = 0;
    uint32_t playedMs_ = 0;
    double aimX_ = -100.0, aimY_ = -100.0;
    uint8_t bits_ = 0;
    bool paused_ = false;
};

// Plays a whole replay headless; the outcome of checking it.
struct ReplayCheck {
    bool refused = false;
    std::string refusal;
    uint32_t steps = 0;
    uint32_t playedMs = 0;
    int32_t score = 0;  // the score the replay played to
    uint64_t digest = 0;
    bool digestMatches = false;
    bool scoreMatches = false;
};
ReplayCheck CheckReplay(const Replay& replay);

}  // namespace fizzant
