// The standard MIDI file encoding: chunk headers, variable-length delta times.
#include "assets/songs/MidiFile.h"

#include <algorithm>
#include <cassert>

namespace fizzant::songs {
namespace {

// Builds the bytes of a MIDI file in two stages. The MidiTrack calls encode each event at once and
// store it under an absolute tick, in whatever order they are made; Chunk later sorts the events,
// turns ticks into gaps between neighbours and adds the end mark. WriteMidiFile first finds the
// latest end among the tracks, then asks each for its chunk up to that tick, so all tracks finish
// together.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Seven bits a byte, most significant first, the high bit set on all but the last.
void PutVariable(std::vector<uint8_t>& out, uint32_t value) {
    // Five groups of seven bits cover all 32 bits. The low group is found first and written last:
    // 480 gives 0x60 and 3, written as 0x83 0x60. Zero still yields one byte.
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(static_cast<uint8_t>(groups[--n] | 0x80));
    out.push_back(groups[0]);
}

uint8_t Data(int value) {
    assert(value >= 0 && value <= 127 && "MIDI data bytes hold 0..127");
    return static_cast<uint8_t>(value);
}

}  // namespace

void MidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
    events_.push_back({tick, order, static_cast<uint32_t>(events_.size()), std::move(bytes)});
    end_ = std::max(end_, tick);
}

void MidiTrack::Name(const std::string& name) {
    std::vector<uint8_t> meta{0xFF, 0x03};
    PutVariable(meta, static_cast<uint32_t>(name.size()));
    meta.insert(meta.end(), name.begin(), name.end());
    Add(0, 1, std::move(meta));
}

// The event holds microseconds per quarter note: 120 beats give 500000, written 07 A1 20. The
// quotient fits in three bytes only from 4 beats a minute up.
void MidiTrack::Tempo(uint32_t tick, int beatsPerMinute) {
    std::vector<uint8_t> meta{0xFF, 0x51, 0x03};
    PutBigEndian(meta, static_cast<uint32_t>(60000000 / beatsPerMinute), 3);
    Add(tick, 1, std::move(meta));
}

void MidiTrack::TimeSignature(uint32_t tick, int numerator, int denominatorPower) {
    Add(tick, 1, {0xFF, 0x58, 0x04, Data(numerator), Data(denominatorPower), 24, 8});
}

void MidiTrack::Program(uint32_t tick, int channel, int program) {
    Add(tick, 1, {static_cast<uint8_t>(0xC0 | channel), Data(program)});
}

void MidiTrack::Controller(uint32_t tick, int channel, int controller, int value) {
    Add(tick, 1, {static_cast<uint8_t>(0xB0 | channel), Data(controller), Data(value)});
}

// MIDI reads a note-on with velocity 0 as a note-off, hence the lower clamp of 1. The length must
// be positive because the off, having order 0, would otherwise sort ahead of its own on.
void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int pitch, int velocity) {
    assert(length > 0 && channel >= 0 && channel < 16);
    Add(tick, 1, {static_cast<uint8_t>(0x90 | channel), Data(pitch), Data(std::clamp(velocity, 1, 127))});
    Add(tick + length, 0, {static_cast<uint8_t>(0x80 | channel), Data(pitch), 64});
}

std::vector<uint8_t> MidiTrack::Chunk(uint32_t endTick) const {
    std::vector<const Event*> order;
    order.reserve(events_.size());
    for (const Event& e : events_) order.push_back(&e);
    // The sequence number settles the last ties, so std::sort, which is not stable, still gives
    // one fixed order.
    std::sort(order.begin(), order.end(), [](const Event* a, const Event* b) {
        if (a->tick != b->tick) return a->tick < b->tick;
        if (a->order != b->order) return a->order < b->order;
        return a->sequence < b->sequence;
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event* e : order) {
        PutVariable(body, e->tick - now);
        now = e->tick;
        body.insert(body.end(), e->bytes.begin(), e->bytes.end());
    }
    // Taking the larger tick keeps the unsigned gap from wrapping when endTick lies before the
    // last event.
    PutVariable(body, std::max(endTick, now) - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
    PutBigEndian(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<uint8_t> WriteMidiFile(const std::vector<MidiTrack>& tracks) {
    uint32_t end = 0;
    for (const MidiTrack& t : tracks) end = std::max(end, t.EndTick());
    std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    PutBigEndian(out, static_cast<uint32_t>(tracks.size()), 2);
    PutBigEndian(out, kTicksPerQuarter, 2);
    for (const MidiTrack& t : tracks) {
        const std::vector<uint8_t> chunk = t.Chunk(end);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

}  // namespace fizzant::songs
