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

// Status 1 for a file read only in part.
constexpr int kDamagedStatus = 1;

// The one line for a damaged input, naming the file as it was given.
int Damaged(const std::string& file, FileLoad result, const std::string& problem, const std::string& more = {}) {
    std::cerr << "fizzant-tool: " << file << " is damaged: " << (problem.empty() ? FileLoadName(result) : problem)
              << more << "\n";
    return kDamagedStatus;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// resave: the file the game would write, written to `out`. A damaged input
// is kept as a backup first when `out` would replace it.
int Resave(const SaveKind& kind, const std::string& file, std::span<const uint8_t> bytes, const std::string& out,
           bool backup) {
    FileLoad result = FileLoad::Read;
    std::string problem;
    const std::vector<uint8_t> written = kind.resave(bytes, result, problem);
    const bool damaged = IsUnusable(result);
    std::string kept;
    if (damaged && SameFile(file, out)) {
        if (!backup) {
            kept = "; it is written over with what could be read, as asked";
        } else if (std::string why;
                   const auto copy = KeepBackup(ResolveLinks(file), std::vector(bytes.begin(), bytes.end()), why)) {
            kept = "; the file as it was is kept as " + copy->string();
        } else {
            return Fail(file + " is damaged and could not be kept (" + why + "), so it is not written over");
        }
    }
    std::string error;
    if (!WriteFileAtomically(out, written, &error)) return Fail(error);
    if (!damaged) return 0;
    return Damaged(file, result, problem, kept + "; " + out + " holds what the game would keep of it");
}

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
        OverFile(*file, [file](const SaveKind& kind, std::span<const uint8_t> bytes) {
            std::string problem;
            const FileLoad result = kind.inspect(bytes, problem);
            return IsUnusable(result) ? Damaged(*file, result, problem) : 0;
        });
    });
}

void SetUpResave(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto noBackup = std::make_shared<bool>(false);
    command.add_option("file", *file, "RULES.SAV, PREFS.SAV or GAME.SAV")->required();
    command.add_option("out", *out, "the file to write")->required();
    command.add_flag("--no-backup", *noBackup, "a damaged FILE resaved onto itself is not kept as FILE.bak first");
    command.callback([file, out, noBackup] {
        OverFile(*file, [&](const SaveKind& kind, std::span<const uint8_t> bytes) {
            return Resave(kind, *file, bytes, *out, !*noBackup);
        });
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
