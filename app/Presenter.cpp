// The two ways of showing the picture, and the choice between them.
#include "app/Presenter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/Platform.h"
#include "app/Presentation.h"
#include "base/Diagnostics.h"

namespace fizzant {

namespace {

// More rectangles than this in one present are sent as their bounds.
constexpr size_t kMostWindowRects = 64;

SDL_Rect ToSdl(const Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

// An empty rectangle is not special here: one at the origin would stretch the result to (0, 0).
// Callers pass rectangles that hold something.
Rect Bounds(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Widened before the multiplication, so the product of a large rectangle does not overflow 32
// bits.
int64_t Area(const Rect& r) { return static_cast<int64_t>(r.Width()) * r.Height(); }

bool AnyRenderNode() {
    std::error_code ec;
    // With the error code, a missing or unreadable folder gives an iterator already at its end, so
    // the answer is false rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test, which passes over the card nodes beside the
        // render nodes. A node this user may not both read and write does not count.
        if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

// Whether the X server hands clients the GPU (DRI3 or DRI2, or NVIDIA's own
// GLX). Asked over a connection of our own through the X library SDL has
// loaded anyway, so nothing new is linked.
bool XServerRendersDirect() {
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) return false;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    const auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(x11, "XOpenDisplay"));
    const auto close = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(x11, "XCloseDisplay"));
    const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
    bool direct = false;
    // All three functions are needed before a connection is opened, so none is opened that could
    // not be closed again.
    if (open != nullptr && close != nullptr && query != nullptr) {
        // A null name means the display named by the DISPLAY environment variable. Null comes back
        // when no connection can be made, and the answer stays false.
        if (void* display = open(nullptr)) {
            int opcode = 0, event = 0, error = 0;
            for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
                // Any one of the three is enough. The numbers the query fills in are required by
                // the call but not used.
                if (query(display, extension, &opcode, &event, &error) != 0) direct = true;
            }
            close(display);
        }
    }
    // Only after the display is closed, since the function pointers lead into this library.
    SDL_UnloadObject(x11);
    return direct;
}

//-----------------------------------------------------------------------------
// The surface path
//-----------------------------------------------------------------------------

class SurfacePresenter final : public Presenter {
public:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

    bool Present(const Surface& picture, std::span<const Rect> changed, const Rect& target) override {
        SDL_Surface* out = SDL_GetWindowSurface(window_);
        if (out == nullptr) {
            Diagnosticf("no window surface: %s", SDL_GetError());
            return false;
        }
        if (!Wrap(picture)) return false;
        const Size size{picture.Width(), picture.Height()};
        const bool scaled = Size{target.Width(), target.Height()} != size;
        // A new surface (the window was resized) holds nothing of ours yet.
        const bool whole = forget_ || out != surface_ || Size{out->w, out->h} != surfaceSize_ || target != target_;
        surface_ = out;
        surfaceSize_ = {out->w, out->h};
        target_ = target;
        bool ok = true;
        if (scaled && out->format->format == SDL_PIXELFORMAT_RGB888) {
            ok = PresentScaled(out, picture, changed, target, whole);
        } else if (whole || scaled) {
            SDL_Rect dst = ToSdl(target);
            if (whole) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
            ok = (scaled ? SDL_BlitScaled(source_.get(), nullptr, out, &dst)
                         : SDL_BlitSurface(source_.get(), nullptr, out, &dst)) == 0;
            dst = ToSdl(target);
            if (ok)
                ok = (whole ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, &dst, 1)) == 0;
        } else {
            const std::vector<SDL_Rect> rects = WindowRects(changed, size, target);
            for (const SDL_Rect& r : rects) {
                SDL_Rect src{r.x - target.left, r.y - target.top, r.w, r.h};
                SDL_Rect dst = r;
                if (SDL_BlitSurface(source_.get(), &src, out, &dst) != 0) ok = false;
            }
            if (ok && !rects.empty())
                ok = SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
        }
        if (!ok) Diagnosticf("window surface not updated: %s", SDL_GetError());
        forget_ = !ok;
        return ok;
    }

    void Forget() override { forget_ = true; }

private:
    // A picture larger or smaller than itself, drawn by our own scaling into
    // a window surface of the picture's pixel format: only the window pixels
    // that show what changed, each as a redraw of everything would draw it.
    bool PresentScaled(SDL_Surface* out, const Surface& picture, std::span<const Rect> changed, const Rect& target,
                       bool whole) {
        const Size size{picture.Width(), picture.Height()};
        const Presentation p = PresentationAt(size, target);
        if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
        const PixelTarget pixels{
            static_cast<Pixel*>(out->pixels), out->pitch / static_cast<int>(sizeof(Pixel)), {out->w, out->h}, {}};
        std::vector<SDL_Rect> sent;
        if (whole) {
            std::fill_n(pixels.pixels, static_cast<size_t>(pixels.pitch) * out->h, Pixel{0});
            DrawPresented(picture, p, {0, 0, size.width, size.height}, pixels);
        } else {
            // The changed rectangles as the unscaled path would send them.
            for (const SDL_Rect& r : WindowRects(changed, size, {0, 0, size.width, size.height})) {
                const Rect d = DrawPresented(picture, p, {r.x, r.y, r.x + r.w, r.y + r.h}, pixels);
                if (!d.IsEmpty()) sent.push_back(ToSdl(d));
            }
        }
        if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
        if (whole) return SDL_UpdateWindowSurface(window_) == 0;
        return sent.empty() || SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size())) == 0;
    }

    // The picture's pixels seen as an SDL surface, without a copy.
    bool Wrap(const Surface& picture) {
        const Pixel* pixels = picture.Row(0);
        const Size size{picture.Width(), picture.Height()};
        if (source_ && pixels == sourcePixels_ && size == sourceSize_ && picture.Pitch() == sourcePitch_) return true;
        source_.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels), size.width, size.height, 32,
                                                         picture.Pitch() * static_cast<int>(sizeof(Pixel)),
                                                         SDL_PIXELFORMAT_RGB888));
        if (!source_) {
            Diagnosticf("picture not wrapped: %s", SDL_GetError());
            return false;
        }
        SDL_SetSurfaceBlendMode(source_.get(), SDL_BLENDMODE_NONE);
        sourcePixels_ = pixels;
        sourceSize_ = size;
        sourcePitch_ = picture.Pitch();
        forget_ = true;  // another picture: all of it goes
        return true;
    }

    SDL_Window* window_;              // not owned
    SDL_Surface* surface_ = nullptr;  // the window surface drawn last (SDL's)
    Size surfaceSize_;
    Rect target_;
    bool forget_ = true;    // the next present sends the whole window
    SurfaceHandle source_;  // wraps the picture's storage
    const Pixel* sourcePixels_ = nullptr;
    Size sourceSize_;
    int32_t sourcePitch_ = 0;
};

//-----------------------------------------------------------------------------
// The renderer path
//-----------------------------------------------------------------------------

class RendererPresenter final : public Presenter {
public:
    explicit RendererPresenter(RendererHandle renderer) : renderer_(std::move(renderer)) {}

    bool Present(const Surface& picture, std::span<const Rect> changed, const Rect& target) override {
        const Size size{picture.Width(), picture.Height()};
        // A picture of a new size takes a new texture, filled whole.
        if (!texture_ || size != textureSize_) {
            texture_ = MakeTexture(renderer_.get(), picture, true);
            textureSize_ = size;
            if (!texture_) {
                Diagnosticf("no texture: %s", SDL_GetError());
                return false;
            }
        } else {
            for (const Rect& r : changed) UploadRect(texture_.get(), picture, r);
        }
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        const SDL_Rect src = ToSdl(Rect{0, 0, size.width, size.height});
        const SDL_Rect dst = ToSdl(target);
        // A whole factor keeps every pixel sharp; a fitted picture is filtered
        // sharp-bilinear: enlarged by a whole factor first, then brought down.
        const bool fitted = PresentationAt(size, target).factor == 0;
        const int32_t k = fitted ? std::max((target.Width() + size.width - 1) / std::max(size.width, 1),
                                            (target.Height() + size.height - 1) / std::max(size.height, 1))
                                 : 1;
        SDL_Texture* shown = texture_.get();
        SDL_Rect from = src;
        if (k > 1 && Enlarged(size, k)) {
            SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
            const SDL_Rect big{0, 0, size.width * k, size.height * k};
            if (SDL_SetRenderTarget(renderer_.get(), enlarged_.get()) == 0) {
                SDL_RenderCopy(renderer_.get(), texture_.get(), &src, &big);
                SDL_SetRenderTarget(renderer_.get(), nullptr);
                shown = enlarged_.get();
                from = big;
            }
        }
        SDL_SetTextureScaleMode(shown, fitted ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_.get(), shown, &from, &dst);
        SDL_RenderPresent(renderer_.get());
        return true;
    }

    // The texture keeps the picture; only what is drawn from it was lost.
    void Forget() override {}

private:
    // The target texture of the picture enlarged k times; false where the
    // renderer has none (the picture is then filtered plainly).
    bool Enlarged(Size size, int32_t k) {
        if (SDL_RenderTargetSupported(renderer_.get()) != SDL_TRUE) return false;
        const Size want{size.width * k, size.height * k};
        if (!enlarged_ || enlargedSize_ != want) {
            enlarged_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                              want.width, want.height));
            enlargedSize_ = want;
        }
        return enlarged_ != nullptr;
    }

    RendererHandle renderer_;
    TextureHandle texture_;
    Size textureSize_;  // the picture's size when the texture was made
    TextureHandle enlarged_;
    Size enlargedSize_;
};

}  // namespace

const char* PresentPathName(PresentPath path) { return path == PresentPath::Renderer ? "renderer" : "surface"; }

// The match is exact, case included: "Surface" and the empty string both give none.
std::optional<PresentPath> ParsePresentPath(const char* name) {
    if (name == nullptr) return std::nullopt;
    if (std::strcmp(name, "surface") == 0) return PresentPath::Surface;
    if (std::strcmp(name, "renderer") == 0) return PresentPath::Renderer;
    return std::nullopt;
}

PresentChoice DecidePresentPath(const char* forced, const DisplayFacts& facts) {
    // SDL's Wayland driver has no window surface of its own, only one drawn
    // through a renderer: without a GPU too (Mesa renders in software), the
    // renderer is the one way to show a picture there.
    if (facts.videoDriver == "wayland") {
        const std::string asked = forced != nullptr && *forced != '\0'
                                      ? std::string(kPresentPathVariable) + "=" + forced + " does not apply; "
                                      : std::string();
        return {PresentPath::Renderer,
                asked + (facts.renderNode ? "wayland with a GPU" : "wayland has no window surface of its own")};
    }
    std::string note;
    if (forced != nullptr && *forced != '\0') {
        if (const std::optional<PresentPath> path = ParsePresentPath(forced)) {
            return {*path, std::string(kPresentPathVariable) + "=" + forced};
        }
        note = std::string(kPresentPathVariable) + "=" + forced + " is neither surface nor renderer; ";
    }
    const std::string& driver = facts.videoDriver;
    if (driver == "x11") {
        if (facts.renderNode && facts.directRendering)
            return {PresentPath::Renderer, note + "the X server renders on a GPU"};
        return {PresentPath::Surface,
                note + (facts.renderNode ? "the X server renders in software" : "no GPU render node")};
    }
    if (driver == "kmsdrm") {
        if (facts.renderNode) return {PresentPath::Renderer, note + driver + " with a GPU"};
        return {PresentPath::Surface, note + driver + " without a GPU render node"};
    }
    return {PresentPath::Surface, note + "video driver " + (driver.empty() ? "unknown" : driver)};
}

DisplayFacts QueryDisplayFacts() {
    DisplayFacts facts;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Null when SDL's video is not up; the empty name then leads to the surface path with an
    // unknown driver.
    facts.videoDriver = driver != nullptr ? driver : "";
    facts.renderNode = AnyRenderNode();
    // Only worth a connection when there is a GPU to hand out.
    if (facts.videoDriver == "x11" && facts.renderNode) facts.directRendering = XServerRendersDirect();
    return facts;
}

void ApplyPresentPath(PresentPath path) {
    // The renderer path leaves both hints alone, so SDL picks its own driver.
    if (path != PresentPath::Surface) return;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

std::vector<SDL_Rect> WindowRects(std::span<const Rect> changed, Size picture, const Rect& target) {
    const Rect bounds{0, 0, picture.width, picture.height};
    std::vector<SDL_Rect> rects;
    Rect all{};
    int64_t area = 0;
    for (const Rect& r : changed) {
        // Clipping also turns the oversized rectangle that stands for everything into the
        // picture's own bounds.
        const Rect c = r.Intersect(bounds);
        if (c.IsEmpty()) continue;
        // The first rectangle starts the bounds; joining it to the empty one would always pull in
        // the origin. The bounds stay in picture pixels until they are used.
        all = rects.empty() ? c : Bounds(all, c);
        area += Area(c);
        rects.push_back({c.left + target.left, c.top + target.top, c.Width(), c.Height()});
    }
    // Two 10 by 10 rectangles at (0, 0) and (2, 2) add up to 200, more than their 12 by 12 bounds
    // of 144, so one rectangle is sent. At (0, 0) and (20, 0) the bounds are 300 and both stay. An
    // empty list compares 0 with 0 and stays empty.
    if (rects.size() > kMostWindowRects || area > Area(all)) {
        rects.assign(1, {all.left + target.left, all.top + target.top, all.Width(), all.Height()});
    }
    return rects;
}

std::unique_ptr<Presenter> MakePresenter(SDL_Window* window, PresentPath path) {
    if (window == nullptr) return nullptr;
    if (path == PresentPath::Surface) {
        if (std::unique_ptr<Presenter> x11 = MakeX11Presenter(window)) return x11;
        return std::make_unique<SurfacePresenter>(window);
    }
    RendererHandle renderer(SDL_CreateRenderer(window, -1, 0));
    if (!renderer) {
        Diagnosticf("no renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<RendererPresenter>(std::move(renderer));
}

}  // namespace fizzant
