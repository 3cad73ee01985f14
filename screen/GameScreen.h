#pragma once
// GameScreen: the screen of the game. It owns the art and three full-window
// surfaces (base: backgrounds and frames; scene: those with the packed bubbles;
// display: the picture shown), ties the window's tick to the session (pointer
// sampling, Step, the moves between the session's states) and composes each
// frame from a list of changed rectangles, so that per tick only what moved is
// copied and repainted. It draws the board, the movers, the fan cursor, the
// status panel, the overlays (pause picture, high-score view, help card) and
// the end-of-round panels.
//
// Index
//   [SECTION] Screen operations and commands   (GameScreen.cpp)
//   [SECTION] Board drawing                    (BoardDrawing.cpp)
//   [SECTION] Status panel and overlays        (StatusPanel.cpp)
//   [SECTION] End-of-round panels              (MessagePanel.cpp)
//   [SECTION] Fields
//
// Not thread-safe: Update and every other operation (and the session's) must
// never run at the same time; the window's tick driver arranges that.
#include <array>
#include <functional>
#include <map>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/GameArt.h"
#include "base/Clock.h"
#include "engine/GameSession.h"
#include "engine/SessionEvents.h"
#include "graphics/SpriteSet.h"
#include "screen/ShellMark.h"
#include "graphics/Surface.h"
#include "screen/BitmapFont.h"
#include "screen/Screen.h"
#include "screen/ScreenLayout.h"
#include "screen/SoundSink.h"
#include "screen/SpriteDrawing.h"

namespace fizzant {

// The panel's colours.
inline constexpr Colour kPanelBackground{0, 0, 0};
inline constexpr Colour kFanLine{128, 255, 64};
inline constexpr Colour kFreezeLine{128, 255, 255};
inline constexpr Colour kFreezeWarningLine{255, 96, 160};

// What the icon panel remembers between ticks, so that a changed value blinks.
struct IconPanelMemory {
    int32_t lastLives = 3;
    int32_t lastCrowns = 0;
    std::string lastMarks = "-----";
    bool livesLost = false;                      // the last change took a life
    uint32_t livesChangeTime = 0;                // clock milliseconds
    uint32_t crownsChangeTime = 0;               // clock milliseconds
    std::array<uint32_t, 5> letterChangeTime{};  // clock milliseconds, per letter
    bool resyncPending = true;                   // take the session's values without blinking
};

// What each box of the panel shows on displaySurface, as the values its
// pixels follow from; empty when the box must be drawn again (a full redraw,
// or something was copied over it). A tick redraws and repaints a box only
// when its values change.
struct PanelShown {
    struct Bar {
        int32_t fillTop = 0;
        int32_t phase = 0;  // the texture's climb; kept 0 while the bar is empty
        int texture = 0;    // powerTextures element
        Pixel line = 0;
        bool operator==(const Bar&) const = default;
    };
    struct Icons {
        int32_t count = 0;   // icons in the row (lives, crowns); 0 for the letters
        uint32_t cells = 0;  // lives, crowns: 1 when the last is hidden; letters: a bit per letter shown
        bool operator==(const Icons&) const = default;
    };
    std::array<std::optional<Bar>, 2> bars;
    std::array<std::optional<Icons>, 3> icons;
    std::optional<std::string> topText;
    std::optional<int32_t> levelRow;

    void Forget() { *this = PanelShown{}; }
};

class GameScreen final : public Screen, public SessionEvents {
public:
    //-------------------------------------------------------------------------
    // [SECTION] Screen operations and commands (GameScreen.cpp)
    //-------------------------------------------------------------------------

    // Loads the art. The session must outlive the screen; the caller connects
    // the engine's calls out with session.SetEvents(screen).
    explicit GameScreen(GameSession& session);
    // The art comes later from `artSource`, called once by ReadyArt: the start
    // loads it beside the control panel. Without one, as above.
    GameScreen(GameSession& session, std::function<GameArt()> artSource);
    // Takes the art given to the constructor, if not taken yet: before the
    // first full redraw (Resize does it too), in the bubbles' look set by then.
    void ReadyArt();

    // Where the sounds go; nullptr drops them.
    void SetSoundSink(SoundSink* sink) { soundSink_ = sink; }
    // The millisecond clock the drawing reads; nullptr means GameClock().
    void SetClock(const Clock* clock) { clock_ = clock; }
    // The storage the three full-window surfaces take on their first Resize.
    void SetDesktopSize(Size size);

    int GetFixedSizes(std::vector<Size>& sizes) const override;  // 800 x 600, 1024 x 768
    // The tick: drops ticks over 500 ms, samples the pointer, steps the
    // session, moves it to RoundWon or GameOver and draws what changed.
    void Update(uint32_t elapsedMs) override;
    // The full redraw at a new size; windows under 600 x 500 change nothing.
    void Resize(int32_t width, int32_t height) override;
    Surface& GetSurface() override { return displaySurface; }

    // The drawing half of the tick: overlays, end panels, then what moved.
    void DrawTick();
    // A tick would change nothing: an overlay holds the game and is already
    // drawn (and no round summary's icons blink under it).
    bool Resting() const;

    // Space: by state, latch the freeze, next round, offer the high score, new game.
    void ActionCommand();
    void CycleBackdropTexture();   // F
    void CyclePlayfieldTexture();  // B
    // The bubbles' look (the game's own colours without marks at start): on a
    // change the bubble sheets are built again and, once the screen has a size,
    // the screen is redrawn in full.
    void SetBubbleLook(BubbleLook look);
    void SetColourMarks(bool on) { SetBubbleLook({bubbleLook_.palette, on}); }
    bool ColourMarks() const { return bubbleLook_.colourMarks; }
    const BubbleLook& GetBubbleLook() const { return bubbleLook_; }

    // The engine's calls out.
    void PlaySound(int id) override;
    void StartCursorFade() override;

    //-------------------------------------------------------------------------
    // [SECTION] Board drawing (BoardDrawing.cpp)
    //-------------------------------------------------------------------------

    void Layout();  // from displaySurface's size and graphicsSizeIndex
    Rect CellRect(CellCoord c) const { return layout.CellRect(c); }
    Rect BoardRect() const { return layout.board; }
    void DrawBackgrounds();                               // into baseSurface
    void DrawAllBubbles();                                // into sceneSurface
    void RedrawChangedCells(std::vector<Rect>& changed);  // into sceneSurface; appends the squares
    Rect DrawMover(const MovingBubble& b, Surface& dst);
    Rect DrawCreature(const HexCell& creature, const Rect& square, Surface& dst, bool flash);
    // With the colour marks on: the small mark of colour row k beside the
    // creature of `cell`, never over it (ShellMark.h).
    void DrawCreatureMark(const HexCell& cell, int32_t k, const Rect& square, Surface& dst);
    CreatureCell CreatureCellOf(const HexCell& cell) const;
    // The sheet whose columns 0 and 1 show the bubble of colour row k holding `cell`.
    const SpriteSet& BubblesFor(const HexCell& cell, int32_t k) const;
    Rect DrawFanCursor(Point pointer, Surface& dst);

    //-------------------------------------------------------------------------
    // [SECTION] Status panel and overlays (StatusPanel.cpp)
    //-------------------------------------------------------------------------

    // The four below. With onlyChanged, a box is drawn and marked for repaint
    // only when what it shows differs from what is on displaySurface.
    void DrawStatusPanel(bool onlyChanged = false);
    void DrawPowerBars(bool onlyChanged = false);
    void DrawPanelIcons(bool onlyChanged = false);
    void DrawTopBoxText(bool onlyChanged = false);
    void DrawLevelName(bool onlyChanged = false);
    Rect DrawPausePicture();
    Rect DrawScoresView();
    void DrawHelpCard();
    Rect PauseRect() const;  // where the pause picture lies

    //-------------------------------------------------------------------------
    // [SECTION] End-of-round panels (MessagePanel.cpp)
    //-------------------------------------------------------------------------

    // Builds the panel of the session's state and draws it over the board;
    // false when the state shows none. Changes nothing in the session.
    bool ShowMessagePanel();
    // The lines of the session state's panel (empty: none).
    std::vector<std::string> PanelLines() const;
    // Draws lines as a panel: a darkened box in the middle of the board, the
    // lines centred in it. Returns the box.
    Rect DrawTextPanel(const std::vector<std::string>& lines);

    //-------------------------------------------------------------------------
    // [SECTION] Fields
    //-------------------------------------------------------------------------

    GameSession& session;
    GameArt art;  // every picture; the font's glyphs move into font
    BitmapFont font;
    BlendParams boardParams;        // clip: the board rectangle, set by Layout
    Surface displaySurface;         // the picture that is shown
    Surface sceneSurface;           // backgrounds, frames and the packed bubbles
    Surface baseSurface;            // backgrounds and frames only
    int32_t graphicsSizeIndex = 0;  // 0 low, 1 high resolution; taken at every Resize
    int32_t backdropIndex = 0;      // 0..6
    int32_t playfieldIndex = 0;     // 0..5
    ScreenLayout layout;            // unitCell, board, bars and boxes
    IconPanelMemory icons;
    PanelShown panelShown;                    // what the panel's boxes show now
    bool freezeLatch = false;                 // Space was pressed during play since the last step
    std::optional<uint32_t> cursorFadeStart;  // clock milliseconds when the fan began to fade
    std::vector<Rect> dirtyRects;             // areas of displaySurface drawn over since the last restore
    std::vector<Pixel> fanUnder;              // the display under the fan where it fades at the board's edge
    bool pauseDrawn = false;                  // the pause picture is on displaySurface
    bool scoresDrawn = false;                 // the high-score view is on displaySurface
    bool helpDrawn = false;                   // the help card is on displaySurface
    bool endPanelDrawn = true;                // an end-of-round panel is on displaySurface
    bool lastWasGameOver = false;             // the state was GameOver at the end of the last end-panel step
    // Lines under the high-score table (the S view and the table after a
    // game) that offer the entries' replays; empty: none is offered.
    std::vector<std::string> replayLines;
    // What the panel's top box shows instead of the round ("x2" while a
    // replay is watched); empty: the round.
    std::string topBoxLabel;

private:
    ScreenFlags Flags() const { return host_ ? host_->Flags() : ScreenFlags{}; }
    Point Pointer() const { return host_ ? host_->CursorPosition() : Point{}; }
    uint32_t Now() const { return (clock_ ? *clock_ : GameClock()).Milliseconds(); }
    bool ShowsEndPanel() const;  // RoundWon, GameOver or ShowingScores
    bool OverlayStep();          // true: an overlay is up or has just changed
    bool EndPanelStep();         // true: nothing more is drawn this tick
    void RestoreBoard();         // the board rectangle back from sceneSurface
    // Copies r from sceneSurface to displaySurface; the panel boxes it covers
    // are drawn again at the next panel update.
    void RestoreFromScene(const Rect& r);
    void AppendDirty(const Rect& r);
    // One board cell in a mode, onto sceneSurface; the square.
    Rect DrawCellBubble(CellCoord c, int mode);

    SoundSink* soundSink_ = nullptr;
    std::function<GameArt()> pendingArt_;  // the art still to take (ReadyArt)

    BubbleLook bubbleLook_;
    // Where the small mark goes for each creature picture: by gsi, sheet and row.
    std::map<std::array<int32_t, 3>, Point> shellMarkSpots_;
    const Clock* clock_ = nullptr;
};

}  // namespace fizzant
