// The dialogs' track bar.
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "dialogs/DialogHost_local.h"

namespace fizzant {

namespace {

constexpr ImU32 kTickColour = IM_COL32(0, 0, 64, 255);

}  // namespace

// A track bar: an ImGui slider without text whose frame and grab are hidden,
// drawn instead as a sunken groove with a raised thumb over tick marks every
// 10 positions.
bool DrawTrackBar(const char* id, Rect r, int32_t& position, int32_t positions) {
    constexpr float kGrab = 11.0f;  // the slider's grab width (GrabMinSize)
    ImGui::SetCursorPos(ToImVec({r.left, r.top + 2}));
    ImGui::SetNextItemWidth(static_cast<float>(r.Width()));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(0, 0, 0, 0));
    // The thumb keeps its size whatever the size of the text.
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, kGrab);
    const bool moved = ImGui::SliderInt(id, &position, 0, positions, "", ImGuiSliderFlags_NoInput);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(6);
    const bool hot = ImGui::IsItemHovered() || ImGui::IsItemActive();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // Where ImGui puts the grab's centre for a position.
    const float first = min.x + 2.0f + kGrab * 0.5f, span = (max.x - min.x) - 4.0f - kGrab;
    auto centre = [&](int32_t p) { return std::floor(first + span * static_cast<float>(p) / positions); };
    ImDrawList* dl = ImGui::GetWindowDrawList();

    const float mid = std::floor((min.y + max.y) * 0.5f);
    const ImVec2 g0{min.x + 2.0f, mid - 2.0f}, g1{max.x - 2.0f, mid + 2.0f};
    dl->AddRectFilled(g0, g1, IM_COL32(236, 240, 236, 255));
    dl->AddRectFilled(g0, {g1.x, g0.y + 1}, IM_COL32(110, 118, 130, 255));
    dl->AddRectFilled(g0, {g0.x + 1, g1.y}, IM_COL32(110, 118, 130, 255));
    dl->AddRectFilled({g0.x, g1.y - 1}, g1, IM_COL32(255, 255, 255, 255));
    dl->AddRectFilled({g1.x - 1, g0.y}, g1, IM_COL32(255, 255, 255, 255));

    for (int32_t p = 0; p <= positions; p += 10) {
        const float x = centre(p), top = max.y + 3.0f, length = (p % 50 == 0) ? 5.0f : 3.0f;
        dl->AddRectFilled({x, top}, {x + 1.0f, top + length}, kTickColour);
    }

    const float cx = centre(std::clamp(position, 0, positions));
    const ImVec2 t0{cx - 5.0f, min.y}, t1{cx + 6.0f, max.y};
    const ImU32 topColour = hot ? IM_COL32(120, 160, 235, 255) : IM_COL32(92, 128, 210, 255);
    const ImU32 bottomColour = hot ? IM_COL32(36, 70, 160, 255) : IM_COL32(26, 52, 132, 255);
    dl->AddRectFilledMultiColor(t0, t1, topColour, topColour, bottomColour, bottomColour);
    dl->AddRect(t0, t1, IM_COL32(10, 24, 70, 255));
    dl->AddRectFilled({t0.x + 1, t0.y + 1}, {t1.x - 1, t0.y + 2}, IM_COL32(200, 220, 255, 160));
    return moved;
}

}  // namespace fizzant
