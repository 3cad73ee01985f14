// Recording games and playing them again.
#include "replay/Recording.h"

#include <cmath>
#include <cstring>

#include "engine/EngineVersion.h"
#include "engine/GameSave.h"
#include "engine/HexGrid.h"
#include "engine/SessionWalk.h"
#include "engine/StateChanges.h"
#include "replay/ReplayEvents_local.h"
#include "base/Archive.h"
#include "base/Fnv.h"
#include "base/Random.h"

namespace fizzant {

using namespace replay_detail;

//-----------------------------------------------------------------------------
// Digest
//-----------------------------------------------------------------------------

namespace {

using Digest = Fnv1a;

}  // namespace

uint64_t SessionDigest(const GameSession& s, uint32_t randomState) {
    // Every walked field, the cells by their game values (the screen clears
    // their redraw flags as it draws, so a game watched and one played
    // headless agree), but two: the clock's last reading, as a game played
    // back counts its clock from zero, and the level's crown count, which
    // the recorded digests were made without (the bubble interval it sets
    // is in).
    class Fields final : public SessionFieldVisitor {
    public:
        // Bytes go in as the walk delivers them, with no field names between them, so a change to
        // the walk's order or to a field's size changes the digest of an unchanged game.
        void Value(SessionField field, const void* data, size_t size) override {
            if (field == SessionField::LastStepTime || field == SessionField::LevelCrowns) return;
            digest.Bytes(data, size);
        }
        Digest digest;
    } fields;
    WalkSession(s, CellForm::GameValues, fields);
    // The generator goes in last, so two sessions that look alike but would draw different numbers
    // next get different digests.
    fields.digest.Value(randomState);
    return fields.digest.Result();
}

//-----------------------------------------------------------------------------
// GameRecorder
//-----------------------------------------------------------------------------

namespace {

// Where a recording stops growing: a day of play or so.
constexpr size_t kMostEventBytes = 8u << 20;

// The level in its archive form; ReplayPlayer reads these bytes back through the same Serialize.
std::vector<uint8_t> LevelRecordOf(const LevelRules& rules) {
    ArchiveWriter w;
    rules.Serialize(w);
    return w.Take();
}

// Finds the whole pixel n with n / den equal to aim to the last bit, using the same division as
// the player. With den 40, an aim of 2.525 gives v = 101, and 101 / 40 is 2.525 again, so 101
// stands for it. The negated comparison also turns NaN away and keeps llround within range. n may
// be changed even when the result is false.
bool OnGridX(double aim, int32_t den, int64_t& n) {
    const double v = aim * den;
    if (!(std::fabs(v) <= static_cast<double>(kMaxGridAim))) return false;
    n = std::llround(v);
    return static_cast<double>(n) / static_cast<double>(den) == aim;
}

// As OnGridX, with the row height taken out first. The last line must divide and then multiply in
// the order StepOnce does, or rounding could make the replayed aim differ from the one accepted
// here.
bool OnGridY(double aim, int32_t den, int64_t& n) {
    const double v = aim / kRowHeight * den;
    if (!(std::fabs(v) <= static_cast<double>(kMaxGridAim))) return false;
    n = std::llround(v);
    return static_cast<double>(n) / static_cast<double>(den) * kRowHeight == aim;
}

}  // namespace

GameRecorder::GameRecorder(std::vector<AimGrid> grids) : grids_(std::move(grids)) {
    if (grids_.empty()) grids_.push_back(AimGrid{});
}

// Common to both kinds of start. A game still being recorded is finished first, from the session
// as it stands, because the last line replaces recording_.
void GameRecorder::Start(Replay replay, const GameSession& s) {
    if (recording_) Finish(s, ReplayEnd::Unfinished);
    Live live;
    replay.engineVersion = kEngineVersion;
    replay.programVersion = programVersion_;
    replay.randomState = SharedRandom().State();
    replay.spinAngle = s.spinAngle;
    live.replay = std::move(replay);
    // The session's last reading is the base for the first step's length: with 5000 here and a
    // first reading of 5020, the length is 20. The player counts the same 20 from zero.
    live.lastRead = s.lastStepTime;
    live.expectedRandom = SharedRandom().State();
    recording_ = std::move(live);
}

void GameRecorder::NewGameStarting(const GameSession& s) {
    Replay r;
    r.start = ReplayStart::NewGame;
    r.ruleIndex = s.ruleIndex;
    r.levelRecord = LevelRecordOf(s.rules);
    Start(std::move(r), s);
}

// Besides the save's bytes, this stores the fields that the player puts back by hand after it has
// read the save. A field added here needs its counterpart in the ReplayPlayer constructor.
void GameRecorder::BeginFromSave(const GameSession& s, std::span<const uint8_t> gameSave) {
    Replay r;
    r.start = ReplayStart::SavedGame;
    r.ruleIndex = s.ruleIndex;
    r.levelRecord = LevelRecordOf(s.rules);
    r.gameSave.assign(gameSave.begin(), gameSave.end());
    r.slowTime = s.slowTime;
    r.boostOn = s.boostOn;
    r.slowOn = s.slowOn;
    r.pushEnergyPending = s.pushEnergyPending;
    r.slowEnergyPending = s.slowEnergyPending;
    r.letterSlots = s.rules.letterSlots;
    Start(std::move(r), s);
}

// Dereferences recording_ unchecked, so callers test it first. They call this before writing their
// own record, so that playback has the right generator state before the action draws from it.
void GameRecorder::CheckRandom() {
    // Something outside the game (the music's choice of song) drew from the
    // shared generator since the game last did.
    const uint32_t now = SharedRandom().State();
    if (now == recording_->expectedRandom) return;
    Replay::Play& play = recording_->replay.play;
    play.records.push_back(kRandomState);
    PutU32(play.extra, now);
    recording_->expectedRandom = now;
}

void GameRecorder::NotePause(bool on) {
    if (!recording_) return;
    recording_->replay.play.records.push_back(on ? kPauseOn : kPauseOff);
}

void GameRecorder::NextRoundStarting(const GameSession&) {
    if (!recording_) return;
    CheckRandom();
    recording_->replay.play.records.push_back(kNextRound);
}

// Writes whatever the aim needs ahead of the step's own record, and leaves a pixel move in stepDx_
// and stepDy_ with its bit set, for ActionDone to write. An aim that has not changed adds nothing
// on a grid.
void GameRecorder::PutAim(double aimX, double aimY, uint8_t& bits) {
    Live& live = *recording_;
    Replay::Play& play = live.replay.play;
    int64_t x = 0, y = 0;
    // The grid in use, else another the screen may have changed to.
    const AimGrid* grid = nullptr;
    // The current grid is tried first, so a point that fits several grids does not cause a switch
    // and another grid record.
    if (live.onGrid && OnGridX(aimX, live.grid.xDen, x) && OnGridY(aimY, live.grid.yDen, y)) {
        grid = &live.grid;
    } else {
        for (const AimGrid& g : grids_) {
            if (OnGridX(aimX, g.xDen, x) && OnGridY(aimY, g.yDen, y)) {
                grid = &g;
                break;
            }
        }
    }
    // A raw aim equal to the last one is not written again. The signs are compared separately
    // because -0.0 == 0.0 holds although the bits differ; a NaN equals nothing, so it is written
    // each time.
    if (grid == nullptr) {
        // Not a pixel of any grid: the aim as it stands.
        if (!live.onGrid && live.rawX == aimX && live.rawY == aimY && std::signbit(live.rawX) == std::signbit(aimX) &&
            std::signbit(live.rawY) == std::signbit(aimY)) {
            return;
        }
        play.records.push_back(kAimRaw);
        PutDouble(play.extra, aimX);
        PutDouble(play.extra, aimY);
        live.onGrid = false;
        live.rawX = aimX;
        live.rawY = aimY;
        return;
    }
    if (!live.onGrid || !(*grid == live.grid)) {
        // A grid of its own, and the aim counted from its origin.
        const AimGrid g = *grid;
        play.records.push_back(kAimGrid);
        PutVarint(play.extra, static_cast<uint64_t>(g.xDen));
        PutVarint(play.extra, static_cast<uint64_t>(g.yDen));
        live.grid = g;
        // The player resets its position to zero at this record too, so the first move is the
        // whole distance from the origin: pixel 101 is written as 101, and a following 103 as 2.
        live.gridX = live.gridY = 0;
        live.onGrid = true;
    }
    if (x != live.gridX || y != live.gridY) {
        bits |= kStepAimMoved;
        stepDx_ = x - live.gridX;
        stepDy_ = y - live.gridY;
        live.gridX = x;
        live.gridY = y;
    }
}

// Opens a step that ActionDone closes; in between, ClockRead notes the readings. Once the
// recording is full, inStep_ stays false, so nothing more of the steps is written.
void GameRecorder::StepStarting(const GameSession&, double aimX, double aimY, bool primaryDown, bool secondaryDown) {
    if (!recording_ || recording_->full) return;
    CheckRandom();
    inStep_ = true;
    reads_ = 0;
    stepBits_ = (primaryDown ? kStepPrimary : 0) | (secondaryDown ? kStepSecondary : 0);
    PutAim(aimX, aimY, stepBits_);
}

// The first reading in a step is its start. A further one goes to popRead_, and readings outside a
// step are ignored.
void GameRecorder::ClockRead(uint32_t now) {
    if (!inStep_) return;
    if (reads_ == 0)
        stepRead_ = now;
    else
        popRead_ = now;
    ++reads_;
}

// Closes a step if one is open; after other actions it only brings expectedRandom up to date.
void GameRecorder::ActionDone(const GameSession& s) {
    if (!recording_) return;
    Live& live = *recording_;
    if (inStep_) {
        inStep_ = false;
        Replay::Play& play = live.replay.play;
        // Times are stored as differences. After a last reading of 1000, readings of 1020 and 1023
        // give length 20 and late 3, and the next step is measured from 1023. Unsigned subtraction
        // stays right when the clock wraps past its largest value.
        const uint32_t length = stepRead_ - live.lastRead;
        const uint32_t late = reads_ > 1 ? popRead_ - stepRead_ : 0;
        uint8_t bits = stepBits_;
        // The length is written only when it differs from the step before, so a steady rhythm
        // costs no bytes in lengths.
        if (length != live.lastLength) bits |= kStepNewLength;
        if (late != 0) bits |= kStepLatePop;
        // The bits say which of the streams hold a value for this step, so each value written
        // below must have its bit set here, and the reverse.
        play.records.push_back(bits);
        if (bits & kStepAimMoved) {
            PutSigned(play.aimX, stepDx_);
            PutSigned(play.aimY, stepDy_);
        }
        if (bits & kStepNewLength) PutVarint(play.lengths, length);
        if (bits & kStepLatePop) PutVarint(play.extra, late);
        live.lastLength = length;
        live.lastRead = reads_ > 1 ? popRead_ : stepRead_;
        live.replay.steps += 1;
        // lastRead has already moved on, so the previous reading is recovered as stepRead_ -
        // length. StepOnce adds up its time with the same function.
        live.replay.playedMs += StepMilliseconds(stepRead_, stepRead_ - length);
        const size_t size =
            play.records.size() + play.aimX.size() + play.aimY.size() + play.lengths.size() + play.extra.size();
        // From here on steps go unrecorded, so the recording no longer matches the game; Finish
        // and Snapshot therefore give no replay from a full one.
        if (size > kMostEventBytes) live.full = true;
    }
    // Draws made by the game's own action are taken as expected, so CheckRandom reports only
    // changes made between actions.
    live.expectedRandom = SharedRandom().State();
    (void)s;
}

// Works on a copy, which lets Snapshot describe the game while its recording goes on.
Replay GameRecorder::Ended(const Live& live, const GameSession& s, ReplayEnd end) const {
    Replay r = live.replay;
    r.end = end;
    r.finalScore = s.totalScore;
    r.finalRound = s.round;
    r.finalState = static_cast<int32_t>(s.state);
    // Uses the state after the last recorded action, not the shared generator's present one, which
    // something else may have moved since. The player's cursor holds the same state at the end.
    r.digest = SessionDigest(s, live.expectedRandom);
    r.playerName = playerName_;
    return r;
}

// A game without a single step, or one that outgrew the limit, is dropped, but recording_ is
// cleared in either case.
void GameRecorder::Finish(const GameSession& s, ReplayEnd end) {
    if (!recording_) return;
    if (!recording_->full && recording_->replay.steps > 0) finished_.push_back(Ended(*recording_, s, end));
    recording_.reset();
}

void GameRecorder::GameEnded(const GameSession& s) { Finish(s, ReplayEnd::GameOver); }

std::optional<Replay> GameRecorder::Snapshot(const GameSession& s) const {
    if (!recording_ || recording_->full || recording_->replay.steps == 0) return std::nullopt;
    return Ended(*recording_, s, ReplayEnd::Unfinished);
}

// Leaves the list empty, so each finished replay is handed out once.
std::vector<Replay> GameRecorder::TakeFinished() { return std::exchange(finished_, {}); }

//-----------------------------------------------------------------------------
// ReplayPlayer
//-----------------------------------------------------------------------------

struct ReplayCursor {
    explicit ReplayCursor(const Replay::Play& play) : in(play) {}
    PlayReader in;
    uint32_t random = 0;  // the game's own generator state
    // Starts at zero, as does the session's lastStepTime; the two must agree for the first step to
    // have its recorded length.
    uint32_t clock = 0;   // the last reading handed out
    uint32_t length = 0;  // the step length in force
    AimGrid grid;
    bool onGrid = false;
    int64_t gridX = 0, gridY = 0;
};

namespace {

// The replayed game's generator in place of the shared one on this thread,
// for one action; the shared one is not touched.
class OwnRandom {
public:
    explicit OwnRandom(uint32_t& state) : state_(state), scope_(random_) { random_.Seed(state); }
    // Stores how far the generator got, so the next action carries on from there. The variable
    // passed to the constructor must outlive this object.
    ~OwnRandom() { state_ = random_.State(); }
    OwnRandom(const OwnRandom&) = delete;
    OwnRandom& operator=(const OwnRandom&) = delete;

private:
    uint32_t& state_;
    // Declared before scope_, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the scope ends while the generator still exists.
    Random random_;
    ThreadRandomScope scope_;
};

}  // namespace

// Sets the session up as it stood when the recording began, and on failure sets refusal_, which
// StepOnce and AtEnd obey. The session is given the address of clock_, so it must not be stepped
// with that clock after the player is gone.
ReplayPlayer::ReplayPlayer(const Replay& replay, GameSession& session, SessionEvents& events)
    : replay_(replay), session_(session), events_(events), cursor_(std::make_unique<ReplayCursor>(replay.play)) {
    if (replay.engineVersion != kEngineVersion) {
        refusal_ = ReplayRefusal::OtherEngine;
        return;
    }
    // Without an observer the playback is not itself recorded.
    session_.SetObserver(nullptr);
    session_.SetClock(&clock_);
    session_.SetEvents(events_);
    session_.lastStepTime = 0;
    uint32_t scratch = 0;
    if (replay.start == ReplayStart::NewGame) {
        {
            OwnRandom own(scratch);  // the defaults' draws stay away from the outside generator
            session_.rules = LevelRules();
        }
        ArchiveReader in(replay.levelRecord);
        if (session_.rules.Serialize(in) != RecordRead::Complete) {
            refusal_ = ReplayRefusal::BadStart;
            return;
        }
        session_.ruleIndex = replay.ruleIndex;
        session_.spinAngle = replay.spinAngle;
        cursor_->random = replay.randomState;
        // NewGame draws from the replay's generator, starting at the recorded state; the advanced
        // state returns to the cursor when this block ends. The level must already be in place by
        // then.
        OwnRandom own(cursor_->random);
        session_.NewGame();
    } else {
        {
            OwnRandom own(scratch);
            session_ = GameSession();
        }
        // Set again because the whole session has just been assigned afresh.
        session_.SetClock(&clock_);
        session_.SetEvents(events_);
        if (ReadGameSave(session_, replay.gameSave) != FileLoad::Read) {
            refusal_ = ReplayRefusal::BadStart;
            return;
        }
        // These follow the reading of the save, so that the recorded values are the ones that
        // stand.
        session_.slowTime = replay.slowTime;
        session_.boostOn = replay.boostOn;
        session_.slowOn = replay.slowOn;
        session_.pushEnergyPending = replay.pushEnergyPending;
        session_.slowEnergyPending = replay.slowEnergyPending;
        session_.spinAngle = replay.spinAngle;
        session_.rules.letterSlots = replay.letterSlots;
        session_.lastStepTime = 0;
        cursor_->random = replay.randomState;
    }
}

ReplayPlayer::~ReplayPlayer() = default;

std::string ReplayPlayer::RefusalText() const {
    switch (refusal_) {
    case ReplayRefusal::None: return "";
    case ReplayRefusal::OtherEngine:
        return "This replay was made by another version of the game (engine " + std::to_string(replay_.engineVersion) +
               ", this one is " + std::to_string(kEngineVersion) + ") and cannot be played here";
    case ReplayRefusal::BadStart: return "This replay's start cannot be set up";
    }
    return "";
}

// A refused replay counts as ended, so a loop that waits for the end finishes at once.
bool ReplayPlayer::AtEnd() const { return refusal_ != ReplayRefusal::None || cursor_->in.AtEnd(); }

// Applies records in order up to and including the next step, then returns true. Records after the
// last step are still applied, but that call returns false, so AtEnd may be false just before it.
bool ReplayPlayer::StepOnce() {
    if (refusal_ != ReplayRefusal::None) return false;
    ReplayCursor& c = *cursor_;
    EventRecord r;
    while (!c.in.AtEnd()) {
        if (!ReadEvent(c.in, r)) return false;  // checked on reading; cannot happen
        switch (r.kind) {
        case EventRecord::Kind::AimGrid:
            // In a grid record, dx and dy carry the two denominators, not a move.
            c.grid = {static_cast<int32_t>(r.dx), static_cast<int32_t>(r.dy)};
            c.onGrid = true;
            c.gridX = c.gridY = 0;
            aimX_ = 0.0;
            aimY_ = 0.0;
            break;
        case EventRecord::Kind::AimRaw:
            c.onGrid = false;
            aimX_ = r.rawX;
            aimY_ = r.rawY;
            break;
        case EventRecord::Kind::RandomState: c.random = r.randomState; break;
        case EventRecord::Kind::NextRound: {
            OwnRandom own(c.random);
            // The check makes a next-round record do nothing unless the round is won.
            if (session_.state == SessionState::RoundWon) session_.NextRound();
            break;
        }
        // Only notes the pause; steps that follow are played regardless.
        case EventRecord::Kind::PauseOn: paused_ = true; break;
        case EventRecord::Kind::PauseOff: paused_ = false; break;
        case EventRecord::Kind::Step: {
            bits_ = r.stepBits;
            // Moves add up in whole pixels, so no rounding error builds up over a long game; the
            // aim is divided out afresh each step.
            if (r.stepBits & kStepAimMoved) {
                c.gridX += r.dx;
                c.gridY += r.dy;
            }
            if (c.onGrid) {
                // As the screen measures the pointer: pixels over the cell size.
                aimX_ = static_cast<double>(c.gridX) / static_cast<double>(c.grid.xDen);
                aimY_ = static_cast<double>(c.gridY) / static_cast<double>(c.grid.yDen) * kRowHeight;
            }
            if (r.stepBits & kStepNewLength) c.length = r.length;
            // With the clock at 1000, length 20 and a late pop of 3, the step reads 1020 and then
            // 1023, as it was recorded.
            const uint32_t start = c.clock + c.length;
            const uint32_t late = start + r.latePop;
            clock_.SetStep(start, late);
            // Taken before Step, which moves lastStepTime; the value is needed for the played time
            // below.
            const uint32_t before = session_.lastStepTime;
            {
                OwnRandom own(c.random);
                session_.Step(aimX_, aimY_, Primary(), (r.stepBits & kStepSecondary) != 0);
                // Runs inside the same scope, so its draws also come from the replay's generator.
                AfterStep(session_, events_);
            }
            // The step read the clock once, or twice after a popping pop check.
            c.clock = session_.lastStepTime == late ? late : start;
            playedMs_ += StepMilliseconds(start, before);
            ++steps_;
            return true;
        }
        }
    }
    return false;
}

// Compares the present state with the recorded final one, so the answer counts only once every
// record has been played.
bool ReplayPlayer::DigestMatches() const { return SessionDigest(session_, cursor_->random) == replay_.digest; }

bool ReplayPlayer::ScoreMatches() const { return session_.totalScore == replay_.finalScore; }

// Plays a whole replay without a screen on a session of its own. When the replay is refused, only
// the refusal fields are filled in.
ReplayCheck CheckReplay(const Replay& replay) {
    ReplayCheck check;
    NullSessionEvents quiet;
    std::unique_ptr<GameSession> session;
    {
        Random scratch;  // a fresh level draws its letter slots
        ThreadRandomScope scope(scratch);
        session = std::make_unique<GameSession>();
    }
    ReplayPlayer player(replay, *session, quiet);
    if (player.Refusal() != ReplayRefusal::None) {
        check.refused = true;
        check.refusal = player.RefusalText();
        return check;
    }
    while (player.StepOnce()) {
    }
    check.steps = player.StepsDone();
    check.playedMs = player.PlayedMs();
    check.score = session->totalScore;
    check.digestMatches = player.DigestMatches();
    check.scoreMatches = player.ScoreMatches();
    // The generator state is given as 0 here, so this value is not the one to compare with the
    // replay's own digest; DigestMatches does that.
    check.digest = SessionDigest(*session, 0);
    return check;
}

}  // namespace fizzant
