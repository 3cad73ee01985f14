// The open-file dialog.
#include "dialogs/FilePicker.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "dialogs/DialogHost_local.h"

namespace fizzant {

namespace {

constexpr Size kPickerClient{480, 360};
constexpr uint32_t kPickerBackground = 0x80F0F0;  // the dialogs' pale cyan

bool SameExtension(const std::filesystem::path& file, std::string_view extension) {
    const std::string ext = file.extension().string();
    return std::equal(ext.begin(), ext.end(), extension.begin(), extension.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

FolderListing ListFolder(const std::filesystem::path& folder, std::string_view extension) {
    FolderListing listing;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            listing.folders.push_back(name);
        } else if (it->is_regular_file(typeError) && SameExtension(it->path(), extension)) {
            listing.files.push_back(name);
        }
    }
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}

std::optional<std::string> RunOpenFileDialog(SDL_Window* parent, const char* title, const std::string& startFolder,
                                             std::string_view extension) {
    DialogHost host(title, kPickerClient, parent, kPickerBackground);
    if (!host.Ok()) return std::nullopt;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(startFolder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) folder = std::filesystem::current_path(ec);
    folder = folder.lexically_normal();
    FolderListing listing = ListFolder(folder, extension);
    int selected = -1;  // index into listing.files
    std::optional<std::string> chosen;

    const int result = host.RunModal([&](const DialogInput& input) -> std::optional<int> {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(static_cast<float>(kPickerClient.width), static_cast<float>(kPickerClient.height)));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10, 10));
        ImGui::Begin("##picker", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings);
        ImGui::PushStyleColor(ImGuiCol_Text, DialogColourF(0x000060));
        ImGui::TextWrapped("%s", folder.string().c_str());
        ImGui::PopStyleColor();
        std::optional<std::filesystem::path> enter;
        bool open = false;
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(1, 1, 1, 1));
        if (ImGui::BeginListBox("##files", ImVec2(-1, static_cast<float>(kPickerClient.height) - 90))) {
            if (folder.has_parent_path() && folder.parent_path() != folder) {
                if (ImGui::Selectable("[..]", false, ImGuiSelectableFlags_AllowDoubleClick) &&
                    ImGui::IsMouseDoubleClicked(0)) {
                    enter = folder.parent_path();
                }
            }
            for (const std::string& name : listing.folders) {
                const std::string label = "[" + name + "]";
                if (ImGui::Selectable(label.c_str(), false, ImGuiSelectableFlags_AllowDoubleClick) &&
                    ImGui::IsMouseDoubleClicked(0)) {
                    enter = folder / name;
                }
            }
            for (int i = 0; i < static_cast<int>(listing.files.size()); ++i) {
                if (ImGui::Selectable(listing.files[static_cast<size_t>(i)].c_str(), i == selected,
                                      ImGuiSelectableFlags_AllowDoubleClick)) {
                    selected = i;
                    if (ImGui::IsMouseDoubleClicked(0)) open = true;
                }
            }
            ImGui::EndListBox();
        }
        ImGui::PopStyleColor();
        ImGui::BeginDisabled(selected < 0);
        if (ImGui::Button("Open", ImVec2(100, 26))) open = true;
        ImGui::EndDisabled();
        ImGui::SameLine(static_cast<float>(kPickerClient.width) - 110);
        const bool cancel = ImGui::Button("Cancel", ImVec2(100, 26));
        ImGui::End();
        ImGui::PopStyleVar();

        if (enter) {
            folder = enter->lexically_normal();
            listing = ListFolder(folder, extension);
            selected = -1;
        }
        if ((open || input.enter) && selected >= 0) {
            const std::filesystem::path file = folder / listing.files[static_cast<size_t>(selected)];
            // The file must still exist when it is chosen.
            std::error_code gone;
            if (std::filesystem::is_regular_file(file, gone)) {
                chosen = file.string();
                return 1;
            }
            listing = ListFolder(folder, extension);
            selected = -1;
        }
        if (cancel || input.escape || input.closeBox) return 2;
        return std::nullopt;
    });
    return result == 1 ? chosen : std::nullopt;
}

}  // namespace fizzant
