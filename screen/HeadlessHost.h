#pragma once
// A ScreenHost without a window, for tests and the headless tool: its flags,
// pointer and buttons are plain fields, it keeps every invalidated rectangle,
// and it records high scores straight into the session's table.
#include <string>
#include <vector>

#include "engine/GameSession.h"
#include "screen/ScreenHost.h"

namespace fizzant {

class HeadlessHost final : public ScreenHost {
public:
    explicit HeadlessHost(GameSession& s) : session(s) {}

    ScreenFlags Flags() const override { return flags; }
    Point CursorPosition() const override { return cursor; }
    bool PrimaryButtonDown() const override { return primaryDown; }
    bool SecondaryButtonDown() const override { return secondaryDown; }
    Size ViewClientSize() const override { return clientSize; }
    void InvalidateRect(const Rect& rect) override { invalidated.push_back(rect); }
    bool RecordHighScore(int32_t score) override;

    GameSession& session;
    ScreenFlags flags;
    Point cursor;  // view client coordinates
    bool primaryDown = false;
    bool secondaryDown = false;
    Size clientSize{1024, 768};     // pixels
    std::vector<Rect> invalidated;  // every rectangle reported, in order
    std::string playerName = "Unknown";
};

}  // namespace fizzant
