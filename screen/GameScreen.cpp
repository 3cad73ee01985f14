// The game screen's tick, the full redraw, the overlay and end-panel steps and
// the commands of the Space, F and B keys.
#include "screen/GameScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/HexGrid.h"
#include "engine/StateChanges.h"

namespace fizzant {

namespace {

constexpr uint32_t kLongestTickMs = 500;   // longer ticks (a stall, a modal dialog) are dropped whole
constexpr int32_t kNarrowestView = 500;    // a narrower view stops the game
constexpr int32_t kSmallestWindowW = 600;  // smaller windows keep the last picture
constexpr int32_t kSmallestWindowH = 500;

}  // namespace

GameScreen::GameScreen(GameSession& s) : GameScreen(s, nullptr) {}

GameScreen::GameScreen(GameSession& s, std::function<GameArt()> artSource)
    : session(s), pendingArt_(std::move(artSource)) {
    if (!pendingArt_) {
        art.Load();  // a missing picture stays empty and draws nothing
        font.glyphs = std::move(art.fontGlyphs);
    }
    SetDesktopSize(kDefaultDesktopSize);
    dirtyRects.reserve(10);
}

void GameScreen::ReadyArt() {
    if (!pendingArt_) return;
    art = pendingArt_();
    pendingArt_ = nullptr;
    font.glyphs = std::move(art.fontGlyphs);
    // The art comes in the game's own look; a look chosen meanwhile is built now.
    if (!(bubbleLook_ == BubbleLook{})) art.BuildBubbles(bubbleLook_);
}

void GameScreen::SetDesktopSize(Size size) {
    displaySurface.UseDesktopSizing(size);
    sceneSurface.UseDesktopSizing(size);
    baseSurface.UseDesktopSizing(size);
}

int GameScreen::GetFixedSizes(std::vector<Size>& sizes) const {
    sizes = {{800, 600}, {1024, 768}};
    return 2;
}

void GameScreen::PlaySound(int id) {
    if (soundSink_) soundSink_->PlaySound(id);
}

void GameScreen::StartCursorFade() { cursorFadeStart = Now(); }

bool GameScreen::ShowsEndPanel() const {
    const SessionState s = session.state;
    return s == SessionState::RoundWon || s == SessionState::GameOver || s == SessionState::ShowingScores;
}

void GameScreen::AppendDirty(const Rect& r) {
    // Storage grows in blocks of ten rectangles.
    if (dirtyRects.size() == dirtyRects.capacity()) dirtyRects.reserve(dirtyRects.size() + 10);
    dirtyRects.push_back(r);
}

void GameScreen::Update(uint32_t elapsedMs) {
    if (!host_ || elapsedMs > kLongestTickMs) return;
    if (displaySurface.Width() < 200 || displaySurface.Height() < 100 || !displaySurface.HasStorage()) return;
    const ScreenFlags flags = host_->Flags();
    if (flags.controlPanelOpen || host_->ViewClientSize().width < kNarrowestView) return;

    if (flags.paused || flags.helpShown || flags.scoresShown || session.state == SessionState::RoundWon) {
        // The engine rests; the status icons keep blinking under the round summary.
        if (session.state == SessionState::RoundWon) DrawPanelIcons(true);
        DrawTick();
        return;
    }

    // The pointer in board units, measured from cell (1, 1)'s rectangle.
    const Point pointer = host_->CursorPosition();
    const Rect c11 = CellRect({1, 1});
    const double aimX = (pointer.x - c11.left) / static_cast<double>(layout.scale.bubbleSize);
    const double aimY = (pointer.y - c11.top) / static_cast<double>(layout.scale.rowPitch) * kRowHeight;
    const bool primary = host_->PrimaryButtonDown();
    const bool secondary = host_->SecondaryButtonDown();
    freezeLatch = freezeLatch || secondary;
    session.Step(aimX, aimY, primary, freezeLatch);
    freezeLatch = false;

    AfterStep(session, *this);  // to RoundWon (Sound::RoundWon) or GameOver
    DrawTick();
}

void GameScreen::DrawTick() {
    if (Flags().controlPanelOpen || !displaySurface.HasStorage()) return;
    if (OverlayStep()) return;
    if (EndPanelStep()) return;
    if (session.redrawAll) {
        Resize(displaySurface.Width(), displaySurface.Height());
        session.redrawAll = false;
    }
    if (session.AnyCellToRedraw()) RedrawChangedCells(dirtyRects);
    // Wipe last tick's moving pictures and show the changed cells.
    for (const Rect& r : dirtyRects) {
        RestoreFromScene(r);
        Invalidate(r);
    }
    dirtyRects.clear();
    session.ClearRedrawFlags();

    for (const MovingBubble& b : session.movers) {
        const Rect r = DrawMover(b, displaySurface);
        AppendDirty(r);
        Invalidate(r);
    }
    const Rect fan = DrawFanCursor(Pointer(), displaySurface);
    AppendDirty(fan);
    Invalidate(fan);
    DrawStatusPanel(true);
}

bool GameScreen::Resting() const {
    const ScreenFlags flags = Flags();
    if (flags.controlPanelOpen || !(flags.paused || flags.helpShown || flags.scoresShown)) return false;
    if (session.state == SessionState::RoundWon) return false;
    return pauseDrawn == flags.paused && scoresDrawn == flags.scoresShown && helpDrawn == flags.helpShown;
}

void GameScreen::Resize(int32_t width, int32_t height) {
    ReadyArt();
    if (width < kSmallestWindowW || height < kSmallestWindowH) return;
    // All three are resized even if one fails; out of memory nothing can be drawn.
    const bool displayOk = displaySurface.Resize(width, height);
    const bool sceneOk = sceneSurface.Resize(width, height);
    const bool baseOk = baseSurface.Resize(width, height);
    if (!displayOk || !sceneOk || !baseOk) return;
    graphicsSizeIndex = std::clamp(Flags().resolution, 0, 1);
    backdropIndex = std::clamp(backdropIndex, 0, kBackdropTextureCount - 1);
    playfieldIndex = std::clamp(playfieldIndex, 0, kPlayfieldTextureCount - 1);
    Layout();
    DrawBackgrounds();
    Surface::Copy(sceneSurface, baseSurface, {0, 0, width, height});
    DrawAllBubbles();
    // The creatures, crowns and letters at once: under an overlay or an end
    // panel no draw tick would bring them back until it closes.
    session.MarkCreaturesForRedraw();
    std::vector<Rect> drawnCells;
    RedrawChangedCells(drawnCells);
    session.ClearRedrawFlags();
    Surface::Copy(displaySurface, sceneSurface, {0, 0, width, height});
    panelShown.Forget();
    DrawStatusPanel();
    if (ShowsEndPanel()) ShowMessagePanel();
    const ScreenFlags flags = Flags();
    if (flags.paused) DrawPausePicture();
    if (flags.scoresShown) DrawScoresView();
    if (flags.helpShown) DrawHelpCard();
    Invalidate({0, 0, width, height});
}

void GameScreen::RestoreBoard() { RestoreFromScene(BoardRect()); }

void GameScreen::RestoreFromScene(const Rect& r) {
    Surface::Copy(displaySurface, sceneSurface, r);
    if (r.IsEmpty()) return;
    const auto covers = [&r](const Rect& box) { return !r.Intersect(box).IsEmpty(); };
    for (size_t i = 0; i < panelShown.bars.size(); ++i) {
        // The bar's line may lie on the two rows below it.
        const Rect& bar = layout.powerBars[i];
        if (covers({bar.left, bar.top, bar.right, bar.bottom + 2})) panelShown.bars[i].reset();
    }
    for (size_t i = 0; i < panelShown.icons.size(); ++i)
        if (covers(layout.panelBoxes[i])) panelShown.icons[i].reset();
    if (covers(layout.topBox)) panelShown.topText.reset();
    if (covers(layout.levelBox)) panelShown.levelRow.reset();
}

bool GameScreen::OverlayStep() {
    const ScreenFlags flags = Flags();
    bool acted = false;
    if (pauseDrawn && !flags.paused) {
        RestoreFromScene(PauseRect());
        if (ShowsEndPanel()) {
            RestoreBoard();
            ShowMessagePanel();
            Invalidate(BoardRect());
        } else {
            Invalidate(PauseRect());
        }
        pauseDrawn = false;
        acted = true;
    }
    if (scoresDrawn && !flags.scoresShown) {
        RestoreBoard();
        ShowMessagePanel();
        Invalidate(BoardRect());
        scoresDrawn = false;
        acted = true;
    }
    if (helpDrawn && !flags.helpShown) {
        RestoreBoard();
        ShowMessagePanel();
        Invalidate(BoardRect());
        helpDrawn = false;
        acted = true;
    }
    if (!pauseDrawn && flags.paused) {
        Invalidate(DrawPausePicture());
        pauseDrawn = true;
        acted = true;
    }
    if (!scoresDrawn && flags.scoresShown) {
        Invalidate(DrawScoresView());
        scoresDrawn = true;
        acted = true;
    }
    if (!helpDrawn && flags.helpShown) {
        DrawHelpCard();
        helpDrawn = true;
        acted = true;
    }
    return acted || (pauseDrawn && flags.paused) || (scoresDrawn && flags.scoresShown) ||
           (helpDrawn && flags.helpShown);
}

bool GameScreen::EndPanelStep() {
    const bool over = ShowsEndPanel();
    bool result = true;
    if (endPanelDrawn && !over) {
        // One more tick without drawing; the new round's redrawAll then redraws everything.
        endPanelDrawn = false;
    } else if (!over) {
        result = false;
    } else {
        if (!endPanelDrawn) {
            ShowMessagePanel();
            endPanelDrawn = true;
        }
        if (lastWasGameOver && session.state == SessionState::ShowingScores) {
            RestoreBoard();
            ShowMessagePanel();
            Invalidate(BoardRect());
        }
    }
    lastWasGameOver = session.state == SessionState::GameOver;
    return result;
}

void GameScreen::ActionCommand() {
    const auto record = [this](int32_t score) { return host_ && host_->RecordHighScore(score); };
    if (ActionMove(session, record) == ActionOutcome::LatchFreeze) freezeLatch = true;
}

void GameScreen::CycleBackdropTexture() {
    backdropIndex = (backdropIndex + 1) % kBackdropTextureCount;
    Resize(displaySurface.Width(), displaySurface.Height());
}

void GameScreen::CyclePlayfieldTexture() {
    playfieldIndex = (playfieldIndex + 1) % kPlayfieldTextureCount;
    Resize(displaySurface.Width(), displaySurface.Height());
}

void GameScreen::SetBubbleLook(BubbleLook look) {
    if (look == bubbleLook_) return;
    bubbleLook_ = look;
    if (pendingArt_) return;  // built when the art is taken
    art.BuildBubbles(look);
    if (displaySurface.HasStorage()) Resize(displaySurface.Width(), displaySurface.Height());
}

}  // namespace fizzant
