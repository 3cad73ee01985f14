#include "rules/RuleList.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "base/Archive.h"

namespace fizzant {
FileLoad RuleList::Load(const std::filesystem::path& file) {
    FileLoad result;
    std::string problem;
    const auto bytes = ReadFileBytes(file, result, kMaxRulesFileBytes, &problem);
    if (bytes) result = Read(*bytes, &problem);
    KeepUnusableFile(file, result, problem, bytes);
    // A file not read gives the built-ins; a file that was read has had its
    // built-ins restored already (unless its tag was not accepted).
    if (result == FileLoad::Missing || result == FileLoad::Unopenable || result == FileLoad::Refused) {
        RestoreBuiltIns();
    }
    return result;
}

FileLoad RuleList::Read(std::span<const uint8_t> bytes, std::string* problem) {
    std::string scratch;
    std::string& why = problem ? *problem : scratch;
    ArchiveReader in(bytes);
    uint32_t tag;
    if (!in.ReadUInt32(tag)) {
        // Too short to hold a tag: a file error before anything was read.
        RestoreBuiltIns();
        why = "the file ends before its tag";
        return FileLoad::Damaged;
    }
    if (tag != kTag && tag != kOldTag) {
        why = "its tag is not that of a level list";
        return FileLoad::UnknownTag;
    }

    entries_.clear();
    why.clear();
    try {
        int32_t count = 0;
        if (in.ReadInt32(count) && count < 0) {
            in.Fail();
            why = "a negative number of levels";
        }
        // A count beyond what the file holds still keeps the records that are
        // there: every record takes at least its tag or fails, so the loop
        // ends with the data. Room for a usual list is made once (a level
        // with its scores takes a hundred bytes or so); anything else grows
        // as it is read.
        constexpr size_t kUsualLevels = 1024, kUsualRecordBytes = 64;
        entries_.reserve(
            std::min({static_cast<size_t>(std::max(count, 0)), in.Remaining() / kUsualRecordBytes, kUsualLevels}) +
            LevelRules::BuiltInCount());
        for (int32_t i = 0; in.Ok() && i < count; ++i) {
            LevelRules entry;
            const RecordRead read = entry.Serialize(in);
            if (read == RecordRead::FileError) {
                why = "the data ends or fails inside level " + std::to_string(i + 1);
                break;
            }
            // A record with a tag that is not accepted joins with its
            // defaults, and the rest is read from where it stopped: the file
            // is damaged from here on.
            if (read == RecordRead::UnknownTag && why.empty()) {
                why = "level " + std::to_string(i + 1) + " has a tag that is not a level's";
            }
            entries_.push_back(std::move(entry));
        }
        uint32_t endMark;
        if (!in.ReadUInt32(endMark) && why.empty()) why = "the file ends before its end mark";  // otherwise unchecked
        if (in.Ok() && in.Remaining() != 0 && why.empty()) why = "bytes after its end mark";
        RestoreBuiltIns();
    } catch (const std::bad_alloc&) {
        // What was read stays, as after any other file error, unless even the
        // built-ins no longer fit beside it.
        why = "not enough memory to read it";
        try {
            RestoreBuiltIns();
        } catch (const std::bad_alloc&) {
            std::vector<LevelRules>().swap(entries_);
            RestoreBuiltIns();
        }
        return FileLoad::Damaged;
    }
    return in.Ok() && why.empty() ? FileLoad::Read : FileLoad::Damaged;
}

void RuleList::RestoreBuiltIns() {
    // The missing ones in order, then put in front all at once.
    std::vector<LevelRules> missing;
    for (int32_t index = 0; index < LevelRules::BuiltInCount(); ++index) {
        LevelRules builtIn;
        builtIn.SetBuiltIn(index);
        const bool present =
            std::any_of(entries_.begin(), entries_.end(), [&](const LevelRules& e) { return e.SameRules(builtIn); });
        if (!present) missing.push_back(std::move(builtIn));
    }
    entries_.insert(entries_.begin(), std::make_move_iterator(missing.begin()), std::make_move_iterator(missing.end()));
}

std::vector<uint8_t> RuleList::Write() const {
    ArchiveWriter out;
    out.WriteUInt32(kTag);
    out.WriteInt32(Count());
    for (const LevelRules& entry : entries_) entry.Serialize(out);
    out.WriteUInt32(kEndMark);
    return out.Take();
}

bool RuleList::Save(const std::filesystem::path& file, std::string* error, bool* tooLarge) const {
    return WriteSaveFile(file, Write(), kMaxRulesFileBytes, error, tooLarge);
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
    // A new level has not been played: it starts with the default table, not
    // with the scores of the level it was made from.
    entries_.back().highScores.SetDefaults();
    return Count() - 1;
}

std::string RuleList::RoomFor(const LevelRules& level) const {
    ArchiveWriter record;
    level.Serialize(record);
    const uint64_t size = Write().size() + record.Take().size();
    if (size <= kMaxRulesFileBytes) return {};
    return "The level list is full: with this level RULES.SAV would be larger than the game can read back (" +
           SizeAgainstLimit(size, kMaxRulesFileBytes) + "). Delete a level first.";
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
