// The About box and the warning picture.
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "dialogs/Widgets.h"
#include "dialogs/DialogHost_local.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Layout.h"

namespace fizzant {

namespace {

// The dialogs' colours: pale cyan with dark blue text.
constexpr uint32_t kDialogBackground = 0x80F0F0;
constexpr uint32_t kDialogText = 0x000060;

// Dialog units of the classic 8-point dialog font: 4 across and 8 down make
// one average character of 6 x 13 pixels.
constexpr int32_t DluX(int32_t x) { return x * 6 / 4; }
// The division drops the fraction: DluY(98) is 1274 / 8 = 159, and DluX(224) is 336, which makes
// the About box 336 x 159 pixels.
constexpr int32_t DluY(int32_t y) { return y * 13 / 8; }

constexpr int32_t kOkayId = 1;
constexpr int32_t kIconId = 128;

// Covers the client area from its top left corner, so positions in the window are also client
// pixels. The caller must call ImGui::End in the same frame.
void BeginClientWindow(Size client) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(client.width), static_cast<float>(client.height)));
    ImGui::Begin("##dialog", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings);
}

}  // namespace

int RunAboutDialog(SDL_Window* owner) {
    // Laid out in dialog units of the text drawn; the icon and the button are pictures and keep their size.
    const TextUnits u = CurrentTextUnits();
    const Size client = u(Size{DluX(224), DluY(98)});
    DialogHost host("About Fizzant", client, owner, kDialogBackground);
    if (!host.Ok()) return 2;
    const DialogPicture icon = host.MaskedPicture(kIconId, "ICON128_MASK");
    const PictureButton button = LoadPictureButton(host, "BUT80_OKAY");
    DialogLayout layout({0, 0, client.width, client.height});
    const Size buttonSize = button.normal ? button.normal.size : Size{80, 24};
    const Point okayAt = u(Point{DluX(93), DluY(68)});
    layout.Add(kOkayId, {okayAt.x, okayAt.y, okayAt.x + buttonSize.width, okayAt.y + buttonSize.height});
    SpreadControls(layout, {kOkayId});
    const Rect okay = layout.RectOf(kOkayId);

    static constexpr const char* kLines[] = {"Fizzant Version 2.0", "A bubble-steering puzzle for all ages.",
                                             "Pictures, sounds and songs made in-house."};
    static constexpr int32_t kLineTops[] = {10, 29, 48};
    // The text keeps the icon's margin from the right edge too, wrapping where it must.
    const float wrapAt = static_cast<float>(client.width - u(DluX(11)));
    return host.RunModal([&](const DialogInput& input) -> std::optional<int> {
        BeginClientWindow(client);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // The icon at its place, shown at the size of a dialog icon.
        if (icon) {
            const ImVec2 a = ToImVec(u(Point{DluX(11), DluY(17)}));
            list->AddImage(icon.Id(), a, ImVec2(a.x + 32, a.y + 32));
        }
        for (size_t i = 0; i < 3; ++i) {
            const ImVec2 at = ToImVec(u(Point{DluX(47), DluY(kLineTops[i])}));
            list->AddText(nullptr, 0.0f, at, DialogColour(kDialogText), kLines[i], nullptr, wrapAt - at.x);
        }
        const bool clicked = DrawPictureButton("##okay", button, okay);
        ImGui::End();
        // OK is the default button: Enter closes the box as a click on it does.
        if (clicked || input.enter) return 1;
        if (input.escape || input.closeBox) return 2;
        return std::nullopt;
    });
}

void RunWarningDialog(SDL_Window* owner) {
    // The client area is exactly the picture.
    DialogHost host("Warning", {268, 86}, owner, 0x000000);
    if (!host.Ok()) return;
    const DialogPicture picture = host.Picture("IDB_WARNONCONTINUEU");
    const Size client = picture ? picture.size : Size{268, 86};
    if (client != Size{268, 86}) host.Resize(client);
    host.RunModal([&](const DialogInput& input) -> std::optional<int> {
        BeginClientWindow(client);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        ImGui::SetCursorPos(ImVec2(0, 0));
        const bool clicked = ImGui::InvisibleButton(
            "##warning", ImVec2(static_cast<float>(client.width), static_cast<float>(client.height)));
        if (picture) {
            DrawPicture(list, picture, {0, 0});
        } else {
            list->AddText(ImVec2(8, 20), DialogColour(0xFFFFA0), "The new level applies from the next new game.");
            list->AddText(ImVec2(8, 50), DialogColour(0xFF80C0), "Click to continue.");
        }
        ImGui::End();
        if (clicked) return 1;
        if (input.escape || input.closeBox) return 2;
        return std::nullopt;
    });
}

namespace {

// The height of `text` wrapped at `wrapWidth` with the dialogs' font, measured
// in a window that is never shown; 0 when none could be made.
float WrappedTextHeight(const char* text, float wrapWidth) {
    DialogHost measure("", {8, 8}, nullptr, 0);
    if (!measure.Ok()) return 0;
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    fonts.Build();
    ImFont* const font = fonts.Fonts.empty() ? nullptr : fonts.Fonts[0];
    return font != nullptr ? font->CalcTextSizeA(font->FontSize, FLT_MAX, wrapWidth, text).y : 0;
}

}  // namespace

bool RunMessageDialog(SDL_Window* owner, const char* caption, const char* text) {
    // Laid out in the units of the text drawn; the button is a picture and keeps its size.
    const TextUnits u = CurrentTextUnits();
    const int32_t kWidth = u(380);
    const int32_t kMargin = u(16);
    constexpr Size kButton{80, 24};
    // The text wrapped inside the margins; the window is made to hold it.
    const float wrapWidth = static_cast<float>(kWidth - 2 * kMargin);
    const float textHeight = std::max(WrappedTextHeight(text, wrapWidth), u(13.0f));
    const int32_t buttonTop = kMargin + static_cast<int32_t>(std::ceil(textHeight)) + kMargin;
    const Size client{kWidth, buttonTop + kButton.height + kMargin * 3 / 4};
    DialogHost host(caption, client, owner, kDialogBackground);
    if (!host.Ok()) return false;
    const PictureButton button = LoadPictureButton(host, "BUT80_OKAY");
    const Size buttonSize = button.normal ? button.normal.size : kButton;
    DialogLayout layout({0, 0, client.width, client.height});
    layout.Add(kOkayId, {0, buttonTop, buttonSize.width, buttonTop + buttonSize.height});
    SpreadControls(layout, {kOkayId});
    const Rect okay = layout.RectOf(kOkayId);
    host.RunModal([&](const DialogInput& input) -> std::optional<int> {
        BeginClientWindow(client);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        list->AddText(nullptr, 0.0f, ToImVec({kMargin, kMargin}), DialogColour(kDialogText), text, nullptr, wrapWidth);
        const bool clicked = DrawPictureButton("##okay", button, okay);
        ImGui::End();
        if (clicked || input.enter || input.escape || input.closeBox) return 1;
        return std::nullopt;
    });
    return true;
}

}  // namespace fizzant
