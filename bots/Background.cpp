// A measurement on a thread of its own: the window polls it and drops it.
#include <mutex>
#include <thread>

#include "bots/Bots.h"

namespace fizzant {

struct BackgroundMeasure::Shared {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    int total = 0;
    mutable std::mutex mutex;
    std::optional<LevelMeasure> result;  // under mutex
    std::thread thread;
};

BackgroundMeasure::BackgroundMeasure(const LevelRules& level, const MeasureOptions& options)
    : shared_(std::make_shared<Shared>()) {
    // A negative game count becomes 0; 200 games give 200 * 3 = 600. Written before the thread
    // starts, so Poll can read it without the mutex.
    shared_->total = std::max(options.games, 0) * kBotBandCount;
    // The thread borrows this raw pointer, which stays valid because the destructor joins before
    // shared_ is released.
    Shared* shared = shared_.get();
    shared_->thread = std::thread([shared, level, options] {
        const LevelMeasure m =
            MeasureLevel(level, options, &shared->cancel, [shared](int done, int) { shared->done.store(done); });
        // A cancelled run publishes no result, so Poll's result stays empty.
        if (!m.complete) return;
        const std::lock_guard lock(shared->mutex);
        shared->result = m;
    });
}

BackgroundMeasure::~BackgroundMeasure() { Cancel(); }

void BackgroundMeasure::Cancel() {
    // Set before the join, which would otherwise wait for every remaining game.
    shared_->cancel = true;
    if (shared_->thread.joinable()) shared_->thread.join();
}

BackgroundMeasure::Status BackgroundMeasure::Poll() const {
    Status status;
    status.done = shared_->done.load();
    status.total = shared_->total;
    // The count was read outside this lock, so only a filled result tells that the measurement is
    // finished.
    const std::lock_guard lock(shared_->mutex);
    status.result = shared_->result;
    return status;
}

}  // namespace fizzant
