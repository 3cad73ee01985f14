#pragma once
// The engine's calls out. The game screen implements them; tests record them.

namespace fizzant {

class SessionEvents {
public:
    virtual ~SessionEvents() = default;
    virtual void PlaySound(int id) = 0;  // a sound effect, one of Sound:: (base/Sounds.h)
    virtual void StartCursorFade() = 0;  // a life was lost and play goes on: fade the fan cursor
};

// Does nothing; the session's events until the screen connects.
class NullSessionEvents final : public SessionEvents {
public:
    void PlaySound(int) override {}
    void StartCursorFade() override {}
};

}  // namespace fizzant
