// The level creation dialog's window: the tiled texture with the labels, the
// name box, track bars, number boxes, check boxes, the gauge and the two
// picture buttons, drawn with ImGui on the dialog host.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "assets/Pictures.h"
#include "base/CodePage.h"
#include "dialogs/DialogHost_local.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Layout.h"
#include "dialogs/LevelDialog.h"
#include "dialogs/MeasuredDifficulty.h"
#include "dialogs/Widgets.h"

namespace fizzant {
namespace {

constexpr ImU32 kLabelColour = IM_COL32(0, 0, 64, 255);
// Scaled with the text in DrawLabel. It must not come out as 0, because TextBesideControl takes a
// dy of 0 to mean beside the control instead of above it.
constexpr int32_t kLabelGap = 2;  // pixels between a label's bottom and its control
// The name box and the gauge are in none of the control tables, so the ids that tie them to their
// labels are given here.
constexpr int32_t kNameId = 1014;
constexpr int32_t kGaugeId = 1032;
constexpr int32_t kMeasuredGap = 10;  // pixels between "Measured:" and the gauge

// The steady clock never runs backwards, even when the system time is set, but it counts from an
// arbitrary point: only differences between two readings mean anything.
uint64_t SteadyMilliseconds() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The level dialog's own look over the dialogs' one: soft frames and blue grabs.
void StyleLevelDialog(ImGuiStyle& st) {
    // Written into the host's style, so these values apply to the whole window. Exceptions, such
    // as the white name box, are pushed and popped around the control in DrawControls.
    st.FrameRounding = 2;
    st.GrabRounding = 2;
    st.GrabMinSize = 11;
    ImVec4* c = st.Colors;
    c[ImGuiCol_Text] = {0.0f, 0.0f, 0.0f, 1.0f};
    c[ImGuiCol_Border] = {0.0f, 0.0f, 0.25f, 0.55f};
    c[ImGuiCol_BorderShadow] = {0, 0, 0, 0};
    c[ImGuiCol_FrameBg] = {0.94f, 0.96f, 0.94f, 1.0f};
    c[ImGuiCol_FrameBgHovered] = {1.0f, 1.0f, 1.0f, 1.0f};
    c[ImGuiCol_FrameBgActive] = {1.0f, 1.0f, 1.0f, 1.0f};
    c[ImGuiCol_SliderGrab] = {0.16f, 0.30f, 0.62f, 1.0f};
    c[ImGuiCol_SliderGrabActive] = {0.08f, 0.18f, 0.48f, 1.0f};
    c[ImGuiCol_CheckMark] = {0.0f, 0.0f, 0.5f, 1.0f};
    c[ImGuiCol_TextSelectedBg] = {0.25f, 0.45f, 0.85f, 0.45f};
    // An alpha of 0 hides the outline ImGui draws around the item that has the keyboard focus.
    c[ImGuiCol_NavHighlight] = {0, 0, 0, 0};
}

// The raised-outer, sunken-inner frame of a number box.
void DrawBumpEdge(ImDrawList* dl, Rect r) {
    const ImU32 light = IM_COL32(255, 255, 255, 255), shade = IM_COL32(128, 128, 128, 255);
    // Draws a ring one pixel thick. The right and bottom of a Rect lie just outside it, so the
    // last column of a box ending at 80 is 79 to 80. The bottom and right strips come last and so
    // own the two corners where the colours meet.
    auto frame = [dl](Rect q, ImU32 topLeft, ImU32 bottomRight) {
        const float l = static_cast<float>(q.left), t = static_cast<float>(q.top);
        const float rr = static_cast<float>(q.right - 1), b = static_cast<float>(q.bottom - 1);
        dl->AddRectFilled({l, t}, {rr + 1, t + 1}, topLeft);
        dl->AddRectFilled({l, t}, {l + 1, b + 1}, topLeft);
        dl->AddRectFilled({rr, t}, {rr + 1, b + 1}, bottomRight);
        dl->AddRectFilled({l, b}, {rr + 1, b + 1}, bottomRight);
    };
    frame(r, light, shade);
    // The second ring lies one pixel further in with the colours swapped, which makes the edge
    // read as raised and then sunken.
    frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, shade, light);
}

// Moves a part's rectangle, given relative to its number box, to where the box stands in the
// window.
Rect Offset(Rect r, Point by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

// The number box's pictures.
struct NumberBoxArt {
    DialogPicture digits;
    PictureButton left, right;
};

// A number box: seven-segment digits between two arrow buttons.
void DrawNumberBox(const NumberBoxArt& art, NumberBox& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const Rect r = box.Bounds();
    const Point origin{r.left, r.top};
    dl->AddRectFilled(ToImVec({r.left, r.top}), ToImVec({r.right, r.bottom}), IM_COL32(0, 0, 0, 255));
    DrawBumpEdge(dl, r);
    // One entry for each digit shown: where in the digit strip its picture starts. They are
    // fetched before the arrows are handled, so a click shows in the next frame drawn.
    const std::vector<Rect> sources = box.DigitSources();
    for (size_t i = 0; i < sources.size(); ++i) {
        DrawPicturePart(dl, art.digits, Offset(box.DigitCell(static_cast<int32_t>(i)), origin),
                        {sources[i].left, sources[i].top});
    }
    if (DrawPictureButton("<", art.left, Offset(box.DecrementButton(), origin))) box.Decrement();
    if (DrawPictureButton(">", art.right, Offset(box.IncrementButton(), origin))) box.Increment();
}

// The name box edits UTF-8; the rules hold Windows-1252. `forced` replaces
// what the box holds, also while the player is typing in it.
struct NameBox {
    std::string text;  // UTF-8
    // Set by the window's Tick and cleared by the callback once the text has been replaced. ImGui
    // calls back only while the box is being edited; otherwise it shows `text` directly and needs
    // no forcing.
    bool forced = false;
};

// Serves three events: the filter for each typed character, the check after an edit, and the call
// on every frame while the box is active. For the filter a result of 1 drops the character.
int NameBoxCallback(ImGuiInputTextCallbackData* data) {
    // As the player's name box: what Windows-1252 cannot hold is refused,
    // and so is anything past the longest name.
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) return NameBoxAccepts(data->EventChar) ? 0 : 1;
    if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        // The length is counted in Windows-1252, as the limit is: a hundred "é" take 200 bytes in
        // UTF-8 but only 100 here, and pass. Text pasted in one go is cut here too.
        const std::string cp = Utf8ToWindows1252(std::string_view(data->Buf, static_cast<size_t>(data->BufTextLen)));
        if (cp.size() > kLevelNameLimit) {
            const std::string cut = Windows1252ToUtf8(LimitLevelName(cp));
            // ImGui works on its own copy of the text during editing, so the change has to go
            // through DeleteChars and InsertChars, which keep its length and cursor right.
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, cut.c_str());
        }
    }
    auto* box = static_cast<NameBox*>(data->UserData);
    if (box->forced && data->EventFlag == ImGuiInputTextFlags_CallbackAlways) {
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, box->text.c_str());
        box->forced = false;
    }
    return 0;
}

// Joins the plain dialog logic to ImGui. The host calls Frame to draw and take input, and Tick
// every 40 ms for the exchange with the rules. Controls write into the dialog's Values during a
// frame, and Tick carries them on. The name goes through name_, because ImGui edits UTF-8 while
// Values holds Windows-1252.
class LevelDialogWindow {
public:
    LevelDialogWindow(DialogHost& host, LevelCreationDialog& dialog)
        : host_(host),
          dialog_(dialog),
          layout_(dialog.Layout()),
          labels_({0, 0, layout_.client.width, layout_.client.height}),
          measured_(kMeasureCacheFileName, MeasuredDifficulty::DialogOptions()) {
        StyleLevelDialog(host.Style());
        LoadBitmap(texture_, kTextureBitmap);
        background_ = host.Upload(texture_);
        buttons_ = {LoadPictureButton(host, dialog.ButtonPicture(1)), LoadPictureButton(host, dialog.ButtonPicture(2))};
        numberArt_.digits = host.Picture(kDigitStripBitmap);
        numberArt_.left = {host.Picture(kLeftArrowBitmap), host.Picture(kLeftArrowPressedBitmap), {}, {}};
        numberArt_.right = {host.Picture(kRightArrowBitmap), host.Picture(kRightArrowPressedBitmap), {}, {}};
        // The order of these steps matters. The gauge needs its pieces before Open renders it, its
        // picture is uploaded only after that, and the name is read only once Open has filled it
        // in.
        dialog.Gauge().LoadPieces();
        // The dialog keeps using this surface, hence the member. Without a loaded bitmap the gauge
        // gets no background.
        dialog.Open(texture_.HasStorage() ? &texture_ : nullptr);
        gauge_ = host.Upload(dialog.Gauge().Picture(), true);
        name_.text = ShownName(dialog.Values().name);
        for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i) {
            const LevelNumberBox& b = kLevelNumberBoxes[i];
            // Built on the rectangles already centred by the layout, with the ranges of the same
            // table, so box i, layout entry i and values.numbers[i] belong together.
            numberBoxes_.emplace_back(layout_.numberBoxes[i], b.minimum, b.maximum, b.step);
        }
        // The controls whose labels stand above them.
        for (size_t i = 0; i < kLevelSliders.size(); ++i) labels_.Add(kLevelSliders[i].id, layout_.sliders[i]);
        for (size_t i = 0; i < kLevelNumberBoxes.size(); ++i)
            labels_.Add(kLevelNumberBoxes[i].id, layout_.numberBoxes[i]);
        for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) labels_.Add(kLevelCheckBoxes[i].id, layout_.checkBoxes[i]);
        labels_.Add(kNameId, layout_.nameBox);
        labels_.Add(kGaugeId, layout_.gauge);
        // The callback holds `this`, so the window object must stay where it is for as long as the
        // host runs.
        host.Every(LevelCreationDialog::kTickMs, [this] { return Tick(); });
    }

    // Draws one frame and returns the id of the button that closes the dialog, or nothing to keep
    // it open.
    std::optional<int> Frame(const DialogInput& input) {
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(ToImVec({layout_.client.width, layout_.client.height}));
        ImGui::Begin("##level", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        // The texture and labels go on ImGui's background list, beneath this window, which is why
        // the window is opened without a background of its own.
        DrawBackground(ImGui::GetBackgroundDrawList());
        // Drawn before CanAdd is asked, so a name typed in this frame already enables or disables
        // the Add button.
        DrawControls();
        std::optional<int> result;
        // A level without a name would be a blank row in the list: Add waits for one.
        const bool canAdd = dialog_.CanAdd();
        if (DrawPictureButton("##button1", buttons_[0], layout_.addButton, !canAdd)) result = kLevelAddButtonId;
        // ImGui reports no hover for a disabled item unless asked to, and this tip is meant for
        // exactly that state.
        if (!canAdd && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
            ShowTooltip("Give the level a name first");
        if (DrawPictureButton("##button2", buttons_[1], layout_.cancelButton)) result = kLevelCancelButtonId;
        // The picture is uploaded again only when the gauge has redrawn itself. Without a gauge
        // texture the repaint is not even taken.
        if (gauge_ && dialog_.Gauge().TakeRepaint()) host_.Refresh(gauge_, dialog_.Gauge().Picture());
        DrawPicture(ImGui::GetWindowDrawList(), gauge_, {layout_.gauge.left, layout_.gauge.top});
        DrawMeasured();
        ImGui::End();
        // Enter is the default button (Add, or OK when viewing), unless Add
        // waits for a name; Esc cancels.
        if (input.enter && canAdd) result = kLevelAddButtonId;
        // Tested last, so Esc or the close box wins over Enter or a button pressed in the same
        // frame.
        if (input.escape || input.closeBox) result = kLevelCancelButtonId;
        return result;
    }

private:
    // The 40 ms exchange between the controls and the rules; true when it
    // changed what the dialog shows (the gauge, or the name when viewing).
    bool Tick() {
        // Runs first, so that the measurement on the next line gets the rules as this tick leaves
        // them.
        dialog_.Tick();
        // Called in a statement of its own: inside the || below it would be skipped whenever the
        // gauge has a repaint pending.
        const bool measuredMoved = measured_.Tick(dialog_.Rules(), SteadyMilliseconds());
        const bool gaugeMoved = dialog_.Gauge().RepaintPending() || measuredMoved;
        // When editing, the name flows from the box to the values, so there is nothing to put
        // back.
        if (!dialog_.ViewOnly()) return gaugeMoved;
        const std::string shown = ShownName(dialog_.Values().name);
        // When viewing, dialog_.Tick has just restored the plain name. The box is rewritten only
        // if it differs: on the first tick, where it still says "Copy of ...", and after the
        // player has typed in it.
        if (shown == name_.text) return gaugeMoved;
        name_.text = shown;
        name_.forced = true;
        return true;
    }

    // "Measured:" left of the gauge, level with its middle; a thin bar under
    // it while the bots play; the three bands when the pointer rests on it.
    void DrawMeasured() {
        ImDrawList* dl = ImGui::GetWindowDrawList();
        const std::string text = measured_.Text();
        const ImVec2 size = ImGui::CalcTextSize(text.c_str());
        // The text is aligned to the right and grows to the left. With the gauge at 428 it ends at
        // 418, so a text 90 pixels wide starts at 328.
        const float right = static_cast<float>(layout_.gauge.left - kMeasuredGap);
        const float top = static_cast<float>(layout_.gauge.top + layout_.gauge.bottom) * 0.5f - size.y * 0.5f;
        const ImVec2 at{right - size.x, top};
        dl->AddText(at, kLabelColour, text.c_str());
        // There is a value only while a measurement is under way. It is taken as a fraction: 0.25
        // fills 15 of the bar's 60 pixels.
        if (const std::optional<double> progress = measured_.Progress()) {
            const float y = top + size.y + 2.0f;
            const float width = 60.0f;
            dl->AddRectFilled({right - width, y}, {right, y + 3.0f}, IM_COL32(0, 0, 64, 60));
            dl->AddRectFilled({right - width, y}, {right - width + width * static_cast<float>(*progress), y + 3.0f},
                              kLabelColour);
        }
        const std::string tip = measured_.Tooltip();
        // Text put straight on a draw list is not an ImGui item, so the hover is tested against
        // its rectangle.
        if (!tip.empty() && ImGui::IsMouseHoveringRect(at, {right, top + size.y})) ShowTooltip(tip.c_str());
    }

    // The texture tiled from the client origin, then the labels over it.
    void DrawBackground(ImDrawList* back) {
        DrawTexturedBackground(back, background_, {layout_.client.width, layout_.client.height});
        for (const LevelSlider& s : kLevelSliders) DrawLabel(back, s.label, s.id);
        for (const LevelNumberBox& b : kLevelNumberBoxes) DrawLabel(back, b.label, b.id);
        for (const LevelCheckBox& c : kLevelCheckBoxes) DrawLabel(back, c.label, c.id);
        DrawLabel(back, "Name of Level", kNameId);
        DrawLabel(back, "Difficulty Estimate", kGaugeId);
    }

    void DrawLabel(ImDrawList* dl, std::string_view text, int32_t id) {
        // A string_view need not end in a zero byte, so both its ends are passed here and to
        // AddText.
        const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
        // A dx of 0 centres the label over its control. labels_ must hold the id, which the
        // constructor sees to.
        const Rect at = TextBesideControl(labels_, id, {static_cast<int32_t>(size.x), static_cast<int32_t>(size.y)},
                                          {0, host_.Units()(kLabelGap)});
        dl->AddText(ToImVec({at.left, at.top}), kLabelColour, text.data(), text.data() + text.size());
    }

    // Each control edits its entry in the dialog's Values. Only a slider move goes on to the rules
    // at once; the other changes wait for the next Tick, which undoes them all when viewing.
    void DrawControls() {
        LevelControlValues& values = dialog_.Values();
        const Rect nameBox = layout_.nameBox;
        ImGui::SetCursorPos(ToImVec({nameBox.left, nameBox.top}));
        ImGui::SetNextItemWidth(static_cast<float>(nameBox.Width()));
        // ImGui makes the field as high as the font plus twice this padding, so the padding is
        // derived from the layout: a box 23 high with a 13-pixel font gets 5 above and 5 below.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            {4.0f, (static_cast<float>(nameBox.Height()) - ImGui::GetFontSize()) * 0.5f});
        ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(255, 255, 255, 255));
        // The box's own state is passed along as user data, which is how the callback reaches
        // `forced`.
        if (ImGui::InputText("##name", &name_.text,
                             ImGuiInputTextFlags_CallbackAlways | ImGuiInputTextFlags_CallbackCharFilter |
                                 ImGuiInputTextFlags_CallbackEdit,
                             NameBoxCallback, &name_)) {
            values.name = Utf8ToWindows1252(name_.text);
        }
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();

        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {host_.Units()(4.0f), host_.Units()(2.0f)});
        for (size_t i = 0; i < kLevelSliders.size(); ++i) {
            // All the sliders share the label "##slider"; the pushed id is what tells them apart
            // for ImGui. The number boxes and check boxes below rely on the same.
            ImGui::PushID(kLevelSliders[i].id);
            if (DrawTrackBar("##slider", layout_.sliders[i], values.sliders[i], kSliderPositions))
                dialog_.SliderMoved();
            ImGui::PopID();
        }
        ImGui::PopStyleVar();

        for (size_t i = 0; i < numberBoxes_.size(); ++i) {
            ImGui::PushID(kLevelNumberBoxes[i].id);
            // Set anew on each frame because Tick may have changed the value since. After the
            // arrows have been handled, the result is copied back.
            numberBoxes_[i].SetValue(values.numbers[i]);
            DrawNumberBox(numberArt_, numberBoxes_[i]);
            values.numbers[i] = numberBoxes_[i].Value();
            ImGui::PopID();
        }

        // Check boxes: a bare box the size of the template's.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0.0f, 0.0f});
        ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(255, 255, 255, 255));
        for (size_t i = 0; i < kLevelCheckBoxes.size(); ++i) {
            ImGui::PushID(kLevelCheckBoxes[i].id);
            ImGui::SetCursorPos(ToImVec({layout_.checkBoxes[i].left, layout_.checkBoxes[i].top}));
            // ImGui toggles a local copy, and the stored flag is written only after a click.
            bool checked = values.checks[i];
            if (ImGui::Checkbox("##check", &checked)) values.checks[i] = checked;
            ImGui::PopID();
        }
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
    }

    DialogHost& host_;
    LevelCreationDialog& dialog_;
    // Refers into dialog_, which therefore has to outlive this window. It is declared before
    // labels_, whose initialiser reads it.
    const LevelDialogLayout& layout_;
    // Holds only the rectangles the labels are placed against; the controls themselves are drawn
    // from layout_.
    DialogLayout labels_;
    Surface texture_;  // also the gauge's background
    DialogPicture background_;
    std::array<PictureButton, 2> buttons_;
    NumberBoxArt numberArt_;
    std::vector<NumberBox> numberBoxes_;
    DialogPicture gauge_;
    NameBox name_;
    MeasuredDifficulty measured_;  // last: dropped (its threads joined) first
};

}  // namespace

bool RunLevelCreationDialog(SDL_Window* parent, LevelRules& rules, bool viewOnly) {
    // Built before the host, whose window takes its caption and client size from it.
    LevelCreationDialog dialog(rules, viewOnly, CurrentTextUnits());
    const std::string caption(dialog.Caption());
    DialogHost host(caption.c_str(), dialog.Layout().client, parent, 0x000000);
    // On this path `rules` is left as it was, and the result is the same as for a cancelled
    // dialog.
    if (!host.Ok()) return false;
    // Declared after the host and the dialog, so it is destroyed before both; it holds references
    // to each.
    LevelDialogWindow window(host, dialog);
    const int result = host.RunModal([&window](const DialogInput& input) { return window.Frame(input); });
    // Has to come before the rules are copied out, since it brings in the typed name and any
    // change made after the last tick.
    dialog.Close();
    // Happens whichever button closed the dialog, Cancel included. The caller has to go by the
    // returned flag to know whether a level is to be added, and must keep its own copy if it still
    // needs the earlier rules.
    rules.Assign(dialog.Rules());
    // OK in view-only mode has the same id as Add, so the mode is tested too: viewing never
    // returns true.
    return result == kLevelAddButtonId && !viewOnly;
}

}  // namespace fizzant
