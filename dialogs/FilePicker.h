#pragma once
// The open-file dialog: the player walks the folders and picks one existing
// file of a given extension. The current directory never changes (the save
// files are relative to it). The listing is plain C++; the window is ImGui.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fizzant {

// One folder's contents as the dialog lists them: the subfolders, then the
// files whose extension is one of `extensions` (separated by ';', matched
// case-insensitively), each sorted by name. A folder that cannot be read
// lists nothing.
struct FolderListing {
    std::vector<std::string> folders;  // names
    std::vector<std::string> files;    // names
};
FolderListing ListFolder(const std::filesystem::path& folder, std::string_view extension);

// Tab in the path field: the typed path with its last part completed to the
// subfolders of its folder that begin with it (the whole name and a '/' when
// one does, as much as they share when several do); unchanged when none does.
std::string CompleteFolderPath(const std::string& typed);

// Runs the dialog over `parent` starting in `startFolder` (relative to the
// current directory, or absolute; the current directory when it is not a
// folder). Returns the full path of the chosen file, or none when cancelled.
std::optional<std::string> RunOpenFileDialog(SDL_Window* parent, const char* title, const std::string& startFolder,
                                             std::string_view extension);

}  // namespace fizzant
