// fizzant-tool inspect FILE and resave FILE OUT, over the table of save kinds.
#include <algorithm>
#include <functional>
#include <iostream>
#include <new>
#include <string>
#include <memory>
#include <vector>

#include "base/Archive.h"
#include "engine/GameSave.h"
#include "rules/SaveFile.h"
#include "tools/save_kinds.h"
#include "tools/tool.h"

namespace fizzant::tool {
namespace {

constexpr SaveKind kSaveKinds[] = {
    {"rules", AcceptsRulesTag, InspectRules, ResaveRules, kMaxRulesFileBytes},
    {"prefs", AcceptsPrefsTag, InspectPrefs, ResavePrefs, kMaxPrefsFileBytes},
    {"game", AcceptsGameTag, InspectGame, ResaveGame, kMaxGameFileBytes},
};

// The whole file, or a message and status 2. The name is looked at without
// blocking (a FIFO is refused) and nothing larger than a save file can be is read.
std::optional<std::vector<uint8_t>> ReadInput(const std::string& file) {
    FileLoad result;
    std::string problem;
    auto bytes = ReadFileBytes(file, result, LargestSaveFile(), &problem);
    if (!bytes) Fail(file + ": " + (result == FileLoad::Missing ? "no such file" : "cannot be read: " + problem));
    return bytes;
}

const SaveKind* KindOf(const std::string& file, std::span<const uint8_t> bytes) {
    const SaveKind* kind = FindSaveKind(bytes);
    if (!kind) {
        Fail(file + ": not a save file of the game (its first tag is none of theirs)");
    } else if (bytes.size() > kind->maxBytes) {
        Fail(file + ": larger than a " + kind->name + " save file can be (" + std::to_string(bytes.size()) +
             " bytes, at most " + std::to_string(kind->maxBytes) + ")");
        return nullptr;
    }
    return kind;
}

// Runs one command over the file; running out of memory is a message, not a crash.
void OverFile(const std::string& file, const std::function<int(const SaveKind&, std::span<const uint8_t>)>& run) {
    try {
        const auto bytes = ReadInput(file);
        if (!bytes) return;
        if (const SaveKind* kind = KindOf(file, *bytes)) SetExitStatus(run(*kind, *bytes));
    } catch (const std::bad_alloc&) {
        Fail(file + ": not enough memory to read it");
    }
}

}  // namespace

void SetUpInspect(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    command.add_option("file", *file, "RULES.SAV, PREFS.SAV or GAME.SAV")->required();
    command.callback([file] {
        OverFile(*file, [](const SaveKind& kind, std::span<const uint8_t> bytes) { return kind.inspect(bytes); });
    });
}

void SetUpResave(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    command.add_option("file", *file, "RULES.SAV, PREFS.SAV or GAME.SAV")->required();
    command.add_option("out", *out, "the file to write")->required();
    command.callback([file, out] {
        OverFile(*file, [out](const SaveKind& kind, std::span<const uint8_t> bytes) { return kind.resave(bytes, *out); });
    });
}

uint64_t LargestSaveFile() {
    uint64_t most = 0;
    for (const SaveKind& kind : kSaveKinds) most = std::max(most, kind.maxBytes);
    return most;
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
