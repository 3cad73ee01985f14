#pragma once
// The resources built into the program: bitmaps (addressed by number, and the
// button faces by name such as "BUT130_NEWGAMEU") and WAVE sounds (by number).
// The bytes are those of a BMP or WAVE file, made at build time by our own
// generators in assets/art and assets/sounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fizzant {

struct EmbeddedResource {
    int number;             // the resource number, or -1 for a named resource
    std::string_view name;  // the name of a named resource, empty for a numbered one
    const uint8_t* data;    // the file's bytes
    size_t size;
    std::span<const uint8_t> Bytes() const { return {data, size}; }
};

// Defined by assets/art.
std::span<const EmbeddedResource> BitmapResources();
const EmbeddedResource* FindBitmap(int number);
const EmbeddedResource* FindBitmap(std::string_view name);

// Defined by assets/sounds.
std::span<const EmbeddedResource> WaveResources();
const EmbeddedResource* FindWave(int number);

// Lets the system take back the memory the resources' bytes take up once
// they have been read (they come from the program file, read-only, and are
// read from it again should a resource be wanted later): for after the art
// and the sounds are decoded. Nothing any resource holds changes.
void ReleaseResourceMemory();

}  // namespace fizzant
