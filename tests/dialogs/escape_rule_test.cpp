// Esc and an open popup: the popup closes and takes the key; with none open
// the key is the dialog's.
#include <gtest/gtest.h>

#include <imgui.h>

#include "dialogs/DialogHost_local.h"

namespace fizzant {
namespace {

class ImGuiFrames : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(320, 240);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    // One frame with a window that shows the popup "list" while it is open;
    // `beforeWidgets` runs first, as the dialog loop runs the Esc rule.
    static bool Frame(const std::function<void()>& beforeWidgets, bool open = false) {
        ImGui::NewFrame();
        beforeWidgets();
        ImGui::Begin("dialog");
        if (open) ImGui::OpenPopup("list");
        const bool shown = ImGui::BeginPopup("list");
        if (shown) ImGui::EndPopup();
        ImGui::End();
        ImGui::Render();
        return shown;
    }

    ImGuiContext* context_ = nullptr;
};

TEST_F(ImGuiFrames, EscapeClosesAnOpenPopupOnly) {
    bool taken = true;
    EXPECT_FALSE(Frame([&] { taken = EscapeClosesPopup(); }));
    EXPECT_FALSE(taken);  // nothing open: the dialog has the key

    EXPECT_TRUE(Frame([] {}, true));
    EXPECT_TRUE(Frame([] {}));  // stays open from frame to frame
    EXPECT_FALSE(Frame([&] { taken = EscapeClosesPopup(); }));
    EXPECT_TRUE(taken);
    EXPECT_FALSE(Frame([&] { taken = EscapeClosesPopup(); }));
    EXPECT_FALSE(taken);  // closed for good
}

}  // namespace
}  // namespace fizzant
