// fizzant-tool inspect FILE and resave FILE OUT, over the table of save kinds.
#include <iostream>
#include <memory>
#include <vector>

#include "rules/Archive.h"
#include "rules/SaveFile.h"
#include "tools/save_kinds.h"
#include "tools/tool.h"

namespace fizzant::tool {
namespace {

constexpr SaveKind kSaveKinds[] = {
    {"rules", AcceptsRulesTag, InspectRules, ResaveRules},
    {"prefs", AcceptsPrefsTag, InspectPrefs, ResavePrefs},
    {"game", AcceptsGameTag, InspectGame, ResaveGame},
};

// The whole file, or a message and status 2.
std::optional<std::vector<uint8_t>> ReadInput(const std::string& file) {
    FileLoad result;
    auto bytes = ReadFileBytes(file, result);
    if (!bytes) Fail(file + ": " + (result == FileLoad::Missing ? "no such file" : "cannot be read"));
    return bytes;
}

const SaveKind* KindOf(const std::string& file, std::span<const uint8_t> bytes) {
    const SaveKind* kind = FindSaveKind(bytes);
    if (!kind) Fail(file + ": not a save file of the game (its first tag is none of theirs)");
    return kind;
}

}  // namespace

void SetUpInspect(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    command.add_option("file", *file, "RULES.SAV, PREFS.SAV or GAME.SAV")->required();
    command.callback([file] {
        const auto bytes = ReadInput(*file);
        if (!bytes) return;
        if (const SaveKind* kind = KindOf(*file, *bytes)) SetExitStatus(kind->inspect(*bytes));
    });
}

void SetUpResave(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    command.add_option("file", *file, "RULES.SAV, PREFS.SAV or GAME.SAV")->required();
    command.add_option("out", *out, "the file to write")->required();
    command.callback([file, out] {
        const auto bytes = ReadInput(*file);
        if (!bytes) return;
        if (const SaveKind* kind = KindOf(*file, *bytes)) SetExitStatus(kind->resave(*bytes, *out));
    });
}

const SaveKind* FindSaveKind(std::span<const uint8_t> bytes) {
    ArchiveReader in(bytes);
    uint32_t tag;
    if (!in.ReadUInt32(tag)) return nullptr;
    for (const SaveKind& kind : kSaveKinds) {
        if (kind.accepts(tag)) return &kind;
    }
    return nullptr;
}

}  // namespace fizzant::tool
