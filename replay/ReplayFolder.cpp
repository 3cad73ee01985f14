// The replays folder: the recent games and the table entries' replays.
#include "replay/ReplayFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "base/Diagnostics.h"
#include "base/Files.h"
#include "base/Fnv.h"
#include "replay/Recording.h"

namespace fizzant {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCheckedName = "checked.txt";
// At 17 bytes a line (16 digits and the newline) this has room for 3855 identities.
constexpr uint64_t kMaxCheckedBytes = 64 * 1024;
constexpr size_t kNumberDigits = 6;

// Capital letters are refused because "%016llx" writes small ones, so an identity has a single
// spelling.
bool IsHex(std::string_view s, size_t n) {
    return s.size() == n &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The number of a game-NNNNNN.fzr name, or nothing.
std::optional<uint32_t> GameNumber(const std::string& name) {
    const std::string_view ext = kReplayExtension;
    // The length is settled first, which keeps the fixed offsets below inside the name:
    // "game-000042.fzr" is 5 + 6 + 4 = 15 characters and gives 42.
    if (name.size() != 5 + kNumberDigits + ext.size() || name.rfind("game-", 0) != 0 ||
        name.compare(5 + kNumberDigits, ext.size(), ext) != 0) {
        return std::nullopt;
    }
    uint32_t n = 0;
    for (size_t i = 5; i < 5 + kNumberDigits; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        n = n * 10 + static_cast<uint32_t>(name[i] - '0');
    }
    return n;
}

// The identity of a score-HHHH.fzr name, or empty.
std::string ScoreNameIdentity(const std::string& name) {
    const std::string_view ext = kReplayExtension;
    // 6 + 16 + 4 = 26 characters, with the extension starting at 22.
    if (name.size() != 6 + 16 + ext.size() || name.rfind("score-", 0) != 0 || name.compare(22, ext.size(), ext) != 0) {
        return {};
    }
    const std::string id = name.substr(6, 16);
    return IsHex(id, 16) ? id : std::string{};
}

std::string GameName(uint32_t n) {
    char buffer[32];
    // The remainder keeps the number within six digits, the width GameNumber insists on when it
    // reads the name back.
    std::snprintf(buffer, sizeof buffer, "game-%06u%s", n % 1000000u, kReplayExtension);
    return buffer;
}

// Regular files of the folder only: a link or anything else is not ours.
bool IsOurFile(const fs::directory_entry& e) {
    std::error_code ec;
    // is_regular_file follows a link to its target, so the link has to be ruled out by a test of
    // its own. An entry that cannot be examined counts as not ours.
    return e.is_regular_file(ec) && !e.is_symlink(ec);
}

}  // namespace

// Hashes the four values into the replay's file name. Each string goes in after its length, so
// that text cannot shift between a string and its neighbour and hash alike. A change to the order
// or width of anything added here renames every entry, and Prune would then remove the replays
// kept under the old names.
std::string ScoreIdentity(const ScoreEntry& e) {
    Fnv1a h;
    const auto add = [&h](const void* data, size_t size) { h.Bytes(data, size); };
    const auto addInt = [&](int32_t v) {
        // The bytes are taken lowest first by shifting, so the identity does not depend on the
        // machine's byte order.
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        add(b, 4);
    };
    addInt(static_cast<int32_t>(e.levelName.size()));
    add(e.levelName.data(), e.levelName.size());
    addInt(e.score);
    addInt(static_cast<int32_t>(e.playerName.size()));
    add(e.playerName.data(), e.playerName.size());
    addInt(e.round);
    // Sixteen digits and the terminating zero; the padding with zeros keeps the length
    // ScoreNameIdentity expects.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h.Result()));
    return buffer;
}

ReplayFolder::ReplayFolder(fs::path folder) : folder_(std::move(folder)) {}

bool ReplayFolder::Prepare(std::string* error) {
    std::error_code ec;
    if (fs::is_directory(folder_, ec)) return true;
    // This makes one level only, so the parent folder must exist already.
    fs::create_directory(folder_, ec);
    if (ec) {
        if (error) *error = "cannot make " + folder_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::vector<fs::path> ReplayFolder::RecentGames() const {
    std::vector<std::pair<uint32_t, fs::path>> games;
    std::error_code ec;
    // The error_code forms end the walk instead of throwing, so a folder that does not exist yet
    // simply gives no games.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsOurFile(*it)) continue;
        if (const auto n = GameNumber(it->path().filename().string())) games.emplace_back(*n, it->path());
    }
    std::sort(games.begin(), games.end());
    std::vector<fs::path> out;
    for (auto& g : games) out.push_back(std::move(g.second));
    return out;
}

std::optional<fs::path> ReplayFolder::KeepGame(const Replay& replay, std::string* error) {
    if (!Prepare(error)) return std::nullopt;
    const std::vector<fs::path> games = RecentGames();
    uint32_t next = 1;
    // GameNumber can be dereferenced unasked, since RecentGames returns only names it has parsed.
    // Counting goes on from the highest number, 41 giving 42, and gaps left by removed games are
    // not filled.
    if (!games.empty()) next = (*GameNumber(games.back().filename().string()) + 1) % 1000000u;
    const fs::path file = folder_ / GameName(next);
    if (!SaveReplayFile(file.string(), replay, error)) return std::nullopt;
    // Runs after the write, so the new file counts towards both limits.
    Bound();
    return file;
}

// The result tells only whether the file was written. A replay that fails its playback stays in
// the folder, and its entry is merely left unmarked.
bool ReplayFolder::KeepScore(const Replay& replay, const ScoreEntry& entry, std::string* error) {
    if (!Prepare(error)) return false;
    const std::string id = ScoreIdentity(entry);
    const fs::path file = folder_ / ("score-" + id + kReplayExtension);
    if (!SaveReplayFile(file.string(), replay, error)) return false;
    const ReplayCheck check = CheckReplay(replay);
    // SaveChecked rewrites the whole list from memory, so the marks on disk must be in the set
    // before it changes.
    LoadChecked();
    // It must be the entry's own game, too.
    const bool matches = !check.refused && check.digestMatches && check.scoreMatches &&
                         replay.finalScore == entry.score && replay.finalRound == entry.round;
    // The list is written only when the mark changes. A mark also goes away here when a replay
    // that does not match takes the place of one that did.
    if (matches != (checked_.count(id) != 0)) {
        if (matches)
            checked_.insert(id);
        else
            checked_.erase(id);
        SaveChecked();
    }
    Bound();
    return true;
}

// Gathers the identities of all entries held, then removes the score replays outside that set. The
// caller must pass the table of every level: a level left out loses its replays, and an empty list
// removes them all.
void ReplayFolder::Prune(const std::vector<std::pair<std::string, HighScoreTable>>& tables) {
    std::set<std::string> held;
    for (const auto& [levelName, table] : tables) {
        for (int i = 0; i < HighScoreTable::kEntries; ++i) {
            held.insert(ScoreIdentity({levelName, table.scores[i], table.names[i], table.rounds[i]}));
        }
    }
    std::error_code ec;
    std::vector<fs::path> gone;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsOurFile(*it)) continue;
        const std::string id = ScoreNameIdentity(it->path().filename().string());
        // Paths are collected now and removed after the walk, because it is unspecified whether a
        // directory iterator notices changes made under it.
        if (!id.empty() && held.count(id) == 0) gone.push_back(it->path());
    }
    if (gone.empty()) return;
    LoadChecked();
    for (const fs::path& p : gone) {
        // A failed removal is passed over: the mark goes all the same, and the next Prune meets
        // the file again.
        fs::remove(p, ec);
        checked_.erase(ScoreNameIdentity(p.filename().string()));
    }
    SaveChecked();
}

std::optional<fs::path> ReplayFolder::ScoreReplay(const ScoreEntry& entry) const {
    const fs::path file = folder_ / ("score-" + ScoreIdentity(entry) + kReplayExtension);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
    return std::nullopt;
}

bool ReplayFolder::Checked(const ScoreEntry& entry) const {
    // The marks are read on the first question, which is why a const method has to fill the set.
    const_cast<ReplayFolder*>(this)->LoadChecked();
    // A mark alone is not enough, as the replay may have been deleted from the folder since.
    return checked_.count(ScoreIdentity(entry)) != 0 && ScoreReplay(entry).has_value();
}

std::vector<std::string> ReplayFolder::RemoveStaleTemporaries() {
    std::vector<std::string> removed;
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsOurFile(*it)) continue;
        const std::string name = it->path().filename().string();
        constexpr size_t kSuffix = 7;  // '.' and mkstemp's six letters or digits
        // The name must be longer than the suffix, or the index would wrap below zero.
        // "game-000042.fzr.a1B2c3" has 22 characters: the dot is at 15 and the first 15 are the
        // base.
        if (name.size() <= kSuffix || name[name.size() - kSuffix] != '.') continue;
        const std::string tail = name.substr(name.size() - kSuffix + 1);
        if (!std::all_of(tail.begin(), tail.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            continue;
        }
        const std::string base = name.substr(0, name.size() - kSuffix);
        // Only a base that is one of our own names qualifies. A write still going on in another
        // process would look just the same, hence the need for the lock.
        if (GameNumber(base) || !ScoreNameIdentity(base).empty() || base == kCheckedName) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) {
        if (fs::remove(p, ec)) removed.push_back(p.filename().string());
    }
    return removed;
}

void ReplayFolder::LoadChecked() {
    if (checkedLoaded_) return;
    // Set before the read, so a missing or unreadable list is tried once and then stands for no
    // marks.
    checkedLoaded_ = true;
    FileLoad result;
    const auto bytes = ReadFileBytes(folder_ / kCheckedName, result, kMaxCheckedBytes);
    if (!bytes) return;
    // One identity a line; anything else is skipped.
    std::string line;
    for (const uint8_t b : *bytes) {
        if (b == '\n') {
            // A line counts only once its newline is seen, so a last line cut short is dropped.
            if (IsHex(line, 16)) checked_.insert(line);
            line.clear();
        } else if (line.size() < 64) {
            // Longer lines stop growing at 64 characters, which is still too long to pass as an
            // identity.
            line.push_back(static_cast<char>(b));
        }
    }
}

void ReplayFolder::SaveChecked() {
    std::string text;
    for (const std::string& id : checked_) text += id + "\n";
    std::string error;
    if (!WriteFileAtomically(folder_ / kCheckedName, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                             &error)) {
        // A failed write is only reported; the marks in memory stay and go out with the next save.
        Diagnosticf("%s not written: %s", (folder_ / kCheckedName).c_str(), error.c_str());
    }
}

void ReplayFolder::Bound() {
    std::vector<fs::path> games = RecentGames();
    std::error_code ec;
    // Compared before subtracting because the sizes are unsigned: 23 games drop 3, and 20 or fewer
    // drop none.
    size_t drop = games.size() > kMaxRecentGames ? games.size() - kMaxRecentGames : 0;
    for (size_t i = 0; i < drop; ++i) fs::remove(games[i], ec);
    // The list must match the folder again, so that the second pass starts at the oldest game
    // left.
    games.erase(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(drop));
    // Then the bytes: the oldest games go until the folder fits.
    uint64_t total = 0;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsOurFile(*it)) continue;
        const std::string name = it->path().filename().string();
        // Score replays count towards the total, but the loop below removes only games; score
        // replays are left to Prune.
        if (GameNumber(name) || !ScoreNameIdentity(name).empty()) total += it->file_size(ec);
    }
    for (size_t i = 0; i < games.size() && total > kMaxFolderBytes; ++i) {
        const uint64_t size = fs::file_size(games[i], ec);
        // Only a file really removed lowers the total, and the minimum keeps the unsigned total
        // from wrapping.
        if (!ec && fs::remove(games[i], ec)) total -= std::min(total, size);
    }
}

}  // namespace fizzant
