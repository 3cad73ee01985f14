// The control panel's window: the background picture with the picture
// buttons, check boxes, resolution options, level drop-down and name box at
// their places, drawn with ImGui.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/CodePage.h"
#include "base/Diagnostics.h"
#include "dialogs/DialogHost_local.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Layout.h"
#include "dialogs/Widgets.h"

namespace fizzant {

namespace {

using namespace panel_id;

constexpr Size kPanelClient{600, 400};
constexpr int kBackgroundBitmap = 263;
constexpr Size kCheckSize{13, 13};
constexpr Size kNameBoxSize{130, 24};
constexpr Size kListSize{130, 21};      // the closed drop-down
constexpr float kListDropHeight = 300;  // the drop-down's extent below its top
// With a field 130 wide, the drop-down is at most 210 wide.
constexpr float kListExtraWidth = 80;   // how much wider than the field the drop-down may grow
// A check box's or option's label and pictogram are part of the background
// picture, right of the control; a disabled control's are washed over with
// the plate's colour, so that they read greyed.
constexpr Rect kLabelReach{20, -5, 152, 6};  // from the control's left, top; to its left, bottom
constexpr uint32_t kPlateColour = 0xE4F6FF;
constexpr float kGreyedWash = 0.62f;

// The id leads to the tooltip and to OnButton, the caption selects the picture, and the point is
// where the button is moved. buttons_ is filled in the order of this table, so index i means the
// same button in both.
struct PictureButtonPlace {
    int32_t id;
    const char* caption;
    Point at;
};

// In the order the panel attaches them.
constexpr std::array<PictureButtonPlace, 11> kPictureButtons{{
    {kNewGame, "BUT130_NEWGAME", {42, 260}},
    {kContinue, "BUT130_CONTINUE", {42, 304}},
    {kWebsite, "BUT130_WEBSITE", {244, 260}},
    {kManual, "BUT130_MANUAL", {434, 304}},
    {kSetMusicDir, "BUT130_SETMUSICDIR", {234, 117}},
    {kPlay, "BUT80_PLAY", {42, 348}},
    {kQuit, "BUT80_QUIT", {484, 348}},
    {kAddRules, "BUT130_ADDRULES", {42, 96}},
    {kViewRules, "BUT130_VIEWRULES", {42, 132}},
    {kDeleteRules, "BUT130_DELETERULES", {42, 168}},
    {kPrefs, "BUT130_PREFS", {234, 182}},
}};

// Only the place is kept here; the size of each of these controls is given when the PanelWindow
// constructor adds it to the layout.
struct ControlPlace {
    int32_t id;
    Point at;
};

constexpr std::array<ControlPlace, 8> kOtherControls{{
    {kRulesList, {42, 54}},
    {kSounds, {239, 59}},
    {kMusic, {239, 90}},
    {kOption800, {419, 59}},
    {kOption1024, {419, 90}},
    {kFullScreen, {419, 152}},
    {kShowCursor, {419, 183}},
    {kName, {434, 260}},
}};

ImVec2 At(Rect r) { return ToImVec({r.left, r.top}); }

// A tooltip wrapped to stay inside the panel, which ImGui then keeps it in,
// however long the text (a level's or the player's name) and wherever the
// pointer is.
void PanelShowTooltip(const char* text) {
    // The margin is taken from the display's width: at 600 the text wraps at 580.
    constexpr float kTooltipMargins = 20;
    ShowTooltip(text, ImGui::GetIO().DisplaySize.x - kTooltipMargins);
}

void Tooltip(int32_t id, bool websiteIsManual = false) {
    // ImGui's hover test refers to the item drawn last, so this must follow its control directly.
    // Disabled controls are included, so that a greyed one still explains itself.
    if (const char* text = PanelTooltip(id, websiteIsManual);
        text != nullptr && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        PanelShowTooltip(text);
    }
}

// Both ends are passed because a string_view need not end in a zero. FitText also uses this
// function as its measure.
float TextWidth(std::string_view text) { return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x; }

// The whole of a name shown cut, while the pointer is over it.
void NameTooltip(const std::string& name) {
    // Like Tooltip, this tests the item drawn last.
    if (ImGui::IsItemHovered()) PanelShowTooltip(name.c_str());
}

// Refuses what the name cannot hold: characters outside Windows-1252, and
// anything past the twentieth character.
int NameBoxFilter(ImGuiInputTextCallbackData* data) {
    // For ImGui, a result other than 0 drops the character before it enters the text.
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) return NameBoxAccepts(data->EventChar) ? 0 : 1;
    if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        // The length is measured after conversion, since UTF-8 takes up to three bytes for one of
        // these characters: twenty euro signs are 60 bytes in the buffer but 20 in Windows-1252,
        // and are accepted.
        const std::string cp = Utf8ToWindows1252(std::string_view(data->Buf, static_cast<size_t>(data->BufTextLen)));
        if (cp.size() > kPlayerNameLimit) {
            const std::string cut = Windows1252ToUtf8(LimitPlayerName(cp));
            // The text is replaced through ImGui's own calls, which keep its length and cursor in
            // step with the buffer; writing to Buf directly would not.
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, cut.c_str());
        }
    }
    return 0;
}

// Draws the panel and turns input into calls on state_, which holds what the player has chosen.
// Frame builds one ImGui frame and notes in pending_ any dialog that was asked for; After opens
// that dialog once the frame is done; Outcome reads the result from state_ when the loop has
// ended. What the window keeps for itself is the pictures, the layout, the text being edited in
// the name box and the waiting dialog.
class PanelWindow {
public:
    PanelWindow(DialogHost& host, RuleList& ruleList, const ControlPanelRequest& request)
        : host_(host),
          ruleList_(ruleList),
          request_(request),
          state_(ruleList, request.settings, request.canContinue, request.modes),
          layout_({0, 0, 600, 400}) {
        background_ = host.Picture(kBackgroundBitmap);
        // The controls take their sizes from their pictures and the template,
        // then go to their places.
        layout_.Add(kRulesList, {46, 59, 46 + kListSize.width, 59 + kListSize.height});
        for (size_t i = 0; i < kPictureButtons.size(); ++i) {
            buttons_[i] = LoadPictureButton(host, kPictureButtons[i].caption);
            // A button whose picture is not there still gets a place of 130 by 24, so that its
            // rectangle is not empty.
            const Size s = buttons_[i].normal ? buttons_[i].normal.size : Size{130, 24};
            layout_.Add(kPictureButtons[i].id, {0, 0, s.width, s.height});
        }
        for (const int32_t id : {kSounds, kMusic, kOption800, kOption1024, kFullScreen, kShowCursor}) {
            layout_.Add(id, {0, 0, kCheckSize.width, kCheckSize.height});
        }
        layout_.Add(kName, {0, 0, kNameBoxSize.width, kNameBoxSize.height});
        for (const PictureButtonPlace& p : kPictureButtons) MoveControl(layout_, p.id, p.at);
        for (const ControlPlace& p : kOtherControls) MoveControl(layout_, p.id, p.at);
        // The state has already cut the name to its limit, so the box opens with the same name
        // that the result would carry.
        SetName(state_.controls.prefs.playerName);
    }

    // Returns nothing while the panel stays open, then 1 for OK or 2 for cancel. RunControlPanel
    // does not use this number and asks Outcome instead.
    std::optional<int> Frame(const DialogInput& input) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(
            ImVec2(static_cast<float>(kPanelClient.width), static_cast<float>(kPanelClient.height)));
        ImGui::Begin("##panel", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // The draw list paints in the order of the calls, so the background must come before the
        // label and the controls.
        DrawPicture(list, background_, {0, 0});
        DrawNameLabel(list);
        DrawLevelList();
        DrawChecks();
        DrawNameBox();
        DrawPictureButtons();
        ImGui::End();

        // The keys are read after the controls, so they have the last word on how the panel ends.
        // If Enter and Escape arrive in the same frame, Quit follows Play and the panel is
        // cancelled.
        if (input.enter) state_.Play();
        if (input.escape || input.closeBox) state_.Quit();
        if (input.helpKey) pending_ = Pending::About;
        if (state_.End() == PanelEnd::Open) return std::nullopt;
        return state_.End() == PanelEnd::Ok ? 1 : 2;
    }

    // The dialogs opened by a button, once the frame is on screen.
    void After() {
        const Pending what = pending_;
        // The request is cleared before the dialog runs, so that it opens once and not again after
        // every following frame.
        pending_ = Pending::None;
        switch (what) {
        case Pending::None: break;
        case Pending::About: RunAboutDialog(host_.Window()); break;
        case Pending::Options:
            if (request_.services.options) {
                // The service gets the panel's own options by reference, so what it changes there
                // is in the controls at once. The modes it returns go straight to the state, and
                // the resolution options follow in the next frame.
                state_.SetDisplayModes(request_.services.options(host_.Window(), state_.controls.prefs.resolution,
                                                                 state_.controls.options));
            }
            break;
        case Pending::AddRules:
        case Pending::ViewRules: {
            if (!request_.services.levelDialog) break;
            // The dialog works on a copy, so the list changes only through AddLevel.
            LevelRules level = state_.LevelTemplate();
            const bool viewOnly = what == Pending::ViewRules;
            // The dialog runs for viewing too, but its answer then counts for nothing.
            if (request_.services.levelDialog(host_.Window(), level, viewOnly) && !viewOnly) {
                if (const std::string refusal = state_.AddLevel(level); !refusal.empty()) {
                    Diagnosticf("the level was not added: %s", refusal.c_str());
                    const bool ours = DialogScale() > 1 || DialogTextSize() > 100;
                    // At an enlarged scale or text size the game's own message dialog is tried
                    // first. SDL's message box serves at the usual size, and also when that dialog
                    // returns false, so the player learns the reason either way.
                    if (!ours || !RunMessageDialog(host_.Window(), "Level not added", refusal.c_str())) {
                        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Level not added", refusal.c_str(),
                                                 host_.Window());
                    }
                }
            }
            break;
        }
        }
    }

    PanelOutcome Outcome() const { return state_.Outcome(); }

private:
    // One request is kept at a time. The help key is read after the buttons, so in the same frame
    // it replaces what a button asked for.
    enum class Pending { None, About, AddRules, ViewRules, Options };

    void SetName(const std::string& cp1252) {
        const std::string utf8 = ShownName(cp1252);
        // The buffer has 20 * 3 + 1 = 61 bytes. snprintf cuts a longer text to fit and still ends
        // it with a zero.
        std::snprintf(name_.data(), name_.size(), "%s", utf8.c_str());
    }

    void DrawNameLabel(ImDrawList* list) {
        const char* label = "Name:";
        const ImVec2 extent = ImGui::CalcTextSize(label);
        const Rect box =
            TextBesideControl(layout_, kName, {static_cast<int32_t>(extent.x), static_cast<int32_t>(extent.y)}, {8, 2});
        // Layout places count from the panel's corner, but a draw list takes screen positions, so
        // the window's origin is added.
        const ImVec2 origin = ImGui::GetWindowPos();
        list->AddText(ImVec2(origin.x + static_cast<float>(box.left), origin.y + static_cast<float>(box.top)),
                      DialogColour(kLabelColour), label);
    }

    // Draws the closed field and, while it is open, the list below it. ImGui makes the field as
    // tall as the font plus twice the vertical padding: for a height of 21 and a 13 pixel font the
    // padding is 4. It never falls below 1, so a font taller than 19 pixels makes the field grow
    // past its place.
    void DrawLevelList() {
        const ColourComboBoxColours colours;
        const Rect r = layout_.RectOf(kRulesList);
        ImGui::SetCursorPos(At(r));
        ImGui::SetNextItemWidth(static_cast<float>(r.Width()));
        ImGui::PushStyleColor(ImGuiCol_Text, DialogColourF(colours.text));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, DialogColourF(colours.background));
        ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, DialogColourF(colours.background));
        ImGui::PushStyleColor(ImGuiCol_PopupBg, DialogColourF(colours.background));
        // The field keeps the height of its place on the picture, whatever the size of its text.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(4, std::max(1.0f, (static_cast<float>(r.Height()) - ImGui::GetFontSize()) / 2)));
        // The names are read anew in every frame, so an added or deleted level shows without
        // further notice.
        const std::vector<std::string> names = ruleList_.Names();
        const int32_t sel = state_.Selection();
        // An index that is no longer valid gives an empty field instead of reading past the names.
        const std::string selectedName = ruleList_.IsValidIndex(sel) ? ShownName(names[static_cast<size_t>(sel)]) : "";
        // A name too long for its place ends in an ellipsis; the whole name is its tooltip.
        const float previewWidth =
            static_cast<float>(r.Width()) - ImGui::GetFrameHeight() - 2 * ImGui::GetStyle().FramePadding.x;
        // The arrow is a square as wide as the field is high, and the text has padding on both
        // sides: 130 - 21 - 2 * 4 leaves 101 for the name.
        const auto [preview, previewCut] = FitText(selectedName, previewWidth, TextWidth);
        // The drop-down is as wide as its longest name needs, up to its widest.
        const ImGuiStyle& style = ImGui::GetStyle();
        float longest = 0;
        for (const std::string& n : names) longest = std::max(longest, TextWidth(ShownName(n)));
        const bool scrolls = static_cast<float>(names.size()) * ImGui::GetTextLineHeightWithSpacing() > kListDropHeight;
        // The result stays between the field's width and 80 more. With spacing and padding of 8, a
        // longest name of 100 needs 100 + 8 + 16 = 124 and gets 130; one of 150 needs 174 and gets
        // it.
        const float dropWidth = std::clamp(
            longest + style.ItemSpacing.x + 2 * style.WindowPadding.x + (scrolls ? style.ScrollbarSize : 0.0f),
            static_cast<float>(r.Width()), static_cast<float>(r.Width()) + kListExtraWidth);
        // Equal least and greatest widths fix the width, while the height may grow up to its
        // limit. The constraint applies to the next window begun, so it must stand before
        // BeginCombo.
        ImGui::SetNextWindowSizeConstraints(ImVec2(dropWidth, 0), ImVec2(dropWidth, kListDropHeight));
        const bool open = ImGui::BeginCombo("##rules", preview.c_str());
        if (!open && previewCut) NameTooltip(selectedName);
        if (open) {
            // The spacing subtracted here is the one that was added to dropWidth, so a name that
            // set the width is not cut by it.
            const float entryWidth = ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x;
            for (size_t i = 0; i < names.size(); ++i) {
                const bool selected = static_cast<int32_t>(i) == sel;
                const std::string name = ShownName(names[i]);
                const auto [shown, cut] = FitText(name, entryWidth, TextWidth);
                // The index tells the entries apart: two levels of the same name, or two names cut
                // to the same text, would otherwise share one ImGui id.
                ImGui::PushID(static_cast<int>(i));
                if (ImGui::Selectable(shown.c_str(), selected)) {
                    state_.Select(static_cast<int32_t>(i));
                }
                if (cut) NameTooltip(name);
                // This puts the focus on the current level when the list opens, so that a long
                // list shows it.
                if (selected) ImGui::SetItemDefaultFocus();
                ImGui::PopID();
            }
            // ImGui wants EndCombo only after a BeginCombo that returned true.
            ImGui::EndCombo();
        }
        ImGui::PopStyleVar();
        // The counts must match the pushes above, one style variable and four colours. They are
        // popped after the list, so that its entries have the same colours as the field.
        ImGui::PopStyleColor(4);
    }

    // The check boxes and options match their labels and pictograms on the
    // picture: they keep the usual size whatever the size of the text.
    void DrawChecks() {
        // ImGui sizes a check box from the font and this padding. With no padding, and the picture
        // font pushed in Check and Radio, the size does not depend on the text size chosen for the
        // dialogs.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(1, 1, 1, 1));
        ImGui::PushStyleColor(ImGuiCol_CheckMark, ImVec4(0, 0, 0, 1));
        ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.25f, 0.25f, 0.25f, 1));
        Preferences& c = state_.controls.prefs;
        if (Check(kSounds, c.soundOn, true)) {
        }
        // Check comes first in the condition, so the box is drawn and switched even when no
        // service is set. musicOn already has its new value when the service is called.
        if (Check(kMusic, c.musicOn, true) && request_.services.toggleMusic) request_.services.toggleMusic();
        Radio(kOption800, 0, state_.Option800Enabled());
        Radio(kOption1024, 1, state_.Option1024Enabled());
        Check(kFullScreen, c.fullScreen, state_.FullScreenEnabled());
        Check(kShowCursor, c.cursorVisible, true);
        ImGui::PopStyleColor(3);
        ImGui::PopStyleVar();
    }

    // Draws one check box, writes a click through to value and returns whether it changed in this
    // frame. The boxes share the label "##c", so the pushed id is what separates them.
    bool Check(int32_t id, bool& value, bool enabled) {
        ImGui::SetCursorPos(At(layout_.RectOf(id)));
        ImGui::PushID(id);
        ImGui::BeginDisabled(!enabled);
        ImGui::PushFont(host_.PictureFont());
        const bool changed = ImGui::Checkbox("##c", &value);
        ImGui::PopFont();
        ImGui::EndDisabled();
        Tooltip(id);
        ImGui::PopID();
        // The wash is drawn after the control, over the background picture.
        if (!enabled) GreyLabel(id);
        return changed;
    }

    // A disabled option still shows whether it is the one checked.
    void Radio(int32_t id, int32_t option, bool enabled) {
        ImGui::SetCursorPos(At(layout_.RectOf(id)));
        ImGui::PushID(id);
        ImGui::BeginDisabled(!enabled);
        Preferences& c = state_.controls.prefs;
        ImGui::PushFont(host_.PictureFont());
        // Both options write to the same resolution, so checking one unchecks the other.
        // BeginDisabled keeps a refused option from being clicked, so it cannot be set here.
        if (ImGui::RadioButton("##r", c.resolution == option)) c.resolution = option;
        ImGui::PopFont();
        ImGui::EndDisabled();
        Tooltip(id);
        ImGui::PopID();
        if (!enabled) GreyLabel(id);
    }

    void GreyLabel(int32_t id) {
        const Rect c = layout_.RectOf(id);
        const ImVec2 origin = ImGui::GetWindowPos();
        const ImVec4 wash = DialogColourF(kPlateColour);
        // The wash starts 20 right of the control's left edge, which leaves the 13 wide box itself
        // clear. For the full screen box at 419, 152 it covers 439 to 571 across and 147 to 171
        // down. As it is partly transparent, the label shows through.
        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(origin.x + static_cast<float>(c.left + kLabelReach.left),
                                                         origin.y + static_cast<float>(c.top + kLabelReach.top)),
                                                  ImVec2(origin.x + static_cast<float>(c.left + kLabelReach.right),
                                                         origin.y + static_cast<float>(c.bottom + kLabelReach.bottom)),
                                                  ImGui::GetColorU32(ImVec4(wash.x, wash.y, wash.z, kGreyedWash)));
    }

    void DrawNameBox() {
        const Rect r = layout_.RectOf(kName);
        ImGui::SetCursorPos(At(r));
        ImGui::SetNextItemWidth(static_cast<float>(r.Width()));
        // The box is the font's height plus twice this padding: for a height of 24 and a 13 pixel
        // font it is 5.5 above and below.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(4, (static_cast<float>(r.Height()) - ImGui::GetFontSize()) / 2));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(1, 1, 1, 1));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 1));
        // The state is updated with each edit and not when the box loses the focus, so the name is
        // complete whichever button or key ends the panel. ImGui edits UTF-8 in name_, while the
        // state holds Windows-1252.
        if (ImGui::InputText("##name", name_.data(), name_.size(),
                             ImGuiInputTextFlags_CallbackCharFilter | ImGuiInputTextFlags_CallbackEdit,
                             NameBoxFilter)) {
            state_.controls.prefs.playerName = LimitPlayerName(Utf8ToWindows1252(name_.data()));
        }
        ImGui::PopStyleColor(2);
        ImGui::PopStyleVar();
        Tooltip(kName);
    }

    void DrawPictureButtons() {
        for (size_t i = 0; i < kPictureButtons.size(); ++i) {
            const int32_t id = kPictureButtons[i].id;
            // Continue is the only picture button that can be disabled, when there is no game to
            // go on with.
            const bool disabled = id == kContinue && !state_.ContinueEnabled();
            ImGui::PushID(id);
            const bool clicked = DrawPictureButton("##b", buttons_[i], layout_.RectOf(id), disabled);
            Tooltip(id, request_.services.websiteIsManual);
            ImGui::PopID();
            if (clicked) OnButton(id);
        }
    }

    // Some buttons end the panel through the state and some call a service at once. Those that
    // open a dialog over the panel only set pending_, because the ImGui frame is still being built
    // at this point and must be finished first. A service left empty makes its button do nothing.
    void OnButton(int32_t id) {
        switch (id) {
        case kPlay: state_.Play(); break;
        case kContinue: state_.Continue(); break;
        case kNewGame: state_.NewGame(); break;
        case kQuit: state_.Quit(); break;
        case kSetMusicDir:
            if (request_.services.chooseMusicFolder) request_.services.chooseMusicFolder();
            break;
        case kManual:
            if (request_.services.openManual) request_.services.openManual();
            break;
        case kWebsite:
            if (request_.services.openWebsite) request_.services.openWebsite();
            break;
        case kAddRules: pending_ = Pending::AddRules; break;
        case kViewRules: pending_ = Pending::ViewRules; break;
        // The answer is ignored: a built-in level simply stays. The list was already drawn in this
        // frame, so a removal shows in the next.
        case kDeleteRules: state_.DeleteSelected(); break;
        case kPrefs: pending_ = Pending::Options; break;
        default: break;
        }
    }

    DialogHost& host_;
    RuleList& ruleList_;
    // The host, the level list and the request are held by reference and must outlive the panel;
    // RunControlPanel keeps all three until it returns.
    const ControlPanelRequest& request_;
    ControlPanelState state_;
    DialogLayout layout_;
    DialogPicture background_;
    std::array<PictureButton, kPictureButtons.size()> buttons_;
    std::array<char, kPlayerNameLimit * 3 + 1> name_{};  // UTF-8 of at most twenty Windows-1252 characters
    Pending pending_ = Pending::None;
};

}  // namespace

PanelOutcome RunControlPanel(RuleList& ruleList, const ControlPanelRequest& request) {
    DialogHost host(kPanelTitle, kPanelClient, request.owner, 0x000000);
    if (!host.Ok()) {
        // No window: play on, as Play would.
        ControlPanelState state(ruleList, request.settings, request.canContinue, request.modes);
        // The state works without a window: this continues the game when canContinue is set and
        // otherwise starts a new one, on the settings as the constructor adjusted them.
        state.Play();
        return state.Outcome();
    }
    // Declared after the host, the panel is destroyed before it, which matters because its
    // pictures were obtained from the host.
    PanelWindow panel(host, ruleList, request);
    // Both callbacks capture the panel by reference, which holds because it lives until after
    // RunModal returns.
    host.RunModal([&panel](const DialogInput& input) { return panel.Frame(input); }, [&panel] { panel.After(); });
    return panel.Outcome();
}

}  // namespace fizzant
