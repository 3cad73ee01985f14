// fizzant-tool replay FILE [--frames T1,T2,...] [--out-dir DIR]: plays a
// recorded game headless and says whether it ends as recorded.
#include <stb_image_write.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/HexGrid.h"
#include "replay/Recording.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "screen/ScreenLibrary.h"
#include "tools/tool.h"
#include "tools/tool_json.h"

namespace fizzant::tool {
namespace {

// Plays a recorded game to its end, draws pictures at the requested times and prints as JSON
// whether the result matches the recording. RunReplay checks the times, loads the replay and
// builds the session that ReplayPlayer then drives step by step. FrameCamera puts a screen over
// that same session, so a picture shows whatever state the player has reached, and the session
// must outlive both.
struct ReplayArgs {
    std::string file;
    std::string frames;  // seconds of play, comma-separated
    std::string outDir = ".";
};

using Json = nlohmann::ordered_json;

// Seconds of play, in increasing order, as milliseconds.
bool ParseFrames(const std::string& text, std::vector<uint32_t>& out) {
    std::istringstream in(text);
    std::string item;
    // An empty item, as in "1,,2", makes stod throw and the list is refused; a comma at the very
    // end yields no further item and passes.
    while (std::getline(in, item, ',')) {
        size_t used = 0;
        double seconds = -1;
        try {
            seconds = std::stod(item, &used);
        } catch (const std::exception&) {
            return false;
        }
        // The length test refuses leftovers such as "5s", and the negated comparison also catches
        // NaN. The upper limit gives 4,000,000,000 ms, which still fits in 32 bits.
        if (used != item.size() || !(seconds >= 0) || seconds > 4.0e6) return false;
        // Adding a half before the cast rounds to the nearest millisecond: 1.2346 becomes 1235.1
        // and is stored as 1235.
        out.push_back(static_cast<uint32_t>(seconds * 1000.0 + 0.5));
    }
    // RunReplay walks the times with a single forward index, so they must be ascending. Duplicates
    // stay, and write the same file again.
    std::sort(out.begin(), out.end());
    return !out.empty();
}

bool WritePng(const std::filesystem::path& path, const Surface& surface, std::string& error) {
    const int w = surface.Width(), h = surface.Height();
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (int y = 0; y < h; ++y) {
        const Pixel* row = surface.Row(y);
        for (int x = 0; x < w; ++x) {
            // The offset is worked out in size_t, so a large surface cannot overflow int.
            uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
            // A pixel holds red in bits 16 to 23, then green, then blue; each cast keeps the low
            // byte, so 0x123456 gives 0x12, 0x34, 0x56.
            p[0] = static_cast<uint8_t>(row[x] >> 16);
            p[1] = static_cast<uint8_t>(row[x] >> 8);
            p[2] = static_cast<uint8_t>(row[x]);
        }
    }
    // Encoded in memory, then written as every file of the game is.
    std::vector<uint8_t> png;
    // It captures nothing, so it converts to the plain function pointer stb expects; the vector
    // arrives through context. Appending keeps the data whole when the encoder delivers it in
    // several pieces.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, w, h, 3, rgb.data(), w * 3) == 0) {
        error = "cannot encode " + path.string();
        return false;
    }
    std::string why;
    if (!WriteFileAtomically(path, png, &why)) {
        error = "cannot write " + path.string() + ": " + why;
        return false;
    }
    return true;
}

// The game screen over the replay's session, drawn in full at a moment of
// play with the fan where the recorded aim was.
class FrameCamera {
public:
    explicit FrameCamera(GameSession& session) : host_(session), screen_(std::make_unique<GameScreen>(session)) {
        host_.clientSize = {1024, 768};
        host_.flags.resolution = 1;
        screen_->SetHost(&host_);
        screen_->SetClock(&clock_);
        screen_->SetDesktopSize(host_.clientSize);
    }

    bool Shoot(const ReplayPlayer& player, uint32_t ms, const std::filesystem::path& file, std::string& error) {
        // The drawing clock gets the requested time, which can be a little earlier than the step
        // now shown.
        clock_.Set(ms);
        GameSession& s = screen_->session;
        screen_->Resize(host_.clientSize.width, host_.clientSize.height);
        s.redrawAll = false;
        const Rect c11 = screen_->CellRect({1, 1});
        const ScreenScale scale = screen_->layout.scale;
        // The aim is in board units counted from cell 1,1. Across, one unit is a bubble's width in
        // pixels; down, the aim is first divided by the row height to give rows, then multiplied
        // by the pixels per row.
        host_.cursor = {c11.left + static_cast<int32_t>(std::lround(player.AimX() * scale.bubbleSize)),
                        c11.top + static_cast<int32_t>(std::lround(player.AimY() / kRowHeight * scale.rowPitch))};
        host_.flags.paused = player.Paused();
        screen_->DrawTick();
        screen_->DrawTick();
        return WritePng(file, screen_->GetSurface(), error);
    }

private:
    HeadlessHost host_;
    ManualClock clock_;
    // Declared last so that it is destroyed first, before the host and clock whose addresses it
    // was given.
    std::unique_ptr<GameScreen> screen_;
};

void RunReplay(const ReplayArgs& a) {
    std::vector<uint32_t> frames;
    if (!a.frames.empty() && !ParseFrames(a.frames, frames)) {
        Fail("--frames must be seconds of play, T1,T2,...");
        return;
    }
    Replay replay;
    std::string problem;
    if (!LoadReplayFile(a.file, replay, problem)) {
        Fail("cannot use " + a.file + ": " + problem);
        return;
    }
    std::unique_ptr<GameSession> session;
    {
        // The scratch generator serves only the session's construction; the scope ends before the
        // player is made.
        Random scratch;  // a fresh level draws its letter slots
        ThreadRandomScope scope(scratch);
        session = std::make_unique<GameSession>();
    }
    NullSessionEvents quiet;
    ReplayPlayer player(replay, *session, quiet);
    if (player.Refusal() != ReplayRefusal::None) {
        Fail(a.file + ": " + player.RefusalText());
        return;
    }
    std::unique_ptr<FrameCamera> camera;
    // Stays null without requested times. That is fine for shootDue, which uses the camera only
    // inside a loop that needs a time left.
    if (!frames.empty()) camera = std::make_unique<FrameCamera>(*session);
    const std::string stem = std::filesystem::path(a.file).stem().string();
    std::vector<std::string> written;
    size_t next = 0;
    // Draws each picture that has come due and moves on, returning false once a failure has been
    // reported. One step can release several: with times 1000 and 1010, reaching 1020 draws both
    // from the same state.
    const auto shootDue = [&](bool atEnd) {
        while (next < frames.size() && (player.PlayedMs() >= frames[next] || atEnd)) {
            // The time in the name is the requested one: game.x at 1.5 seconds gives
            // game-1500ms.png.
            const std::filesystem::path file =
                std::filesystem::path(a.outDir) / (stem + "-" + std::to_string(frames[next]) + "ms.png");
            std::string error;
            if (!camera->Shoot(player, frames[next], file, error)) {
                Fail(error);
                return false;
            }
            written.push_back(file.string());
            ++next;
        }
        return true;
    };
    // Called before the first step so that a picture at 0 shows the starting position.
    if (!shootDue(false)) return;
    while (player.StepOnce()) {
        if (!shootDue(false)) return;
    }
    // Times beyond the end of the game are drawn from its final state.
    if (!shootDue(true)) return;

    const bool digestMatches = player.DigestMatches();
    const bool scoreMatches = player.ScoreMatches();
    Json out;
    out["level"] = TextJson(replay.levelName);
    out["ruleIndex"] = replay.ruleIndex;
    out["player"] = TextJson(replay.playerName);
    out["start"] = replay.start == ReplayStart::NewGame ? "new game" : "saved game";
    out["end"] = replay.end == ReplayEnd::GameOver ? "game over" : "unfinished";
    out["steps"] = player.StepsDone();
    out["length"] = player.PlayedMs() / 1000.0;  // seconds of play
    out["round"] = session->round;
    out["score"] = session->totalScore;
    out["recordedScore"] = replay.finalScore;
    out["engineVersion"] = replay.engineVersion;
    out["programVersion"] = TextJson(replay.programVersion);
    out["digestMatches"] = digestMatches;
    out["scoreMatches"] = scoreMatches;
    out["matches"] = digestMatches && scoreMatches;
    if (!frames.empty()) out["frames"] = written;
    std::cout << out.dump(2) << "\n";
    // A mismatch is still printed in full, then told apart by exit status 1.
    SetExitStatus(digestMatches && scoreMatches ? 0 : 1);
}

}  // namespace

void SetUpReplay(CLI::App& command) {
    auto a = std::make_shared<ReplayArgs>();
    command.add_option("FILE", a->file, "the replay to check")->required();
    command.add_option("--frames", a->frames, "seconds of play T1,T2,... to draw as PNG pictures");
    command.add_option("--out-dir", a->outDir, "the folder of the pictures (default: the current one)");
    command.callback([a] { RunReplay(*a); });
}

}  // namespace fizzant::tool
