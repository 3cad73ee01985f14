// How long an effect takes to be heard: from the request to the first buffer
// the mixer fills with it, on an output that is playing and on one that has
// closed after a silence and must open again. Figures for the driver of
// SDL_AUDIODRIVER (the system's default without it). Prints figures and fails
// nothing but a missing output.
//
// Usage: bench_effect_latency [TRIALS]
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/Audio.h"
#include "base/Sounds.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int64_t> heardAt{0};  // steady-clock nanoseconds of the first buffer with sound; 0: none yet

void PostMix(void*, Uint8* stream, int len) {
    if (heardAt.load(std::memory_order_relaxed) != 0) return;
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    if (std::any_of(samples, samples + len / 2, [](int16_t v) { return v != 0; })) {
        heardAt.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    }
}

// Milliseconds from the request to the first buffer with the effect; -1 when none came in a second.
double Trial(fizzant::SoundEffects& effects, bool suspended) {
    heardAt = 0;
    const int64_t asked = Clock::now().time_since_epoch().count();
    effects.PlaySound(fizzant::Sound::RoundWon);
    // Every opening of the output starts without the hook.
    if (suspended) Mix_SetPostMix(&PostMix, nullptr);
    for (int i = 0; i < 1000 && heardAt == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return heardAt == 0 ? -1.0 : static_cast<double>(heardAt - asked) / 1e6;
}

void Print(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty() || ms.front() < 0) {
        std::printf("%-44s not heard\n", what);
        return;
    }
    std::printf("%-44s median %6.1f ms, lowest %6.1f, highest %6.1f (%zu trials)\n", what, ms[ms.size() / 2],
                ms.front(), ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const auto audio = fizzant::MixerAudio::Open();
    if (!audio) return 1;
    std::printf("driver %s\n", SDL_GetCurrentAudioDriver());
    fizzant::MixerEffectDevice device(*audio);
    fizzant::SoundEffects effects(device);
    device.Prepare();
    Mix_SetPostMix(&PostMix, nullptr);

    std::vector<double> open, reopened, opening;
    for (int i = 0; i < trials; ++i) {
        // On the playing output, at a random moment of its buffer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + 7 * i));
        open.push_back(Trial(effects, false));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        Mix_HaltChannel(-1);
        // Closed after the silence, then asked for again.
        audio->SuspendWhenSilent(0);
        audio->SuspendWhenSilent(fizzant::MixerAudio::kSilenceBeforeSuspendMs);
        if (!audio->Suspended()) {
            std::fprintf(stderr, "the output did not close\n");
            return 1;
        }
        const auto t0 = Clock::now();
        audio->Resume();
        opening.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        audio->SuspendWhenSilent(0);
        audio->SuspendWhenSilent(fizzant::MixerAudio::kSilenceBeforeSuspendMs);
        reopened.push_back(Trial(effects, true));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        Mix_HaltChannel(-1);
    }
    Print("open output: request to first buffer", open);
    Print("closed output: reopening alone", opening);
    Print("closed output: request to first buffer", reopened);
    return 0;
}
