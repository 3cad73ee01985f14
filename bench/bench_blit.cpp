// How fast a bubble cell is drawn: our DrawCell with the plain rule (on the path
// the processor offers, and on each path for comparison), pixman's OVER with an
// a8 mask, SDL's alpha-blended blit, and a plain row copy of the same bytes as the
// limit. Same sheet, same destination, same positions for all: cells in board
// order (a full redraw of the packed field) and scattered over the whole screen
// (moving bubbles; the destination mostly not in cache). Figures are pixels of
// sprite area per second.
//
// The machine is shared, so after the usual Google Benchmark runs the contenders
// are timed again in interleaved rounds of short bursts: each round times every
// contender once, and the ratio to pixman is the median of the rounds' ratios,
// which a change of load during the run does not skew.
#include <benchmark/benchmark.h>
#include <pixman.h>
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/Blend_local.h"
#include "graphics/SpriteSet.h"

namespace fizzant {
namespace {

constexpr int32_t kScreenW = 1024;
constexpr int32_t kScreenH = 768;
constexpr int kColumns = 7;
constexpr int kRows = 14;
constexpr int kDrawsPerIteration = 256;
constexpr int kPositions = 4096;
constexpr int kRounds = 41;           // interleaved rounds
constexpr int kDrawsPerBurst = 1600;  // about 1-3 ms per burst
constexpr int32_t kSizes[] = {32, 40};
const char* const kLayoutNames[] = {"board", "scattered"};

// A bubble sheet of the game's shape: 7 by 14 cells of s pixels, full discs with
// a one-pixel soft rim (column 0 of the bubble sheet, what the board draws most).
struct Scene {
    int32_t cell;
    SpriteSet sheet;
    std::vector<uint8_t> alpha8;    // the mask as bytes, for pixman
    int32_t alpha8Stride;           // bytes
    std::vector<uint32_t> argb;     // colour with the mask as alpha, for SDL
    Surface screen;                 // the destination
    std::vector<Point> cells;       // which cell is drawn, in order
    std::vector<Point> layouts[2];  // where cells land: board order, scattered

    explicit Scene(int32_t s) : cell(s) {
        std::mt19937 gen(static_cast<unsigned>(s));
        sheet.CreateBlank({s, s}, kColumns, kRows);
        const int32_t w = kColumns * s;
        const int32_t h = kRows * s;
        alpha8Stride = (w + 3) / 4 * 4;
        alpha8.assign(static_cast<size_t>(alpha8Stride) * h, 0);
        argb.assign(static_cast<size_t>(w) * h, 0);
        const double radius = s / 2.0 - 0.5;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const double dx = (x % s) + 0.5 - s / 2.0;
                const double dy = (y % s) + 0.5 - s / 2.0;
                const double coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
                const uint32_t a = static_cast<uint32_t>(coverage * 255 + 0.5);
                const Pixel c = gen() & 0xFFFFFF;
                sheet.colour.At(x, y) = c;
                sheet.mask.At(x, y) = a;
                alpha8[static_cast<size_t>(y) * alpha8Stride + x] = static_cast<uint8_t>(a);
                argb[static_cast<size_t>(y) * w + x] = a << 24 | c;
            }
        }
        screen.Resize(kScreenW, kScreenH);
        for (Pixel& p : screen.Storage()) p = gen() & 0xFFFFFF;
        for (int i = 0; i < kPositions; ++i) {
            cells.push_back({0, static_cast<int32_t>(gen() % kRows)});
            // The packed field of 20 by 20 hex cells, row by row, as a full redraw draws it.
            const int32_t col = (i % 400) % 20;
            const int32_t row = (i % 400) / 20;
            layouts[0].push_back({16 + col * s + (row % 2) * s / 2, 16 + static_cast<int32_t>(row * s * 0.8660254038)});
            // Anywhere on the whole screen, as moving bubbles and creatures are.
            layouts[1].push_back(
                {static_cast<int32_t>(gen() % (kScreenW - s)), static_cast<int32_t>(gen() % (kScreenH - s))});
        }
    }
};

using DrawFn = std::function<void(Point cell, Point at)>;

struct Contender {
    std::string name;
    DrawFn draw;
};

// The contenders for one scene, with the pixman images and SDL surfaces they draw through.
class Contenders {
public:
    explicit Contenders(Scene& scene) : scene_(scene) {
        const int32_t s = scene.cell;
        const int32_t sheetW = kColumns * s;
        const int32_t sheetH = kRows * s;
        pixDst_.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenW, kScreenH, scene.screen.Row(0),
                                               scene.screen.Pitch() * 4));
        pixSrc_.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, sheetW, sheetH, scene.sheet.colour.Row(0),
                                               scene.sheet.colour.Pitch() * 4));
        pixMask_.reset(pixman_image_create_bits(PIXMAN_a8, sheetW, sheetH,
                                                reinterpret_cast<uint32_t*>(scene.alpha8.data()), scene.alpha8Stride));
        sdlSrc_.reset(SDL_CreateRGBSurfaceWithFormatFrom(scene.argb.data(), sheetW, sheetH, 32, sheetW * 4,
                                                         SDL_PIXELFORMAT_ARGB8888));
        sdlDst_.reset(SDL_CreateRGBSurfaceWithFormatFrom(scene.screen.Row(0), kScreenW, kScreenH, 32,
                                                         scene.screen.Pitch() * 4, SDL_PIXELFORMAT_RGB888));
        SDL_SetSurfaceBlendMode(sdlSrc_.get(), SDL_BLENDMODE_BLEND);

        list_.push_back({std::string("DrawCell.") + blend::Best().name,
                         [this](Point cell, Point at) { scene_.sheet.DrawCell(scene_.screen, cell, at, params_); }});
        list_.push_back({"PixmanOverA8", [this, s](Point cell, Point at) {
                             pixman_image_composite32(PIXMAN_OP_OVER, pixSrc_.get(), pixMask_.get(), pixDst_.get(),
                                                      cell.x * s, cell.y * s, cell.x * s, cell.y * s, at.x, at.y, s, s);
                         }});
        list_.push_back({"SdlBlend", [this, s](Point cell, Point at) {
                             SDL_Rect from{cell.x * s, cell.y * s, s, s};
                             SDL_Rect to{at.x, at.y, s, s};
                             SDL_BlitSurface(sdlSrc_.get(), &from, sdlDst_.get(), &to);
                         }});
        list_.push_back({"RowCopy", [this, s](Point cell, Point at) {
                             for (int32_t j = 0; j < s; ++j) {
                                 std::memcpy(scene_.screen.Row(at.y + j) + at.x,
                                             scene_.sheet.colour.Row(cell.y * s + j) + cell.x * s,
                                             sizeof(Pixel) * static_cast<size_t>(s));
                             }
                         }});
        for (const blend::Kernels& k : blend::Available()) {
            list_.push_back({std::string("DrawCellPath.") + k.name, [this, s, &k](Point cell, Point at) {
                                 blend::Blit(k, scene_.screen, {at.x, at.y, at.x + s, at.y + s},
                                             {cell.x * s, cell.y * s}, scene_.sheet.colour, scene_.sheet.mask, params_);
                             }});
        }
    }

    const std::vector<Contender>& List() const { return list_; }

private:
    struct PixmanUnref {
        void operator()(pixman_image_t* p) const { pixman_image_unref(p); }
    };
    struct SdlFree {
        void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    };
    Scene& scene_;
    const BlendParams params_;
    std::unique_ptr<pixman_image_t, PixmanUnref> pixDst_, pixSrc_, pixMask_;
    std::unique_ptr<SDL_Surface, SdlFree> sdlSrc_, sdlDst_;
    std::vector<Contender> list_;
};

struct Case {
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Contenders> contenders;
};

std::map<int32_t, Case>& Cases() {
    static std::map<int32_t, Case> cases;
    return cases;
}

// Draws `count` cells from position `next` on, wrapping; returns the next position.
size_t Draws(const DrawFn& draw, const Scene& scene, int layout, size_t next, int count) {
    const std::vector<Point>& at = scene.layouts[layout];
    for (int k = 0; k < count; ++k) {
        draw(scene.cells[next], at[next]);
        next = (next + 1) % kPositions;
    }
    return next;
}

void RegisterAll() {
    for (const int32_t size : kSizes) {
        Case& c = Cases()[size];
        c.scene = std::make_unique<Scene>(size);
        c.contenders = std::make_unique<Contenders>(*c.scene);
    }
    for (int layout = 0; layout < 2; ++layout) {
        for (const int32_t size : kSizes) {
            const Case& c = Cases()[size];
            for (const Contender& contender : c.contenders->List()) {
                const std::string name = contender.name + "/" + std::to_string(size) + "/" + kLayoutNames[layout];
                benchmark::RegisterBenchmark(name.c_str(), [&c, &contender, layout, size](benchmark::State& state) {
                    size_t next = 0;
                    for (auto _ : state) {
                        next = Draws(contender.draw, *c.scene, layout, next, kDrawsPerIteration);
                        benchmark::ClobberMemory();
                    }
                    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration * size * size);
                });
            }
        }
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Interleaved rounds: every contender once per round, the starting one rotating.
void PairedRounds() {
    std::printf(
        "\nInterleaved rounds (%d rounds of %d draws each): median Mpx/s, and the median of the\n"
        "rounds' ratios to pixman\n",
        kRounds, kDrawsPerBurst);
    for (int layout = 0; layout < 2; ++layout) {
        std::printf("\n%-24s %12s %8s %12s %8s   (%s)\n", "contender", "32 x 32", "x pixman", "40 x 40", "x pixman",
                    kLayoutNames[layout]);
        std::map<std::string, std::map<int32_t, std::pair<double, double>>> results;
        std::vector<std::string> order;
        for (const int32_t size : kSizes) {
            const Case& c = Cases()[size];
            const auto& list = c.contenders->List();
            std::vector<std::vector<double>> rates(list.size());
            std::vector<std::vector<double>> ratios(list.size());
            std::vector<size_t> next(list.size(), 0);
            for (size_t i = 0; i < list.size(); ++i) next[i] = Draws(list[i].draw, *c.scene, layout, 0, kPositions);
            for (int round = 0; round < kRounds; ++round) {
                std::vector<double> rate(list.size());
                for (size_t k = 0; k < list.size(); ++k) {
                    const size_t i = (k + static_cast<size_t>(round)) % list.size();
                    const auto start = std::chrono::steady_clock::now();
                    next[i] = Draws(list[i].draw, *c.scene, layout, next[i], kDrawsPerBurst);
                    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                    rate[i] = kDrawsPerBurst * double(size) * size / took.count() / 1e6;
                }
                for (size_t i = 0; i < list.size(); ++i) {
                    rates[i].push_back(rate[i]);
                    ratios[i].push_back(rate[i] / rate[1]);  // list[1] is pixman
                }
            }
            for (size_t i = 0; i < list.size(); ++i) {
                if (size == kSizes[0]) order.push_back(list[i].name);
                results[list[i].name][size] = {Median(rates[i]), Median(ratios[i])};
            }
        }
        for (const std::string& name : order) {
            const auto& r = results[name];
            std::printf("%-24s %12.0f %8.2f %12.0f %8.2f\n", name.c_str(), r.at(32).first, r.at(32).second,
                        r.at(40).first, r.at(40).second);
        }
    }
}

}  // namespace
}  // namespace fizzant

// --no-rounds skips the interleaved rounds (to profile one benchmark alone).
int main(int argc, char** argv) {
    bool rounds = true;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-rounds") == 0) {
            rounds = false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    fizzant::RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (rounds) fizzant::PairedRounds();
    return 0;
}
