// The panels over the board when play stops (round summary, game-over summary,
// high-score table) and the high-score view: a darkened box in the middle of
// the board with the lines centred in it.
#include "base/GameCodes.h"
#include "engine/Summaries.h"
#include "screen/GameScreen.h"

namespace fizzant {

namespace {
constexpr int32_t kPanelMargin = 16;  // pixels around the lines
}  // namespace

std::vector<std::string> GameScreen::PanelLines() const {
    std::vector<std::string> lines;
    BuildPanelLines(session, lines);
    if (session.state == SessionState::ShowingScores) lines.insert(lines.end(), replayLines.begin(), replayLines.end());
    return lines;
}

Rect GameScreen::DrawTextPanel(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    const Rect board = BoardRect();
    const Point c = Centre(board);
    const int32_t n = static_cast<int32_t>(lines.size());
    const int32_t dx = (kPanelWidth * font.advance) / 2 + kPanelMargin;
    const int32_t dy = (n * font.lineHeight) / 2 + kPanelMargin;
    const Rect box = Rect{c.x - dx, c.y - dy, c.x + dx, c.y + dy}.Intersect(board);
    displaySurface.Darken(box, 0.5);
    const int32_t firstY = c.y - ((n - 1) * font.lineHeight) / 2;
    for (int32_t i = 0; i < n; ++i) font.DrawTextCentred(lines[i], {c.x, firstY + i * font.lineHeight}, displaySurface);
    return box;
}

bool GameScreen::ShowMessagePanel() {
    const std::vector<std::string> lines = PanelLines();
    if (lines.empty()) return false;
    Invalidate(DrawTextPanel(lines));
    return true;
}

}  // namespace fizzant
