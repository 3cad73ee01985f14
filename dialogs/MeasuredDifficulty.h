#pragma once
// "Measured:" beside the level dialog's estimate: how the bots fare on the
// rules the dialog shows, measured on background threads while the dialog is
// open and kept in a small cache file beside the save files. Plain logic; the
// level dialog's window draws it.
//
// Rules measured before show at once, from the cache. A new measurement
// waits until the rules have stood still for a moment, is
// dropped (every thread stopped and joined) as soon as they change or the
// dialog closes, and never makes the dialog wait: Tick only polls.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bots/Bots.h"
#include "rules/LevelRules.h"

namespace fizzant {

class MeasuredDifficulty {
public:
    static constexpr uint64_t kSettleMs = 600;  // the rules stand still this long before measuring starts

    // The options the dialog measures with: fewer games than the tool's, on
    // every core but one.
    static MeasureOptions DialogOptions();

    // Reads the cache file once; `cacheFile` empty: no cache.
    MeasuredDifficulty(std::filesystem::path cacheFile, MeasureOptions options);
    ~MeasuredDifficulty();  // drops a running measurement

    // Every dialog tick, with the rules as they stand and a millisecond clock.
    // True when what the dialog shows of it changed.
    bool Tick(const LevelRules& rules, uint64_t nowMs);

    // "Measured: ..." with the regular band's rounds won and how long its
    // lives last; dots until then.
    std::string Text() const;
    // The three bands, for the tooltip; empty until measured.
    std::string Tooltip() const;
    // 0..1 while measuring; nothing when idle or measured.
    std::optional<double> Progress() const;
    bool Measuring() const { return running_ != nullptr; }
    const std::optional<LevelMeasure>& Result() const { return result_; }

private:
    std::filesystem::path cacheFile_;
    MeasureOptions options_;
    std::optional<uint64_t> key_;  // of the rules last seen
    uint64_t keySinceMs_ = 0;      // when they were first seen
    MeasureCache cache_;           // as read at the start, with what was measured since
    std::unique_ptr<BackgroundMeasure> running_;
    int progressShown_ = -1;  // percent last shown
    std::optional<LevelMeasure> result_;
};

// Seconds as minutes and seconds, "4:05".
std::string MinutesSeconds(double seconds);

}  // namespace fizzant
