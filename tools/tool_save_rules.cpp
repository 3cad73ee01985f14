// RULES.SAV and PREFS.SAV for fizzant-tool inspect and resave.
#include <iostream>

#include "rules/Preferences.h"
#include "rules/RuleList.h"
#include "tools/save_kinds.h"
#include "tools/tool.h"
#include "tools/tool_json.h"

namespace fizzant::tool {

// Handles rules and preferences files for the inspect and resave commands. FindSaveKind uses the
// tag tests to pick a handler, which reads the bytes into a fresh object and either prints it as
// JSON or writes it out again. Nothing is kept between calls; the read result and problem text go
// back to the caller, which reports damage.
bool AcceptsRulesTag(uint32_t tag) { return tag == RuleList::kTag || tag == RuleList::kOldTag; }

FileLoad InspectRules(std::span<const uint8_t> bytes, std::string& problem) {
    RuleList list;
    const FileLoad result = list.Read(bytes, &problem);
    nlohmann::ordered_json doc = {{"kind", "rules"}, {"levels", LevelListJson(list.Entries())}};
    // The key appears only for an unusable result, so readers should test for its presence.
    if (IsUnusable(result)) doc["damaged"] = true;
    std::cout << doc.dump(2) << "\n";
    return result;
}

std::vector<uint8_t> ResaveRules(std::span<const uint8_t> bytes, FileLoad& result, std::string& problem) {
    RuleList list;
    result = list.Read(bytes, &problem);
    // Written whatever the result says; the caller decides whether the input needs a backup.
    return list.Write();
}

bool AcceptsPrefsTag(uint32_t tag) { return tag == Preferences::kTag || tag == Preferences::kOldTag; }

FileLoad InspectPrefs(std::span<const uint8_t> bytes, std::string& problem) {
    Preferences p;
    // The object is printed even after a failed read, so its values count as the file's only when
    // "damaged" is absent.
    const FileLoad result = ReadPreferences(p, bytes, &problem);
    nlohmann::ordered_json doc = {
        {"kind", "prefs"},
        {"windowRect", p.windowRect},
        {"fullScreen", p.fullScreen},
        {"musicOn", p.musicOn},
        {"soundOn", p.soundOn},
        {"cursorVisible", p.cursorVisible},
        {"selectedRuleSet", p.selectedRuleSet},
        {"resolution", p.resolution},
        {"playfieldIndex", p.playfieldIndex},
        {"backdropIndex", p.backdropIndex},
        {"musicPlayerOn", p.musicPlayerOn},
        {"musicFolder", TextJson(p.musicFolder)},
        {"playerName", TextJson(p.playerName)},
    };
    if (IsUnusable(result)) doc["damaged"] = true;
    std::cout << doc.dump(2) << "\n";
    return result;
}

std::vector<uint8_t> ResavePrefs(std::span<const uint8_t> bytes, FileLoad& result, std::string& problem) {
    Preferences p;
    result = ReadPreferences(p, bytes, &problem);
    return WritePreferences(p);
}

}  // namespace fizzant::tool
