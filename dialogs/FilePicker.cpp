// The open-file dialog.
#include "dialogs/FilePicker.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "dialogs/DialogHost_local.h"
#include "dialogs/Layout.h"
#include "dialogs/Widgets.h"

namespace fizzant {

namespace {

// In unscaled units, like the rectangles further down. RunOpenFileDialog and PickerWindow convert
// both with the current text units, so the two must be changed together.
constexpr Size kPickerClient{480, 360};
constexpr uint32_t kPickerBackground = 0xBEE8AA;  // under the texture

// Whether the file's extension is one of `extensions` (separated by ';').
bool SameExtension(const std::filesystem::path& file, std::string_view extensions) {
    // The extension keeps its dot, so the list must too: ".ogg;.mp3" matches "Song.OGG". An empty
    // entry, such as an empty list, matches files without an extension.
    const std::string ext = file.extension().string();
    while (true) {
        // For the last entry find returns npos, which min turns into the remaining length. The
        // test at the end of the loop then stops the search.
        const size_t end = std::min(extensions.find(';'), extensions.size());
        const std::string_view extension = extensions.substr(0, end);
        if (std::equal(ext.begin(), ext.end(), extension.begin(), extension.end(), [](char a, char b) {
                // The cast matters because tolower is undefined for negative char values, which
                // bytes of non-ASCII names can be.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return true;
        }
        if (end >= extensions.size()) return false;
        extensions.remove_prefix(end + 1);
    }
}

}  // namespace

FolderListing ListFolder(const std::filesystem::path& folder, std::string_view extension) {
    FolderListing listing;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    // Errors are reported through ec, not thrown. A folder that can't be opened gives an empty
    // listing, and a failure midway keeps the entries found so far.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // A separate error code for each entry, so one whose type can't be read is skipped without
        // ending the loop.
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            listing.folders.push_back(name);
        } else if (it->is_regular_file(typeError) && SameExtension(it->path(), extension)) {
            listing.files.push_back(name);
        }
    }
    // Directory order is unspecified, so both lists are sorted. The comparison is by bytes: "Zoo"
    // comes before "abc".
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}

std::string CompleteFolderPath(const std::string& typed) {
    // Completes as far as the matching names agree. With folders "rock" and "rococo", "/music/ro"
    // becomes "/music/roc"; with "rock" alone it becomes "/music/rock/", and the slash lets the
    // next Tab look inside.
    if (typed.empty()) return typed;
    const size_t slash = typed.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string(".") : typed.substr(0, slash + 1);
    const std::string begun = slash == std::string::npos ? typed : typed.substr(slash + 1);
    std::vector<std::string> matches;
    // Names starting with a dot are not offered, since ListFolder leaves them out. If the text
    // ends in a slash, begun is empty and every listed folder matches.
    for (const std::string& name : ListFolder(parent, "").folders) {
        if (name.compare(0, begun.size(), begun) == 0) matches.push_back(name);
    }
    if (matches.empty()) return typed;
    // Starts as the first match and is cut back to what each other match shares. All of them begin
    // with the typed part, so the result is never shorter than that.
    std::string shared = matches.front();
    for (const std::string& m : matches) {
        size_t n = 0;
        while (n < shared.size() && n < m.size() && shared[n] == m[n]) ++n;
        shared.resize(n);
    }
    // Rebuilt from the typed text and not from parent, so a name typed without a slash doesn't
    // gain a "./".
    const std::string head = slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
    return head + shared + (matches.size() == 1 ? "/" : "");
}

namespace {

// The picker's look is the other dialogs': the level dialog's texture, its
// labels, picture buttons, and the level list's navy on white.
constexpr uint32_t kSelectionColour = 0x2278DE;  // the blue buttons' face
constexpr uint32_t kHoverColour = 0xCFE6FF;
constexpr uint32_t kFrameColour = 0x46536E;
constexpr uint32_t kFolderColour = 0xE8B23C;
constexpr int32_t kMargin = 16;
constexpr Rect kFolderLabel{kMargin, 10, 464, 26};
constexpr Rect kPathBox{kMargin, 28, 464, 52};
constexpr Rect kList{kMargin, 62, 464, 298};
constexpr Rect kCount{kMargin, 302, 464, 318};
constexpr Size kButton{130, 24};
constexpr Point kOpenAt{kMargin, 326};
// Puts the button's right edge at 464, in line with the fields above.
constexpr Point kCancelAt{464 - 130, 326};
constexpr float kRowHeight = 19;
constexpr float kIconWidth = 22;

// Draw lists take screen coordinates, while SetCursorPos takes window coordinates. This adds the
// window's origin for the former.
ImVec2 Client(ImVec2 origin, int32_t x, int32_t y) {
    return {origin.x + static_cast<float>(x), origin.y + static_cast<float>(y)};
}

// The end pointer is passed because a string_view need not be null-terminated.
float TextWidth(std::string_view text) { return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x; }

// The whole of a text shown cut, wrapped to stay inside the dialog.
void Tooltip(const std::string& text) { ShowTooltip(text.c_str(), ImGui::GetIO().DisplaySize.x - 4 * kMargin); }

// A sunken white field, as the name boxes.
void Field(ImDrawList* dl, ImVec2 a, ImVec2 b) {
    dl->AddRectFilled(a, b, IM_COL32(255, 255, 255, 255));
    dl->AddRect(a, b, DialogColour(kFrameColour));
}

// A small folder: a tab over a body.
void FolderIcon(ImDrawList* dl, ImVec2 at, ImU32 outline) {
    const ImU32 fill = DialogColour(kFolderColour);
    dl->AddRectFilled({at.x + 1, at.y + 1}, {at.x + 7, at.y + 4}, fill, 1.0f);
    dl->AddRectFilled({at.x + 1, at.y + 3}, {at.x + 15, at.y + 13}, fill, 1.5f);
    dl->AddRect({at.x + 1, at.y + 3}, {at.x + 15, at.y + 13}, outline, 1.5f);
    dl->AddLine({at.x + 2, at.y + 5}, {at.x + 14, at.y + 5}, IM_COL32(255, 236, 170, 255));
}

// One modal run of the picker. Frame draws everything, then acts on what was clicked or typed, and
// returns 1 for a chosen file, 2 for cancel, or nothing to go on. Chosen holds a path once Frame
// has returned 1.
class PickerWindow {
public:
    // The Cancel button's right edge is converted and the fixed picture width then subtracted: if
    // 464 becomes 696, the button starts at 566 and still lines up with the list.
    PickerWindow(DialogHost& host, Size client, std::filesystem::path folder, std::string_view extension)
        : client_(client),
          folder_(std::move(folder)),
          extension_(extension),
          folderLabel_(u_(kFolderLabel)),
          pathBox_(u_(kPathBox)),
          list_(u_(kList)),
          count_(u_(kCount)),
          openAt_(u_(kOpenAt)),
          cancelAt_{u_(kCancelAt.x + kButton.width) - kButton.width, u_(kCancelAt.y)},
          rowHeight_(u_(kRowHeight)),
          iconWidth_(u_(kIconWidth)) {
        StylePicker(host.Style());
        texture_ = host.Picture(kTextureBitmap);
        open_ = LoadPictureButton(host, "BUT130_OPEN");
        cancel_ = LoadPictureButton(host, "BUT130_CANCEL");
        listing_ = ListFolder(folder_, extension_);
    }

    std::optional<int> Frame(const DialogInput& input) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ToImVec({client_.width, client_.height}));
        ImGui::Begin("##picker", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        DrawBackground(ImGui::GetBackgroundDrawList());
        DrawPath();
        // DrawList only records what was asked for. Changing folder inside it would replace
        // listing_ while its rows are being walked.
        std::optional<std::filesystem::path> enter;
        bool open = false;
        DrawList(enter, open);
        DrawCount();
        // Read after DrawList, so a row clicked in this frame counts at once.
        const bool nothing = selected_ < 0;
        if (DrawPictureButton("##open", open_, Placed(openAt_), nothing)) open = true;
        const bool cancel = DrawPictureButton("##cancel", cancel_, Placed(cancelAt_));
        ImGui::End();

        // Set by GoTo during DrawPath. It comes first, so a typed song wins over the other actions
        // of the same frame.
        if (typedFile_) {
            chosen_ = *typedFile_;
            return 1;
        }
        if (enter) {
            folder_ = enter->lexically_normal();
            listing_ = ListFolder(folder_, extension_);
            // The index belongs to the old listing. Clearing it here also keeps the block below
            // from opening a file in the frame that changes folder.
            selected_ = -1;
            pathText_ = folder_.string();
        }
        // Enter in the path field belongs to that field, so it must not open the selected song as
        // well.
        if ((open || (input.enter && !pathActive_)) && selected_ >= 0) {
            const std::filesystem::path file = folder_ / listing_.files[static_cast<size_t>(selected_)];
            // The file must still exist when it is chosen.
            std::error_code gone;
            if (std::filesystem::is_regular_file(file, gone)) {
                chosen_ = file.string();
                return 1;
            }
            // The file has gone since it was listed: the folder is read again and the dialog stays
            // open.
            listing_ = ListFolder(folder_, extension_);
            selected_ = -1;
        }
        // Tested last, so a valid choice made in the same frame takes precedence.
        if (cancel || input.escape || input.closeBox) return 2;
        return std::nullopt;
    }

    const std::optional<std::string>& Chosen() const { return chosen_; }

private:
    static Rect Placed(Point at) { return {at.x, at.y, at.x + kButton.width, at.y + kButton.height}; }

    static void StylePicker(ImGuiStyle& st) {
        ImVec4* c = st.Colors;
        c[ImGuiCol_Text] = DialogColourF(ColourComboBoxColours{}.text);
        c[ImGuiCol_FrameBg] = DialogColourF(ColourComboBoxColours{}.background);
        c[ImGuiCol_Border] = DialogColourF(kFrameColour);
        c[ImGuiCol_Header] = DialogColourF(kSelectionColour);
        c[ImGuiCol_HeaderHovered] = DialogColourF(kHoverColour);
        c[ImGuiCol_HeaderActive] = DialogColourF(kSelectionColour);
        c[ImGuiCol_ScrollbarBg] = DialogColourF(0xEEF4FA);
        c[ImGuiCol_ScrollbarGrab] = DialogColourF(0x7FAEE6);
        c[ImGuiCol_ScrollbarGrabHovered] = DialogColourF(0x4F8FDC);
        c[ImGuiCol_ScrollbarGrabActive] = DialogColourF(kSelectionColour);
        c[ImGuiCol_NavHighlight] = ImVec4(0, 0, 0, 0);
        st.ScrollbarRounding = 3;
        // With no spacing the list rows touch, leaving no dead strips between them for the mouse.
        st.ItemSpacing = ImVec2(0, 0);
    }

    void DrawBackground(ImDrawList* back) {
        // Goes to the list behind all windows and shows through because the picker window has no
        // background of its own. That window sits at (0, 0), so no origin is added.
        DrawTexturedBackground(back, texture_, {client_.width, client_.height});
        back->AddText(ToImVec({folderLabel_.left, folderLabel_.top}), DialogColour(kLabelColour),
                      "Music folder: pick any song in it");
    }

    // The folder in a white field that can be typed in: Enter goes to the
    // folder typed (or picks the song typed), Tab completes a folder's name.
    void DrawPath() {
        ImDrawList* dl = ImGui::GetWindowDrawList();
        const ImVec2 o = ImGui::GetWindowPos();
        Field(dl, Client(o, pathBox_.left, pathBox_.top), Client(o, pathBox_.right, pathBox_.bottom));
        ImGui::SetCursorPos(ToImVec({pathBox_.left + 2, pathBox_.top + 2}));
        // Field has already painted the box, so the input's own frame is made transparent.
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0, 0, 0, 0));
        // Centres the text vertically: a box 24 high with a 14-pixel font gets (24 - 4 - 14) / 2 =
        // 3 pixels above and below.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, (pathBox_.Height() - 4 - ImGui::GetFontSize()) / 2));
        ImGui::SetNextItemWidth(static_cast<float>(pathBox_.Width() - 4));
        char buffer[2048];
        // InputText edits a fixed array, so the text is copied in and out each frame. The "%s"
        // keeps percent signs in folder names literal.
        std::snprintf(buffer, sizeof buffer, "%s", pathText_.c_str());
        const bool go = ImGui::InputText("##path", buffer, sizeof buffer,
                                         ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackCompletion,
                                         &PickerWindow::Complete);
        pathText_ = buffer;
        // Enter ends the editing, so the item may already be inactive in the frame where go is
        // true. Without "|| go", Frame would take the same key press as a request to open the
        // selected song.
        pathActive_ = ImGui::IsItemActive() || go;
        ImGui::PopStyleVar();
        ImGui::PopStyleColor();
        // The 12 is the 4 by which the input is narrower than the box plus 4 of padding on each
        // side.
        if (ImGui::IsItemHovered() && !ImGui::IsItemActive() && TextWidth(pathText_) > pathBox_.Width() - 12) {
            Tooltip(pathText_);
        }
        // Called after text has been copied back, because GoTo may replace pathText_ with the full
        // folder path.
        if (go) GoTo(pathText_);
    }

    static int Complete(ImGuiInputTextCallbackData* data) {
        const std::string completed = CompleteFolderPath(std::string(data->Buf, static_cast<size_t>(data->BufTextLen)));
        // The text is changed through ImGui's own calls, which keep its length and cursor
        // consistent. Writing to Buf directly would not.
        data->DeleteChars(0, data->BufTextLen);
        data->InsertChars(0, completed.c_str());
        return 0;
    }

    // A typed folder becomes the one listed; a typed song is the choice.
    void GoTo(const std::string& typed) {
        std::error_code error;
        // A relative path starts from the current directory, and ".." is resolved in the text:
        // "/music/rock/../pop" becomes "/music/pop".
        const std::filesystem::path path = std::filesystem::absolute(typed, error).lexically_normal();
        if (error) return;
        // If the path is neither a folder nor a song with a listed extension, nothing changes and
        // the typed text stays to be corrected.
        if (std::filesystem::is_directory(path, error)) {
            folder_ = path;
            listing_ = ListFolder(folder_, extension_);
            selected_ = -1;
            pathText_ = folder_.string();
        } else if (std::filesystem::is_regular_file(path, error) && SameExtension(path, extension_)) {
            typedFile_ = path.string();
        }
    }

    // One row of the list: its pictogram and name; true when clicked.
    bool Row(const char* id, const std::string& name, bool folder, bool selected, float width) {
        // The chosen row stays in the selection's blue under the pointer, so its white name stays readable.
        if (selected) ImGui::PushStyleColor(ImGuiCol_HeaderHovered, DialogColourF(kSelectionColour));
        // The label is only an id, so the Selectable supplies the click area and highlight while
        // the icon and name are drawn over it. Double clicks must be allowed, or DrawList would
        // not see them.
        const bool clicked =
            ImGui::Selectable(id, selected, ImGuiSelectableFlags_AllowDoubleClick, ImVec2(0, rowHeight_));
        if (selected) ImGui::PopStyleColor();
        ImDrawList* dl = ImGui::GetWindowDrawList();
        // Refers to the last item, so it must follow the Selectable with no other item between.
        const ImVec2 a = ImGui::GetItemRectMin();
        const ImU32 ink = selected ? IM_COL32(255, 255, 255, 255) : DialogColour(ColourComboBoxColours{}.text);
        const float textY = a.y + (rowHeight_ - ImGui::GetFontSize()) / 2;
        if (folder) {
            // In rows taller than 19 the icon moves down by half the extra height, rounded down to
            // stay on whole pixels: 28 gives 3 + 4 = 7.
            FolderIcon(dl, {a.x + 4, a.y + 3 + std::floor((rowHeight_ - kRowHeight) / 2)},
                       selected ? ink : DialogColour(0x8A5A10));
        } else {
            dl->AddText({a.x + 6, textY}, selected ? ink : DialogColour(kSelectionColour), "\u266A");
        }
        // The name gets what is left after the icon column and 6 pixels at the right. If it had to
        // be cut, hovering shows it whole.
        const auto [shown, cut] = FitText(name, width - iconWidth_ - 6, TextWidth);
        dl->AddText({a.x + iconWidth_, textY}, ink, shown.c_str());
        if (cut && ImGui::IsItemHovered()) Tooltip(name);
        return clicked;
    }

    void DrawList(std::optional<std::filesystem::path>& enter, bool& open) {
        ImGui::SetCursorPos(ToImVec({list_.left, list_.top}));
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(1, 1));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(1, 1));
        if (ImGui::BeginListBox("##files", ToImVec({list_.Width(), list_.Height()}))) {
            const float width = ImGui::GetContentRegionAvail().x;
            // True for a double click anywhere, so it counts only together with a Row that reports
            // a click.
            const bool doubleClick = ImGui::IsMouseDoubleClicked(0);
            // At the root the parent is the folder itself, so no ".." row is shown there.
            if (folder_.has_parent_path() && folder_.parent_path() != folder_) {
                if (Row("##up", "..", true, false, width) && doubleClick) enter = folder_.parent_path();
            }
            for (size_t i = 0; i < listing_.folders.size(); ++i) {
                // The folder rows share one label, so the index is what tells them apart for
                // ImGui.
                ImGui::PushID(static_cast<int>(i));
                if (Row("##folder", listing_.folders[i], true, false, width) && doubleClick) {
                    enter = folder_ / listing_.folders[i];
                }
                ImGui::PopID();
            }
            for (int i = 0; i < static_cast<int>(listing_.files.size()); ++i) {
                ImGui::PushID(1000000 + i);
                if (Row("##file", listing_.files[static_cast<size_t>(i)], false, i == selected_, width)) {
                    // Set before open, so that Frame opens the row that was double-clicked.
                    selected_ = i;
                    if (doubleClick) open = true;
                }
                ImGui::PopID();
            }
            ImGui::EndListBox();
        }
        // Outside the if, because the three pushes happen whether or not the list box is visible.
        // EndListBox, by contrast, is called only when BeginListBox returned true.
        ImGui::PopStyleVar(3);
    }

    void DrawCount() {
        const size_t n = listing_.files.size();
        const std::string text = n == 0   ? std::string("No songs in this folder")
                                 : n == 1 ? std::string("1 song in this folder")
                                          : std::to_string(n) + " songs in this folder";
        const ImVec2 o = ImGui::GetWindowPos();
        ImGui::GetWindowDrawList()->AddText(Client(o, count_.left, count_.top), DialogColour(kLabelColour),
                                            text.c_str());
    }

    Size client_;
    // Laid out in the units of the text drawn (the buttons are pictures, their size stays).
    TextUnits u_ = CurrentTextUnits();
    std::filesystem::path folder_;
    // Initialised from folder_, so it must be declared after it. In the same way u_ must stay
    // above the rectangles and points that the constructor converts with it.
    std::string pathText_ = folder_.string();  // the path field's text
    bool pathActive_ = false;                  // the path field has the keyboard
    std::optional<std::string> typedFile_;     // a song typed into the path field
    std::string extension_;
    FolderListing listing_;
    // -1 means none. Each place that reads a new listing resets it, since an old index could point
    // at another file or past the end.
    int selected_ = -1;  // index into listing_.files
    std::optional<std::string> chosen_;
    DialogPicture texture_;
    PictureButton open_, cancel_;
    Rect folderLabel_, pathBox_, list_, count_;
    Point openAt_, cancelAt_;
    float rowHeight_, iconWidth_;
};

}  // namespace

std::optional<std::string> RunOpenFileDialog(SDL_Window* parent, const char* title, const std::string& startFolder,
                                             std::string_view extension) {
    const Size client = CurrentTextUnits()(kPickerClient);
    DialogHost host(title, client, parent, kPickerBackground);
    // A window that can't be created gives the same empty result as a cancelled dialog.
    if (!host.Ok()) return std::nullopt;
    std::error_code ec;
    // Made absolute because a relative name such as "songs" has no parent path, and the list would
    // then offer no ".." row.
    std::filesystem::path folder = std::filesystem::absolute(startFolder, ec);
    // A start folder that is missing or is not a folder falls back to the current directory, so
    // the picker still opens.
    if (ec || !std::filesystem::is_directory(folder, ec)) folder = std::filesystem::current_path(ec);
    // Built after the host, whose style and pictures its constructor uses, and before RunModal,
    // which calls its Frame.
    PickerWindow window(host, client, folder.lexically_normal(), extension);
    const int result = host.RunModal([&window](const DialogInput& input) { return window.Frame(input); });
    return result == 1 ? window.Chosen() : std::nullopt;
}

}  // namespace fizzant
