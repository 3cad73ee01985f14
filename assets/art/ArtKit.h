#pragma once
// The art generator's drawing kit. Every bitmap of the game is drawn here with
// cairo at build time and written as a BMP file (8-bit paletted or 24-bit,
// bottom row first). The generator is deterministic: the same sources give the
// same bytes (no clock, no unseeded randomness; use Noise below).
//
// A picture is registered with its resource key, its depth, its size and a
// draw function:
//   reg.Add(263, Depth::Paletted8, 600, 400, [](const Fonts& f) {
//       Canvas c(600, 400);
//       ... cairo calls on c.Context() ...
//       return c.Opaque();            // composited over black
//   });
//   reg.Add("BUT130_NEWGAMEU", Depth::Paletted8, 130, 24, ...);
//   reg.AddSprite(134, 135, 128, 192, ...);   // colour + mask from one drawing
// Game art registers itself in RegisterGameArt (game_*.cpp), the dialog and
// UI pictures in RegisterUiArt (ui_*.cpp).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fizzant::art {

// [SECTION] Images: plain un-premultiplied RGBA, rows top to bottom.

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width * height, top row first

    Image() = default;
    Image(int w, int h, Rgba fill = {});
    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Copies src with its top-left corner at (x, y), alpha ignored.
    void Paste(const Image& src, int x, int y);
};

// [SECTION] Canvas: a cairo ARGB32 surface that starts fully transparent.

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() const { return cr_; }
    cairo_surface_t* CairoSurface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Un-premultiplied pixels (alpha kept).
    Image Pixels() const;
    // Composited over a solid background: what an opaque bitmap shows.
    Image Opaque(Rgba background = {0, 0, 0, 255}) const;
    // The colour half of a sprite: un-premultiplied colours, black where fully transparent.
    Image SpriteColour() const;
    // The mask half of a sprite: grey, white opaque, black transparent.
    Image Mask() const;
    // A canvas holding an image's pixels.
    static Canvas FromImage(const Image& image);
    // Draws another canvas with its top-left corner at (x, y).
    void Draw(const Canvas& other, double x, double y, double alpha = 1.0);

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// [SECTION] Fonts: free fonts from the Debian font packages, loaded once.

enum class FontId {
    ComfortaaBold,  // rounded display face (titles, the game font)
    ComfortaaRegular,
    DejaVuSansBold,  // plain, readable text
    DejaVuSans,
    DejaVuSansCondensedBold,
};

class Fonts {
public:
    Fonts();  // aborts with a message when a font file is missing
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    cairo_font_face_t* Face(FontId id) const;
    // Selects the face and its size (in pixels) on a context.
    void Use(cairo_t* cr, FontId id, double size) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Text helpers on the current font of the context.
struct TextBox {
    double width, height;       // ink extents
    double bearingX, bearingY;  // offset of the ink from the origin
    double advance;
};
TextBox MeasureText(cairo_t* cr, std::string_view text);
// Adds the text's outline to the path so that its ink is centred on (cx, cy).
void CentredTextPath(cairo_t* cr, std::string_view text, double cx, double cy);
// Adds the text's outline with the baseline starting at (x, y).
void TextPath(cairo_t* cr, std::string_view text, double x, double y);

// [SECTION] Drawing helpers used by many pictures.

void SetColour(cairo_t* cr, Rgba c, double alpha = 1.0);
Rgba Mix(Rgba a, Rgba b, double t);  // t = 0 gives a, 1 gives b
Rgba Shade(Rgba c, double f);        // f < 1 darker, > 1 lighter (towards white)
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Small seeded value noise for textures; tiles with the given period.
class Noise {
public:
    explicit Noise(uint32_t seed);
    uint32_t Next();                                                  // the next of a seeded sequence
    double NextUnit() { return (Next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
    // Smooth periodic value noise in [0, 1]; x and y in cells, period in cells.
    double Value(double x, double y, int periodX, int periodY) const;
    // Octaves of Value; tiles when the base periods do.
    double Fractal(double x, double y, int periodX, int periodY, int octaves) const;

private:
    double Lattice(int x, int y) const;
    uint32_t seed_;
    uint32_t state_;
};

// [SECTION] Per-pixel rendering with supersampling, for shaded pictures.

struct Rgbaf {
    double r = 0, g = 0, b = 0, a = 0;  // 0 to 1, not premultiplied
};
// fn(x, y) gives the colour at a point in pixel units (pixel (i, j) spans
// i..i+1, j..j+1); each pixel averages n by n samples (premultiplied).
using PixelFn = std::function<Rgbaf(double x, double y)>;
Image Supersample(int width, int height, int n, const PixelFn& fn);
// The same, into a canvas (for compositing with cairo drawings).
Canvas SupersampleCanvas(int width, int height, int n, const PixelFn& fn);
Rgbaf ToRgbaf(Rgba c, double alpha = 1.0);
double Clamp01(double v);
double SmoothStep(double edge0, double edge1, double x);

// [SECTION] Registry of pictures and the BMP writer.

enum class Depth { Paletted8, Rgb24 };

struct ResourceKey {
    int number = -1;                                    // the resource number, or -1 for a named picture
    std::string name;                                   // the name of a named picture
    ResourceKey(int n) : number(n) {}                   // NOLINT: numbers and names read alike in tables
    ResourceKey(const char* n) : name(n) {}             // NOLINT
    ResourceKey(std::string n) : name(std::move(n)) {}  // NOLINT
    std::string FileName() const;                       // "bmp123.bmp" or "BUT130_NEWGAMEU.bmp"
    std::string Label() const;                          // "123" or the name
};

using DrawFn = std::function<Image(const Fonts&)>;
using SpriteFn = std::function<Canvas(const Fonts&)>;

struct PictureEntry {
    ResourceKey key;
    Depth depth;
    int width, height;  // the size the picture must have
    DrawFn draw;
};

class Registry {
public:
    void Add(ResourceKey key, Depth depth, int width, int height, DrawFn draw);
    // One drawing becomes two bitmaps: its colours (8-bit) and its alpha as a grey mask.
    void AddSprite(ResourceKey colour, ResourceKey mask, int width, int height, SpriteFn draw);
    // A mask drawn directly: the alpha of the returned canvas becomes grey.
    void AddMask(ResourceKey key, int width, int height, SpriteFn draw);

    const std::vector<PictureEntry>& Entries() const { return entries_; }

private:
    std::vector<PictureEntry> entries_;
};

void RegisterGameArt(Registry& reg);  // game_*.cpp
void RegisterUiArt(Registry& reg);    // ui_*.cpp

// Encodes an image as a BMP file; 8-bit pictures get a palette of at most 256
// colours (exact when the picture has no more, else a deterministic median cut).
std::vector<uint8_t> EncodeBmp(const Image& image, Depth depth);

}  // namespace fizzant::art
