// The panel beside the board (energy bars, lives, crowns, letters, the top box
// and the level name) and the overlays over the board (pause picture,
// high-score view, help card).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/HexGrid.h"
#include "screen/GameScreen.h"
#include "engine/Summaries.h"

namespace fizzant {

namespace {

constexpr uint32_t kBlinkMs = 1000;  // a changed icon blinks this long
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
void DrawBar(Surface& dst, const Rect& bar, int32_t fillTop, const Surface& texture, int32_t phase, Colour line) {
    // The texture covers all it fills: the background goes only above it.
    const bool textured = texture.HasStorage();
    dst.FillRect(textured ? Rect{bar.left, bar.top, bar.right, std::max(fillTop, bar.top)} : bar, kPanelBackground);
    if (textured) Surface::TileFill(dst, texture, {bar.left, fillTop, bar.right, bar.bottom}, {0, phase});
    dst.FillRect({bar.left, fillTop, bar.right, fillTop + 2}, line);
}

}  // namespace

void GameScreen::DrawStatusPanel(bool onlyChanged) {
    DrawPowerBars(onlyChanged);
    DrawPanelIcons(onlyChanged);
    DrawTopBoxText(onlyChanged);
    DrawLevelName(onlyChanged);
}

namespace {

// Draws a box when what it shows (now) differs from what it showed (shown),
// or always without onlyChanged; then remembers it. True when drawn.
template <typename T>
bool Changed(std::optional<T>& shown, const T& now, bool onlyChanged) {
    if (onlyChanged && shown && *shown == now) return false;
    shown = now;
    return true;
}

}  // namespace

void GameScreen::DrawPowerBars(bool onlyChanged) {
    const uint32_t now = Now();
    // The bubbles climb a pixel every 50 ms and repeat every 280 pixels.
    const int32_t phase = 279 - static_cast<int32_t>(((now & 0x7FFFFFFF) / 50) % 280);

    // The freeze bar warns when little energy is left, and flashes five times a
    // second in the last two seconds of slow motion.
    bool warn;
    if (session.slowOn) {
        const double left = session.SlowTimeLeft();
        warn = left < 2.0 && static_cast<int64_t>(left * 5.0) % 2 == 0;
    } else {
        warn = session.slowEnergy < 0.2;
    }
    const struct {
        double energy;
        int texture;
        Colour line;
    } bars[2] = {{session.pushEnergy, 0, kFanLine},
                 {session.slowEnergy, warn ? 2 : 1, warn ? kFreezeWarningLine : kFreezeLine}};
    for (size_t i = 0; i < 2; ++i) {
        const Rect& bar = layout.powerBars[i];
        const double f = std::clamp(1.0 - bars[i].energy, 0.0, 1.0);
        const int32_t fillTop = bar.top + TruncToInt(bar.Height() * f);
        // An empty bar shows no texture, so its climb changes nothing.
        const PanelShown::Bar look{fillTop, fillTop < bar.bottom ? phase : 0, bars[i].texture, bars[i].line.ToPixel()};
        if (!Changed(panelShown.bars[i], look, onlyChanged)) continue;
        DrawBar(displaySurface, bar, fillTop, art.powerTextures[look.texture], phase, bars[i].line);
        Invalidate(bar);
    }
}

void GameScreen::DrawPanelIcons(bool onlyChanged) {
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

    const SpriteSet& iconSet = art.panelIconSprites[graphicsSizeIndex];
    const BlendParams plain;
    const int32_t w = iconSet.cellWidth;

    // A row of n icons; the last is hidden while it blinks. More icons than
    // the box has pixels all overlap, so no more are drawn.
    const auto drawRow = [&](size_t index, int32_t n, Point cell, bool lastBlinks) {
        const Rect& box = layout.panelBoxes[index];
        n = std::clamp(n, 0, std::max(box.Width(), 1));
        if (!Changed(panelShown.icons[index], {n, lastBlinks ? 1u : 0u}, onlyChanged)) return;
        displaySurface.FillRect(box, {0, 0, 0});
        const int32_t step = IconStep(box.Width(), w, n);
        for (int32_t i = 0; i < n; ++i) {
            if (i == n - 1 && lastBlinks) continue;
            DrawSpriteCell(iconSet, displaySurface, cell, {box.left + i * step, box.top + 2}, plain);
        }
        Invalidate(box);
    };
    // A lost life stays visible, blinking, for a second.
    const bool showLost = m.livesLost && now - m.livesChangeTime < kBlinkMs;
    drawRow(0, session.lives + (showLost ? 1 : 0), {0, 0}, BlinkedOff(now, m.livesChangeTime));
    drawRow(1, session.crownsCollected, {1, 0},
            session.state == SessionState::Playing && BlinkedOff(now, m.crownsChangeTime));

    // The letters: collected ones as letters, the others as dots; a change blinks.
    uint32_t letters = 0;
    for (int32_t i = 0; i < 5; ++i) {
        bool collected = static_cast<size_t>(i) < session.letterMarks.size() && session.letterMarks[i] == '*';
        if (BlinkedOff(now, m.letterChangeTime[i])) collected = !collected;
        if (collected) letters |= 1u << i;
    }
    if (!Changed(panelShown.icons[2], {0, letters}, onlyChanged)) return;
    const Rect& box = layout.panelBoxes[2];
    displaySurface.FillRect(box, {0, 0, 0});
    const int32_t step = w >= (box.Width() - w) / 4 ? (box.Width() - w) / 4 : w;
    for (int32_t i = 0; i < 5; ++i) {
        const bool collected = (letters >> i) & 1u;
        DrawSpriteCell(iconSet, displaySurface, {i, collected ? 1 : 2}, {box.left + i * step, box.top + 2}, plain);
    }
    Invalidate(box);
}

void GameScreen::DrawTopBoxText(bool onlyChanged) {
    // The round being played; round 1 reads "R1".
    const std::string text = topBoxLabel.empty() ? "R" + std::to_string(std::max(session.round, 1)) : topBoxLabel;
    if (!Changed(panelShown.topText, text, onlyChanged)) return;
    displaySurface.FillRect(layout.topBox, {0, 0, 0});
    font.DrawTextInRect(text, layout.topBox, displaySurface);
    Invalidate(layout.topBox);
}

void GameScreen::DrawLevelName(bool onlyChanged) {
    // Levels 0 to 4 have their own names; every later one reads "Custom".
    const int32_t row = std::min(session.ruleIndex, 5);
    if (!Changed(panelShown.levelRow, row, onlyChanged)) return;
    displaySurface.FillRect(layout.levelBox, {0, 0, 0});
    Surface::Copy(displaySurface, art.levelNames, layout.levelBox, {0, 60 * row});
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
