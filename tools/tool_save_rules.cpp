// RULES.SAV and PREFS.SAV for fizzant-tool inspect and resave.
#include <iostream>

#include "rules/Preferences.h"
#include "rules/RuleList.h"
#include "tools/save_kinds.h"
#include "tools/tool.h"
#include "tools/tool_json.h"

namespace fizzant::tool {
namespace {

// Shared by both resave functions. The returned value, 0 or that of Fail, reaches SetExitStatus
// through OverFile.
int WriteOut(const std::filesystem::path& out, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!WriteFileAtomically(out, bytes, &error)) return Fail(error);
    return 0;
}

}  // namespace

// Files with either tag take the same path through RuleList::Read.
bool AcceptsRulesTag(uint32_t tag) { return tag == RuleList::kTag || tag == RuleList::kOldTag; }

// Only Damaged is reported here, while InspectGame flags every result but Read. The levels held
// after the read are printed in both cases, and the status is 0.
int InspectRules(std::span<const uint8_t> bytes) {
    RuleList list;
    std::string problem;
    const FileLoad result = list.Read(bytes, &problem);
    if (result == FileLoad::Damaged) std::cerr << "RULES.SAV is damaged: " << problem << "\n";
    nlohmann::ordered_json doc = {{"kind", "rules"}, {"levels", LevelListJson(list.Entries())}};
    if (result == FileLoad::Damaged) doc["damaged"] = true;
    std::cout << doc.dump(2) << "\n";
    return 0;
}

// The bytes are decoded and encoded anew rather than copied, so the output is what Write makes of
// the list after the read.
int ResaveRules(std::span<const uint8_t> bytes, const std::filesystem::path& out) {
    RuleList list;
    list.Read(bytes);
    return WriteOut(out, list.Write());
}

bool AcceptsPrefsTag(uint32_t tag) { return tag == Preferences::kTag || tag == Preferences::kOldTag; }

// Prints the preferences as they stand after the read, even when it reports damage.
int InspectPrefs(std::span<const uint8_t> bytes) {
    Preferences p;
    std::string problem;
    const FileLoad result = ReadPreferences(p, bytes, &problem);
    if (result == FileLoad::Damaged) std::cerr << "PREFS.SAV is damaged: " << problem << "\n";
    // An ordered_json prints its keys in the order given here. The two text fields go through
    // TextJson; nlohmann's dump throws on a string that is not valid UTF-8.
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
    if (result == FileLoad::Damaged) doc["damaged"] = true;
    std::cout << doc.dump(2) << "\n";
    return 0;
}

// Like ResaveRules, writes the values held after the read, not the input bytes.
int ResavePrefs(std::span<const uint8_t> bytes, const std::filesystem::path& out) {
    Preferences p;
    ReadPreferences(p, bytes);
    return WriteOut(out, WritePreferences(p));
}

}  // namespace fizzant::tool
