// "Measured:" beside the estimate: debounce, cache, background measurement.
#include "dialogs/MeasuredDifficulty.h"

#include "base/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace fizzant {

// Measures with fewer games than a full run and leaves a core free, so that the dialog stays
// responsive while the bots play.
MeasureOptions MeasuredDifficulty::DialogOptions() {
    MeasureOptions options;
    options.games = 100;
    // hardware_concurrency may return 0 when the count is unknown. The max below then still gives
    // one thread, as it does on a single core; 8 cores give 7.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    options.threads = std::max(1, cores - 1);
    options.lowPriority = true;  // the dialog and the rest of the desktop go first
    return options;
}

MeasuredDifficulty::MeasuredDifficulty(std::filesystem::path cacheFile, MeasureOptions options)
    : cacheFile_(std::move(cacheFile)), options_(options) {
    if (!cacheFile_.empty()) cache_.Load(cacheFile_);
}

MeasuredDifficulty::~MeasuredDifficulty() = default;

// Each call takes one of three steps: a new key resets everything, a key that has stood still
// starts a measurement, and a running one is polled. Between calls result_ and running_ are never
// both set.
bool MeasuredDifficulty::Tick(const LevelRules& rules, uint64_t nowMs) {
    const uint64_t key = MeasureKey(rules, options_);
    if (key_ != key) {
        // Other rules: what was measured or being measured no longer holds;
        // rules measured before show at once.
        const bool wasShown = result_.has_value() || running_ != nullptr;
        running_.reset();
        progressShown_ = -1;
        key_ = key;
        keySinceMs_ = nowMs;
        result_ = cache_.Find(key);
        // A redraw is also due when an old result or progress mark gives way to the dots.
        return wasShown || result_.has_value();
    }
    // The difference is unsigned, so nowMs must not run backwards. Rules first seen at 1000 are
    // measured from the first tick at 1600 or later.
    if (!result_ && !running_ && nowMs - keySinceMs_ >= kSettleMs) {
        running_ = std::make_unique<BackgroundMeasure>(rules, options_);
        progressShown_ = 0;
        return true;
    }
    if (!running_) return false;
    const BackgroundMeasure::Status status = running_->Poll();
    if (status.result) {
        result_ = status.result;
        running_.reset();
        progressShown_ = -1;
        // The result goes into the cache in memory first. A failed save therefore costs only the
        // file, and the rules still show at once if they come back while the dialog is open.
        cache_.Put(key, *result_);
        std::string error;
        if (!cacheFile_.empty() && !cache_.Save(cacheFile_, &error))
            Diagnosticf("the measured levels were not kept: %s", error.c_str());
        return true;
    }
    // The progress mark moves in steps of 5 %, so the dialog redraws seldom.
    const int percent = status.total > 0 ? status.done * 100 / status.total / 5 * 5 : 0;
    // With 37 of 100 done the whole-number divisions give 35, and the dialog redraws again only at
    // 40.
    if (percent == progressShown_) return false;
    progressShown_ = percent;
    return true;
}

std::string MinutesSeconds(double seconds) {
    // Rounding comes before the split, so the seconds part never reads 60: 59.6 becomes 60 and
    // prints as "1:00". Negative times count as 0.
    const int s = static_cast<int>(std::max(seconds, 0.0) + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

std::string MeasuredDifficulty::Text() const {
    if (result_) {
        const BandMeasure& regular = result_->bands[static_cast<int>(BotBand::Regular)];
        char text[96];
        // The temporary string lives until the end of this statement, so its c_str stays valid for
        // the whole call.
        std::snprintf(text, sizeof text, "Measured: %.1f rounds, %s a life", regular.roundsWon.mean,
                      MinutesSeconds(regular.lifeSeconds).c_str());
        return text;
    }
    return "Measured: ...";  // soon, or under way
}

std::string MeasuredDifficulty::Tooltip() const {
    if (!result_) return {};
    std::string text = "Bots, " + std::to_string(result_->bands[0].games) + " games each, up to " +
                       MinutesSeconds(options_.capSeconds) + " of play:";
    for (const BandMeasure& m : result_->bands) {
        char line[160];
        std::snprintf(line, sizeof line, "\n%s: %.1f rounds won, a life lasts %s, %s played, %.0f%% lost, %.0f points",
                      SkillOf(m.band).name, m.roundsWon.mean, MinutesSeconds(m.lifeSeconds).c_str(),
                      MinutesSeconds(m.survivalSeconds.mean).c_str(), m.lostShare * 100.0, m.score.mean);
        text += line;
    }
    return text;
}

std::optional<double> MeasuredDifficulty::Progress() const {
    if (!running_) return std::nullopt;
    // The percent comes from the last Tick, so the mark moves in the same steps that Tick reports:
    // 35 gives 0.35.
    return progressShown_ < 0 ? 0.0 : progressShown_ * 0.01;
}

}  // namespace fizzant
