#pragma once
// A small standard MIDI file writer: tracks of timed events, written as
// format 1 with a fixed number of ticks per quarter note.
#include <cstdint>
#include <string>
#include <vector>

namespace fizzant::songs {

inline constexpr int kTicksPerQuarter = 480;

class MidiTrack {
public:
    void Name(const std::string& name);  // track name at tick 0
    void Tempo(uint32_t tick, int beatsPerMinute);
    void TimeSignature(uint32_t tick, int numerator, int denominatorPower);
    void Program(uint32_t tick, int channel, int program);
    void Controller(uint32_t tick, int channel, int controller, int value);
    void Note(uint32_t tick, uint32_t length, int channel, int pitch, int velocity);
    uint32_t EndTick() const { return end_; }

    // The track chunk: events in time order, note-offs before other events of
    // the same tick, ending with the end-of-track mark at `endTick`.
    std::vector<uint8_t> Chunk(uint32_t endTick) const;

private:
    struct Event {
        uint32_t tick;
        int order;                   // 0: note-off, 1: anything else
        uint32_t sequence;           // insertion order, for a stable sort
        std::vector<uint8_t> bytes;  // status and data, or a meta event
    };
    void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);
    std::vector<Event> events_;
    uint32_t end_ = 0;
};

std::vector<uint8_t> WriteMidiFile(const std::vector<MidiTrack>& tracks);

}  // namespace fizzant::songs
