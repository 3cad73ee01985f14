/*
 * Converts the preferences to and from their byte layout and moves them between memory and disk.
 * Loading passes the file's bytes through ReadPreferences to the reading Serialize, which fills
 * the caller's object in place; saving builds the bytes in memory first and then hands them to
 * WriteSaveFile. Both directions use the same size limit, so a save too large to load again is not
 * written. The two Serialize overloads must agree on field order.
 */
#include "rules/Preferences.h"

#include "base/Archive.h"

#include <new>

namespace fizzant {
namespace {
constexpr uint32_t kFullScreenFlag = 1u << 0;
constexpr uint32_t kMusicFlag = 1u << 1;
constexpr uint32_t kSoundFlag = 1u << 2;
constexpr uint32_t kCursorFlag = 1u << 3;
constexpr int kOldHighScoreValues = 25;  // the old layout's block: 25 int32, then 25 strings
}  // namespace

void Preferences::Serialize(ArchiveWriter& out) const {
    out.WriteUInt32(kTag);
    for (const int32_t v : windowRect) out.WriteInt32(v);
    // With the full screen flag off and the other three on, the word is 2 | 4 | 8 = 14.
    out.WriteUInt32((fullScreen ? kFullScreenFlag : 0) | (musicOn ? kMusicFlag : 0) | (soundOn ? kSoundFlag : 0) |
                    (cursorVisible ? kCursorFlag : 0));
    out.WriteInt32(selectedRuleSet);
    out.WriteInt32(resolution);
    out.WriteInt32(playfieldIndex);
    out.WriteInt32(backdropIndex);
    out.WriteUInt32(kMusicTag);
    out.WriteUInt32(musicPlayerOn ? 1 : 0);
    out.WriteInt32(static_cast<int32_t>(musicFolder.size()));
    out.WriteBytes(musicFolder);
    out.WriteString(playerName);
    out.WriteUInt32(kEndMark);
}

RecordRead Preferences::Serialize(ArchiveReader& in) {
    uint32_t tag;
    if (!in.ReadUInt32(tag)) return RecordRead::FileError;
    if (tag != kTag && tag != kOldTag) return RecordRead::UnknownTag;

    for (int32_t& v : windowRect) in.ReadInt32(v);
    uint32_t flags;
    // flags has no value until the read succeeds, so after a failure the four switches keep what
    // they had.
    if (in.ReadUInt32(flags)) {
        fullScreen = (flags & kFullScreenFlag) != 0;
        musicOn = (flags & kMusicFlag) != 0;
        soundOn = (flags & kSoundFlag) != 0;
        cursorVisible = (flags & kCursorFlag) != 0;
    }
    in.ReadInt32(selectedRuleSet);
    in.ReadInt32(resolution);
    in.ReadInt32(playfieldIndex);
    in.ReadInt32(backdropIndex);

    // The music section stops after a tag it does not know; reading goes on.
    uint32_t musicTag;
    if (in.ReadUInt32(musicTag) && musicTag == kMusicTag) {
        uint32_t on;
        if (in.ReadUInt32(on)) musicPlayerOn = on != 0;
        int32_t length;
        if (in.ReadCount(length, 1)) in.ReadBytes(static_cast<size_t>(length), musicFolder);
    }

    // The player name lies behind this block, so it has to be consumed: 25 x 4 = 100 bytes are
    // skipped, then the strings are read one at a time.
    if (tag == kOldTag) {
        for (int i = 0; i < kOldHighScoreValues; ++i) in.Skip(4);
        std::string discarded;
        for (int i = 0; i < kOldHighScoreValues; ++i) in.ReadString(discarded);
    }

    in.ReadString(playerName);
    uint32_t endMark;
    in.ReadUInt32(endMark);  // consumed unchecked
    return in.Ok() ? RecordRead::Complete : RecordRead::FileError;
}

FileLoad ReadPreferences(Preferences& prefs, std::span<const uint8_t> bytes, std::string* problem) {
    std::string scratch;
    std::string& why = problem ? *problem : scratch;
    ArchiveReader in(bytes);
    try {
        switch (prefs.Serialize(in)) {
        case RecordRead::Complete: return FileLoad::Read;
        case RecordRead::UnknownTag: why = "its tag is not that of the preferences"; return FileLoad::UnknownTag;
        case RecordRead::FileError: break;
        }
        // Both cases arrive as FileError; a position still at 0 is taken to mean that not even the
        // tag was read.
        why = in.Position() == 0 ? "the file ends before its tag" : "the data ends or fails before its end mark";
    } catch (const std::bad_alloc&) {
        // Fields filled before the allocation failed stay changed, as after a file error.
        why = "not enough memory to read it";
    }
    return FileLoad::Damaged;
}

FileLoad LoadPreferences(Preferences& prefs, const std::filesystem::path& file) {
    FileLoad result;
    std::string problem;
    const auto bytes = ReadFileBytes(file, result, kMaxPrefsFileBytes, &problem);
    if (bytes) result = ReadPreferences(prefs, *bytes, &problem);
    // Called for every outcome, with the result to judge by, and before the caller gets a chance
    // to save over the file.
    KeepUnusableFile(file, result, problem, bytes);
    return result;
}

std::vector<uint8_t> WritePreferences(const Preferences& prefs) {
    ArchiveWriter out;
    prefs.Serialize(out);
    return out.Take();
}

bool SavePreferences(const Preferences& prefs, const std::filesystem::path& file, std::string* error, bool* tooLarge) {
    return WriteSaveFile(file, WritePreferences(prefs), kMaxPrefsFileBytes, error, tooLarge);
}

}  // namespace fizzant
