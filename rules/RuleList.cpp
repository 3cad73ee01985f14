#include "rules/RuleList.h"

#include <algorithm>

#include "rules/Archive.h"

namespace fizzant {
FileLoad RuleList::Load(const std::filesystem::path& file) {
    FileLoad result;
    const auto bytes = ReadFileBytes(file, result);
    if (bytes) result = Read(*bytes);
    if (IsUnusable(result)) PreserveUnusableFile(file, bytes);
    // A missing or unopenable file gives the built-ins; a file that was read
    // has had its built-ins restored already (unless its tag was not accepted).
    if (result == FileLoad::Missing || result == FileLoad::Unopenable) RestoreBuiltIns();
    return result;
}

FileLoad RuleList::Read(std::span<const uint8_t> bytes) {
    ArchiveReader in(bytes);
    uint32_t tag;
    if (!in.ReadUInt32(tag)) {
        // Too short to hold a tag: a file error before anything was read.
        RestoreBuiltIns();
        return FileLoad::Damaged;
    }
    if (tag != kTag && tag != kOldTag) return FileLoad::UnknownTag;

    entries_.clear();
    int32_t count = 0;
    if (in.ReadInt32(count) && count < 0) in.Fail();
    // A count beyond what the file holds still keeps the records that are
    // there: every record takes at least its tag or fails, so the loop ends
    // with the data.
    for (int32_t i = 0; in.Ok() && i < count; ++i) {
        LevelRules entry;
        if (entry.Serialize(in) == RecordRead::FileError) break;
        // A record with a tag that is not accepted joins with its defaults.
        entries_.push_back(std::move(entry));
    }
    uint32_t endMark;
    in.ReadUInt32(endMark);  // consumed unchecked
    RestoreBuiltIns();
    return in.Ok() ? FileLoad::Read : FileLoad::Damaged;
}

void RuleList::RestoreBuiltIns() {
    for (int32_t index = LevelRules::BuiltInCount() - 1; index >= 0; --index) {
        LevelRules builtIn;
        builtIn.SetBuiltIn(index);
        const bool present = std::any_of(entries_.begin(), entries_.end(),
                                         [&](const LevelRules& e) { return e.SameRules(builtIn); });
        if (!present) entries_.insert(entries_.begin(), std::move(builtIn));
    }
}

std::vector<uint8_t> RuleList::Write() const {
    ArchiveWriter out;
    out.WriteUInt32(kTag);
    out.WriteInt32(Count());
    for (const LevelRules& entry : entries_) entry.Serialize(out);
    out.WriteUInt32(kEndMark);
    return out.Take();
}

bool RuleList::Save(const std::filesystem::path& file, std::string* error) const {
    return WriteFileAtomically(file, Write(), error);
}

const LevelRules* RuleList::EntryAt(int32_t index) const {
    return IsValidIndex(index) ? &entries_[static_cast<size_t>(index)] : nullptr;
}

LevelRules* RuleList::EntryAt(int32_t index) {
    return IsValidIndex(index) ? &entries_[static_cast<size_t>(index)] : nullptr;
}

std::vector<std::string> RuleList::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const LevelRules& entry : entries_) names.push_back(entry.name);
    return names;
}

int32_t RuleList::SelectableIndex(int32_t stored) const { return IsValidIndex(stored) ? stored : 0; }

bool RuleList::DeleteAt(int32_t index) {
    if (index < LevelRules::BuiltInCount() || index >= Count()) return false;
    entries_.erase(entries_.begin() + index);
    return true;
}

int32_t RuleList::Add(const LevelRules& level) {
    entries_.push_back(level);
    return Count() - 1;
}

const LevelRules* RuleList::TemplateFor(int32_t selected) const {
    if (const LevelRules* entry = EntryAt(selected)) return entry;
    return EntryAt(0);
}

bool RuleList::CopyForNewGame(int32_t selected, LevelRules& sessionRules, int32_t& sessionRuleIndex) const {
    const LevelRules* entry = EntryAt(selected);
    if (!entry) return false;
    sessionRules.Assign(*entry);
    sessionRuleIndex = selected;
    return true;
}

bool RuleList::WriteBackHighScores(int32_t selected, const LevelRules& sessionRules) {
    LevelRules* entry = EntryAt(selected);
    if (!entry || !entry->SameRules(sessionRules)) return false;
    entry->Assign(sessionRules);
    return true;
}

}  // namespace fizzant
