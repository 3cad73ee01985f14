// fizzant-soundgen OUTDIR: synthesises every sound effect of the game and
// writes each as OUTDIR/<id>.wav (8-bit mono PCM) and all of them, as byte
// arrays, into OUTDIR/WaveData.cpp, which the build compiles into the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "assets/sounds/Sounds.h"
#include "base/Diagnostics.h"
#include "base/Files.h"
#include "base/Sounds.h"

namespace fizzant::soundgen {

// Renders a table of sound recipes to WAVE files and to one C++ source that embeds the same bytes.
// For each table row, main makes a track of the row's rate and length, lets the recipe fill it,
// finishes it and turns it into 8-bit samples, which WaveFile wraps in a header. Each result is
// written to disk at once and also kept with its id, so that SourceOf can turn the whole
// collection into source text after the loop. Tone is the recipes' shorthand for a note; the
// fields it does not set keep the defaults of Note.
Note Tone(double start, double length, double hz, std::vector<Partial> partials, Envelope env, double amp) {
    Note n;
    n.start = start;
    n.length = length;
    n.hz = hz;
    n.partials = std::move(partials);
    n.env = env;
    n.amp = amp;
    return n;
}

// The table is static because the returned span only points at it. Row order is the order in which
// sounds are rendered and in which they appear in WaveData.cpp.
std::span<const SoundSpec> SoundTable() {
    static const SoundSpec table[] = {
        {Sound::RoundWon, 22050, 27878, MakeRoundWon, "round won: plucked run into a brass chord"},
        {Sound::Letter, 11025, 11248, MakeLetter, "letter collected: glockenspiel sparkle"},
        {Sound::LifeLost, 11025, 27622, MakeLifeLost, "life lost: sad muted trombone phrase"},
        {Sound::WordComplete, 22050, 19666, MakeWordComplete, "word complete: trumpet fanfare"},
        {Sound::Pop, 22050, 4900, MakePop, "pop: bubbly plop"},
        {Sound::Drainer, 11025, 24122, MakeDrainer, "energy drainer: wobbling power-down"},
        {Sound::BigSpawner, 11025, 23742, MakeBigSpawner, "big spawner: villain's ho-ho-ho and rumble"},
        {Sound::Spawner, 8000, 14720, MakeSpawner, "spawner: grumble and seven gurgles"},
        {Sound::WildShower, 22050, 19436, MakeWildShower, "wild shower: harp glissando"},
        {Sound::DoomBringer, 8000, 7636, MakeDoomBringer, "doom bringer: dark bell toll"},
        {Sound::Reverser, 8000, 12138, MakeReverser, "reverser: backwards swell and bwoing"},
        {Sound::Culler, 8000, 12388, MakeCuller, "culler: two chomps and a falling tritone"},
        {Sound::Crown, 11025, 15390, MakeCrown, "crown: regal tubular bells"},
        {Sound::PushFriend, 16000, 4942, MakePushFriend, "push friend: perky bip-bip"},
        {Sound::SlowFriend, 16000, 4592, MakeSlowFriend, "slow friend: lazy whooo"},
        {Sound::SmallSpawner, 8000, 4062, MakeSmallSpawner, "small spawner: nasal nyeh-nyeh"},
        {Sound::WildFriend, 22050, 14642, MakeWildFriend, "wild friend: three shimmering bubbles"},
        {Sound::Flyer, 22050, 83066, MakeRiser, "riser: long rising rush ending in bells"},
    };
    return table;
}

namespace {

constexpr int kHeaderBytes = 44;

// Lowest byte first, as WAVE files need, whatever the byte order of the machine: 0x01020304 goes
// out as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminating zero, so a shorter tag must be padded, as "fmt
// " is with its space.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<uint8_t> WaveFile(int rate, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> out;
    const auto dataBytes = static_cast<uint32_t>(pcm.size());
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes. The 36 is 4 for "WAVE", 24 for
    // the format chunk and 8 for the data chunk's head; 4856 samples give 4892, in a file of 4900
    // bytes.
    PutU32(out, 36 + dataBytes + (dataBytes & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<uint32_t>(rate));
    // Equal to the sample rate because a mono 8-bit sample is one byte.
    PutU32(out, static_cast<uint32_t>(rate));  // bytes per second
    PutU16(out, 1);                            // block align
    PutU16(out, 8);                            // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    out.insert(out.end(), pcm.begin(), pcm.end());
    // RIFF chunks are padded to an even length. The pad byte counts in the RIFF size but not in
    // the data size; 128 is the silent level of unsigned 8-bit samples.
    if (dataBytes & 1) out.push_back(128);
    return out;
}

// Through the atomic writer, so a stopped build leaves no half file.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Works in two passes, since the table at the end refers to the arrays by name. The names are
// built from the ids, so two entries with one id would define the same array twice.
std::string SourceOf(const std::vector<std::pair<int, std::vector<uint8_t>>>& waves) {
    std::string src =
        "// Written by fizzant-soundgen: the game's sound effects as WAVE files.\n"
        "#include \"assets/Resources.h\"\n\nnamespace fizzant {\nnamespace {\n\n";
    // Holds one decimal number at a time; the longest text, a line break, "255" and a comma, takes
    // six bytes with its terminator.
    char hex[8];
    for (const auto& [id, bytes] : waves) {
        src += "const uint8_t kWave" + std::to_string(id) + "[] = {";
        for (size_t i = 0; i < bytes.size(); ++i) {
            std::snprintf(hex, sizeof hex, "%s%u,", i % 24 == 0 ? "\n" : "", bytes[i]);
            src += hex;
        }
        src += "\n};\n\n";
    }
    src += "const EmbeddedResource kWaves[] = {\n";
    for (const auto& [id, bytes] : waves) {
        const std::string name = "kWave" + std::to_string(id);
        // The length is left to sizeof in the generated source, so it follows from the array
        // itself.
        src += "    {" + std::to_string(id) + ", {}, " + name + ", sizeof " + name + "},\n";
    }
    src +=
        "};\n\n}  // namespace\n\n"
        "std::span<const EmbeddedResource> WaveResources() { return kWaves; }\n\n"
        "}  // namespace fizzant\n";
    return src;
}

}  // namespace
}  // namespace fizzant::soundgen

int main(int argc, char** argv) {
    using namespace fizzant::soundgen;
    if (argc != 2) {
        fizzant::DiagnosticFrom("usage", "fizzant-soundgen OUTDIR");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::vector<std::pair<int, std::vector<uint8_t>>> waves;
    for (const SoundSpec& spec : SoundTable()) {
        // The table gives file sizes, so the header comes off to get the sample count: 4900 - 44 =
        // 4856 samples, about 0.22 s at 22050 per second.
        Track track(spec.rate, spec.fileBytes - kHeaderBytes);
        spec.make(track);
        track.Finish();
        const std::vector<uint8_t> file = WaveFile(spec.rate, track.ToPcm8());
        const std::string bytes(file.begin(), file.end());
        if (!WriteFile(dir / (std::to_string(spec.id) + ".wav"), bytes)) {
            fizzant::DiagnosticFromf("fizzant-soundgen", "cannot write %d.wav in %s", spec.id, dir.c_str());
            return 1;
        }
        waves.emplace_back(spec.id, file);
    }
    // Reached only when every WAVE file has been written, so a run that fails earlier leaves an
    // existing WaveData.cpp as it was.
    if (!WriteFile(dir / "WaveData.cpp", SourceOf(waves))) {
        fizzant::DiagnosticFromf("fizzant-soundgen", "cannot write WaveData.cpp in %s", dir.c_str());
        return 1;
    }
    return 0;
}
