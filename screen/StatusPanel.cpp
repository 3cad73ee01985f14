// The panel beside the board (energy bars, lives, crowns, letters, the top box
// and the level name) and the overlays over the board (pause picture,
// high-score view, help card).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/HexGrid.h"
#include "screen/GameScreen.h"
#include "engine/Summaries.h"

namespace fizzant {

namespace {

constexpr uint32_t kBlinkMs = 1000;   // a changed icon blinks this long
constexpr Colour kHelpRingOuter{255, 255, 128};
constexpr Colour kHelpRingInner{128, 255, 128};

// Within the second after a change, the icon is hidden 50 ms of every 100.
bool BlinkedOff(uint32_t now, uint32_t changed) {
    const uint32_t t = now - changed;
    return t < kBlinkMs && t % 100 < 50;
}

// The distance between icons of width w, squeezed when n of them do not fit.
int32_t IconStep(int32_t boxWidth, int32_t w, int32_t n) {
    if (n > 1 && w >= (boxWidth - w) / (n - 1)) return (boxWidth - w) / (n - 1);
    return w;
}

// One energy bar: textured from the fill line down, the line on top.
void DrawBar(Surface& dst, const Rect& bar, double energy, const Surface& texture, int32_t phase, Colour line) {
    dst.FillRect(bar, kPanelBackground);
    const double f = std::clamp(1.0 - energy, 0.0, 1.0);
    const int32_t fillTop = bar.top + TruncToInt(bar.Height() * f);
    if (texture.HasStorage()) Surface::TileFill(dst, texture, {bar.left, fillTop, bar.right, bar.bottom}, {0, phase});
    dst.FillRect({bar.left, fillTop, bar.right, fillTop + 2}, line);
}

}  // namespace

void GameScreen::DrawStatusPanel() {
    DrawPowerBars();
    DrawPanelIcons();
    DrawTopBoxText();
    DrawLevelName();
}

void GameScreen::DrawPowerBars() {
    const uint32_t now = Now();
    // The bubbles climb a pixel every 50 ms and repeat every 280 pixels.
    const int32_t phase = 279 - static_cast<int32_t>(((now & 0x7FFFFFFF) / 50) % 280);
    DrawBar(displaySurface, layout.powerBars[0], session.pushEnergy, art.powerTextures[0], phase, kFanLine);

    // The freeze bar warns when little energy is left, and flashes five times a
    // second in the last two seconds of slow motion.
    bool warn;
    if (session.slowOn) {
        const double left = session.SlowTimeLeft();
        warn = left < 2.0 && static_cast<int64_t>(left * 5.0) % 2 == 0;
    } else {
        warn = session.slowEnergy < 0.2;
    }
    DrawBar(displaySurface, layout.powerBars[1], session.slowEnergy, art.powerTextures[warn ? 2 : 1], phase,
            warn ? kFreezeWarningLine : kFreezeLine);
    Invalidate(layout.powerBars[0]);
    Invalidate(layout.powerBars[1]);
}

void GameScreen::DrawPanelIcons() {
    const uint32_t now = Now();
    IconPanelMemory& m = icons;
    // A round's starting values never blink.
    if (m.resyncPending || session.arrivals == 0) {
        m.lastLives = session.lives;
        m.lastCrowns = session.crownsCollected;
        m.lastMarks = session.letterMarks;
        m.resyncPending = false;
    }
    if (session.lives != m.lastLives) {
        m.livesLost = session.lives < m.lastLives;
        m.livesChangeTime = now;
        m.lastLives = session.lives;
    }
    if (session.crownsCollected != m.lastCrowns) {
        m.crownsChangeTime = now;
        m.lastCrowns = session.crownsCollected;
    }
    if (session.letterMarks != m.lastMarks) {
        for (size_t i = 0; i < m.letterChangeTime.size(); ++i) {
            const char was = i < m.lastMarks.size() ? m.lastMarks[i] : '\0';
            const char is = i < session.letterMarks.size() ? session.letterMarks[i] : '\0';
            if (was != is) m.letterChangeTime[i] = now;
        }
        m.lastMarks = session.letterMarks;
    }

    for (const Rect& box : layout.panelBoxes) displaySurface.FillRect(box, {0, 0, 0});
    const SpriteSet& iconSet = art.panelIconSprites[graphicsSizeIndex];
    const BlendParams plain;
    const int32_t w = iconSet.cellWidth;

    // A row of n icons; the last is hidden while it blinks. More icons than
    // the box has pixels all overlap, so no more are drawn.
    const auto drawRow = [&](const Rect& box, int32_t n, Point cell, bool lastBlinks) {
        n = std::clamp(n, 0, std::max(box.Width(), 1));
        const int32_t step = IconStep(box.Width(), w, n);
        for (int32_t i = 0; i < n; ++i) {
            if (i == n - 1 && lastBlinks) continue;
            DrawSpriteCell(iconSet, displaySurface, cell, {box.left + i * step, box.top + 2}, plain);
        }
    };
    // A lost life stays visible, blinking, for a second.
    const bool showLost = m.livesLost && now - m.livesChangeTime < kBlinkMs;
    drawRow(layout.panelBoxes[0], session.lives + (showLost ? 1 : 0), {0, 0}, BlinkedOff(now, m.livesChangeTime));
    drawRow(layout.panelBoxes[1], session.crownsCollected, {1, 0},
            session.state == SessionState::Playing && BlinkedOff(now, m.crownsChangeTime));

    // The letters: collected ones as letters, the others as dots; a change blinks.
    const Rect& box = layout.panelBoxes[2];
    const int32_t step = w >= (box.Width() - w) / 4 ? (box.Width() - w) / 4 : w;
    for (int32_t i = 0; i < 5; ++i) {
        bool collected = static_cast<size_t>(i) < session.letterMarks.size() && session.letterMarks[i] == '*';
        if (BlinkedOff(now, m.letterChangeTime[i])) collected = !collected;
        DrawSpriteCell(iconSet, displaySurface, {i, collected ? 1 : 2}, {box.left + i * step, box.top + 2}, plain);
    }
    for (const Rect& b : layout.panelBoxes) Invalidate(b);
}

void GameScreen::DrawTopBoxText() {
    displaySurface.FillRect(layout.topBox, {0, 0, 0});
    // The round being played; round 1 reads "R1".
    const std::string text = topBoxLabel.empty() ? "R" + std::to_string(std::max(session.round, 1)) : topBoxLabel;
    font.DrawTextInRect(text, layout.topBox, displaySurface);
    Invalidate(layout.topBox);
}

void GameScreen::DrawLevelName() {
    displaySurface.FillRect(layout.levelBox, {0, 0, 0});
    // Levels 0 to 4 have their own names; every later one reads "Custom".
    Surface::Copy(displaySurface, art.levelNames, layout.levelBox, {0, 60 * std::min(session.ruleIndex, 5)});
    Invalidate(layout.levelBox);
}

Rect GameScreen::PauseRect() const {
    const Point c = Centre(BoardRect());
    return {c.x - 150, c.y - 30, c.x + 150, c.y + 30};
}

Rect GameScreen::DrawPausePicture() {
    const Rect r = PauseRect();
    DrawSpriteCell(art.pauseSprite, displaySurface, {0, 0}, {r.left, r.top}, BlendParams{});
    return r;
}

Rect GameScreen::DrawScoresView() {
    std::vector<std::string> lines;
    BuildScoresOverlayLines(session, lines);
    lines.insert(lines.end(), replayLines.begin(), replayLines.end());
    return DrawTextPanel(lines);
}

void GameScreen::DrawHelpCard() {
    const Rect board = BoardRect();
    displaySurface.FillRect(board, {0, 0, 0});
    const Point c = Centre(board);
    const Rect card{c.x - 320, c.y - 275, c.x + 320, c.y + 275};
    Surface::Copy(displaySurface, art.helpCard, card, {0, 0});
    // Where the board leaves room around the card, four rings frame it.
    const int32_t mx = (board.Width() - 640) / 2;
    const int32_t my = (board.Height() - 550) / 2;
    if (mx > 50 && my > 40) {
        Rect r = Grow(card, mx / 2 - 2, my / 2 - 2);
        for (const Colour ring : {kHelpRingOuter, kHelpRingInner, kHelpRingInner, kHelpRingOuter}) {
            displaySurface.DrawOutline(r, ring, ring);
            r = Grow(r, 1, 1);
        }
    }
    Invalidate(board);
}

}  // namespace fizzant
