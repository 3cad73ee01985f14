// The drawing kit: images, canvases, fonts, text, noise and the registry.
#include "assets/art/ArtKit.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/Diagnostics.h"

namespace fizzant::art {

// [SECTION] Image

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

void Image::Paste(const Image& src, int x, int y) {
    for (int j = 0; j < src.height; ++j) {
        for (int i = 0; i < src.width; ++i) {
            const int dx = x + i, dy = y + j;
            // Pixels that fall outside this image are skipped, so x and y may be negative: with x
            // = -3 the first three source columns are dropped.
            if (dx >= 0 && dy >= 0 && dx < width && dy < height) At(dx, dy) = src.At(i, j);
        }
    }
}

// [SECTION] Canvas

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source's pointers are nulled so that its destructor, which tests both, does not release what
// now belongs to this canvas.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

// Swapping hands this canvas's old surface and context to other, whose destructor releases them
// later; assigning a canvas to itself changes nothing.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

Image Canvas::Pixels() const {
    // Cairo may still hold pending drawing, so it must be flushed before the bytes are read
    // directly.
    cairo_surface_flush(surface_);
    Image img(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // Rows are found by the stride, which cairo chooses and which may be more than four bytes
        // a pixel. Each pixel is a native 32-bit word with alpha in the top byte, hence the shifts
        // instead of byte offsets.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            Rgba c{0, 0, 0, static_cast<uint8_t>(a)};
            // Alpha 0 would divide by zero and has no colour to recover, so such a pixel stays
            // black. Otherwise adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (64
            // * 255 + 64) / 128 = 128.
            if (a > 0) {
                // Un-premultiply with rounding.
                c.r = static_cast<uint8_t>(std::min(255, (static_cast<int>((p >> 16) & 255) * 255 + a / 2) / a));
                c.g = static_cast<uint8_t>(std::min(255, (static_cast<int>((p >> 8) & 255) * 255 + a / 2) / a));
                c.b = static_cast<uint8_t>(std::min(255, (static_cast<int>(p & 255) * 255 + a / 2) / a));
            }
            img.At(x, y) = c;
        }
    }
    return img;
}

Image Canvas::Opaque(Rgba background) const {
    Image img = Pixels();
    for (Rgba& c : img.pixels) {
        const double a = c.a / 255.0;
        c = Rgba{static_cast<uint8_t>(std::lround(c.r * a + background.r * (1 - a))),
                 static_cast<uint8_t>(std::lround(c.g * a + background.g * (1 - a))),
                 static_cast<uint8_t>(std::lround(c.b * a + background.b * (1 - a))), 255};
    }
    return img;
}

// Partly covered edge pixels keep their full colour rather than one already blended with black;
// how much of it shows is left to the picture from Mask(). Alpha becomes 255 throughout.
Image Canvas::SpriteColour() const {
    Image img = Pixels();
    for (Rgba& c : img.pixels) {
        if (c.a == 0) c = Rgba{};
        c.a = 255;
    }
    return img;
}

Image Canvas::Mask() const {
    Image img = Pixels();
    for (Rgba& c : img.pixels) c = Rgba{c.a, c.a, c.a, 255};
    return img;
}

// The reverse of Pixels(): colours are multiplied by alpha, as ARGB32 requires, and rounded, so
// 200 at alpha 128 is stored as 100. A faint colour loses precision on the round trip.
Canvas Canvas::FromImage(const Image& image) {
    Canvas c(image.width, image.height);
    cairo_surface_flush(c.surface_);
    unsigned char* data = cairo_image_surface_get_data(c.surface_);
    const int stride = cairo_image_surface_get_stride(c.surface_);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const Rgba p = image.At(x, y);
            auto pre = [&p](uint8_t v) { return static_cast<uint32_t>((v * p.a + 127) / 255); };
            row[x] = (static_cast<uint32_t>(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
        }
    }
    // Tells cairo that the pixels were changed behind its back, so that it does not go on using
    // anything it cached from before.
    cairo_surface_mark_dirty(c.surface_);
    return c;
}

void Canvas::Draw(const Canvas& other, double x, double y, double alpha) {
    // Save and restore keep the caller's source pattern. The context's current transform and clip
    // still apply to x, y and the painted area.
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.CairoSurface(), x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

// [SECTION] Fonts

namespace {

struct FontFile {
    FontId id;
    const char* path;
};

constexpr FontFile kFontFiles[] = {
    {FontId::ComfortaaBold, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    {FontId::ComfortaaRegular, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"},
    {FontId::DejaVuSansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {FontId::DejaVuSans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {FontId::DejaVuSansCondensedBold, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"},
};

}  // namespace

// Both handles of a face are kept because cairo does not take ownership of the FreeType face; each
// has to be released separately.
struct Fonts::State {
    FT_Library library = nullptr;
    std::vector<std::pair<FT_Face, cairo_font_face_t*>> faces;  // in kFontFiles order
};

Fonts::Fonts() : state_(std::make_unique<State>()) {
    if (FT_Init_FreeType(&state_->library) != 0) {
        fizzant::DiagnosticFrom("art", "cannot start FreeType");
        std::exit(1);
    }
    for (const FontFile& f : kFontFiles) {
        FT_Face face = nullptr;
        // A missing font ends the generator instead of falling back to another, since a substitute
        // would change the pictures.
        if (FT_New_Face(state_->library, f.path, 0, &face) != 0) {
            fizzant::DiagnosticFromf(
                "art", "missing font %s (install fonts-comfortaa, fonts-dejavu-core and fonts-dejavu-extra)", f.path);
            std::exit(1);
        }
        state_->faces.emplace_back(face, cairo_ft_font_face_create_for_ft_face(face, 0));
    }
}

Fonts::~Fonts() {
    // Teardown runs from user to used: the cairo face refers to the FreeType face, and the faces
    // belong to the library, which therefore goes last.
    for (auto& [face, cairoFace] : state_->faces) {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(state_->library);
}

// The position in kFontFiles is also the position in faces, because the constructor appends one
// face for each file in that order. An id without an entry in the table aborts.
cairo_font_face_t* Fonts::Face(FontId id) const {
    for (size_t i = 0; i < std::size(kFontFiles); ++i) {
        if (kFontFiles[i].id == id) return state_->faces[i].second;
    }
    fizzant::DiagnosticFrom("art", "unknown font");
    std::abort();
}

void Fonts::Use(cairo_t* cr, FontId id, double size) const {
    cairo_set_font_face(cr, Face(id));
    cairo_set_font_size(cr, size);
    // Outlines only: no hinting, so that the pictures do not depend on hinting settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// The result depends on the font now set on the context, so Use() has to come first. The copy into
// a string supplies the terminating zero that cairo needs.
TextBox MeasureText(cairo_t* cr, std::string_view text) {
    const std::string s(text);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return {e.width, e.height, e.x_bearing, e.y_bearing, e.x_advance};
}

void CentredTextPath(cairo_t* cr, std::string_view text, double cx, double cy) {
    const TextBox box = MeasureText(cr, text);
    // The bearing is subtracted because the ink rarely starts at the origin. With width 40,
    // bearing 2 and cx = 100 the origin is 78, so the ink runs from 80 to 120.
    TextPath(cr, text, cx - box.width / 2 - box.bearingX, cy - box.height / 2 - box.bearingY);
}

void TextPath(cairo_t* cr, std::string_view text, double x, double y) {
    const std::string s(text);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
}

// [SECTION] Drawing helpers

void SetColour(cairo_t* cr, Rgba c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha * (c.a / 255.0));
}

// Alpha is mixed like the colours. The clamp matters when t lies outside 0 to 1, where the result
// would leave the byte's range.
Rgba Mix(Rgba a, Rgba b, double t) {
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

Rgba Shade(Rgba c, double f) {
    if (f <= 1.0) {
        auto ch = [f](uint8_t x) { return static_cast<uint8_t>(std::lround(x * f)); };
        return {ch(c.r), ch(c.g), ch(c.b), c.a};
    }
    return Mix(c, Rgba{255, 255, 255, c.a}, std::min(1.0, f - 1.0));
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is limited to half the shorter side so that corners cannot overlap: a 100 by 20
    // box with radius 15 gets 10 and has round ends.
    const double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides need no calls, as each arc is joined to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// [SECTION] Per-pixel rendering

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The edges must differ. They may be given in descending order for a falling ramp: with edges 4
// and 2, x = 4 gives 0, 3 gives 0.5 and 2 gives 1.
double SmoothStep(double edge0, double edge1, double x) {
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Rgbaf ToRgbaf(Rgba c, double alpha) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha * c.a / 255.0}; }

Image Supersample(int width, int height, int n, const PixelFn& fn) {
    Image img(width, height);
    const double step = 1.0 / n;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    // Samples sit at the centres of an n by n grid: for n = 2, at offsets 0.25 and
                    // 0.75 in each direction.
                    const Rgbaf c = fn(x + (i + 0.5) * step, y + (j + 0.5) * step);
                    const double ca = Clamp01(c.a);
                    r += Clamp01(c.r) * ca;
                    g += Clamp01(c.g) * ca;
                    b += Clamp01(c.b) * ca;
                    a += ca;
                }
            }
            Rgba out{0, 0, 0, static_cast<uint8_t>(std::lround(a / (n * n) * 255))};
            // Colour is divided by the summed alpha, not the sample count, so transparent samples
            // do not darken edges. One opaque red sample among four gives full red with alpha 64.
            if (a > 0) {
                out.r = static_cast<uint8_t>(std::lround(r / a * 255));
                out.g = static_cast<uint8_t>(std::lround(g / a * 255));
                out.b = static_cast<uint8_t>(std::lround(b / a * 255));
            }
            img.At(x, y) = out;
        }
    }
    return img;
}

Canvas SupersampleCanvas(int width, int height, int n, const PixelFn& fn) {
    return Canvas::FromImage(Supersample(width, height, n, fn));
}

// [SECTION] Noise

namespace {

// Scrambles the bits with shifts and multiplications modulo 2^32; unsigned arithmetic makes the
// overflow well defined, so the results are the same on each run.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The remainder in C++ takes the sign of v, so -1 with period 8 gives -1 and is moved up to 7. The
// period must be positive.
int Wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// A quintic fade whose slope and curvature are zero at 0 and 1, so neighbouring noise cells meet
// without visible creases.
double Smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

// state_ starts at the scrambled seed but moves on alone: calls to Next() do not alter what
// Value() or Fractal() return.
Noise::Noise(uint32_t seed) : seed_(Hash(seed ^ 0x9e3779b9U)), state_(seed_) {}

uint32_t Noise::Next() {
    state_ += 0x6d2b79f5U;
    return Hash(state_);
}

double Noise::Lattice(int x, int y) const {
    const uint32_t h = Hash(seed_ ^ Hash(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U));
    // The top 24 bits are divided by 2^24 - 1, so both 0 and 1 can occur.
    return (h >> 8) * (1.0 / 16777215.0);
}

double Noise::Value(double x, double y, int periodX, int periodY) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    // Both corners are wrapped, not only the first: in the last cell of period 8, corner 7 blends
    // towards corner 0, which makes the texture tile.
    const int xa = Wrap(x0, periodX), xb = Wrap(x0 + 1, periodX);
    const int ya = Wrap(y0, periodY), yb = Wrap(y0 + 1, periodY);
    const double top = Lattice(xa, ya) + (Lattice(xb, ya) - Lattice(xa, ya)) * tx;
    const double bottom = Lattice(xa, yb) + (Lattice(xb, yb) - Lattice(xa, yb)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::Fractal(double x, double y, int periodX, int periodY, int octaves) const {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        const int scale = 1 << o;
        // The periods grow with the coordinates, so each octave still repeats over the base tile.
        // Dividing by the weights, 1.75 for three octaves, keeps the result within 0 to 1; octaves
        // must be at least 1.
        sum += weight * Value(x * scale, y * scale, periodX * scale, periodY * scale);
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

// [SECTION] Registry

std::string ResourceKey::FileName() const {
    // Zero counts as a number; the name is used just when the number is negative.
    return number >= 0 ? "bmp" + std::to_string(number) + ".bmp" : name + ".bmp";
}

std::string ResourceKey::Label() const { return number >= 0 ? std::to_string(number) : name; }

void Registry::Add(ResourceKey key, Depth depth, int width, int height, DrawFn draw) {
    entries_.push_back({std::move(key), depth, width, height, std::move(draw)});
}

void Registry::AddSprite(ResourceKey colour, ResourceKey mask, int width, int height, SpriteFn draw) {
    // The drawing is shared: the first of the two to be written draws it.
    auto shared = std::make_shared<SpriteFn>(std::move(draw));
    // What is shared is the function, not its picture: each entry calls it anew when drawn. It
    // must therefore draw the same thing both times, or colours and mask will not match.
    Add(std::move(colour), Depth::Paletted8, width, height,
        [shared](const Fonts& fonts) { return (*shared)(fonts).SpriteColour(); });
    Add(std::move(mask), Depth::Paletted8, width, height,
        [shared](const Fonts& fonts) { return (*shared)(fonts).Mask(); });
}

// Just the coverage of the drawing counts, so anything painted fully opaque comes out white,
// whatever its colour.
void Registry::AddMask(ResourceKey key, int width, int height, SpriteFn draw) {
    Add(std::move(key), Depth::Paletted8, width, height,
        [draw = std::move(draw)](const Fonts& fonts) { return draw(fonts).Mask(); });
}

}  // namespace fizzant::art
