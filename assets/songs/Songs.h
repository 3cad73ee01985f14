#pragma once
// The game's background songs, composed by this program's own rules: bright
// major-key tunes in 4/4 for melody, chords, bass and drums (General MIDI
// instruments, drums on channel 10), about 1.5 to 2.5 minutes each, ending on
// the tonic so that one song runs into the next. The same build gives the
// same bytes every time.
//
// ComposeSongs() writes each as a standard MIDI file (format 1, one track for
// the tempo and one per part); fizzant-songgen writes them into a folder, from
// which tools/play.sh copies them to the game's "songs" folder.
#include <cstdint>
#include <string>
#include <vector>

namespace fizzant::songs {

struct SongFile {
    std::string fileName;        // "bubble_parade.mid"
    std::string title;           // the track name inside the file
    std::vector<uint8_t> bytes;  // the whole MIDI file
    double seconds;              // its playing time
};

std::vector<SongFile> ComposeSongs();

}  // namespace fizzant::songs
