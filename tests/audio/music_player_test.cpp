// The music player's tick, song order and folder handling against a fake
// device and a temporary folder of song files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/MusicPlayer.h"
#include "base/Random.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

// Remembers what it is asked; a song "plays" until the test ends it.
class FakeMusicDevice final : public MusicDevice {
public:
    bool IsPlaying() const override { return playing; }
    // Forgets the opened path as well, so a later Play is refused until an Open succeeds. The
    // counter lets a test check how often the player stopped the device.
    void Close() override {
        ++closes;
        opened.reset();
        playing = false;
    }
    // The path is logged before the failure check, so `opens` counts refused attempts as well. A
    // refused Open leaves `opened` and `playing` as they were.
    bool Open(const std::string& path) override {
        opens.push_back(path);
        if (broken) return false;
        opened = path;
        return true;
    }
    // Adds to `started` only when a path is open; TicksToStart watches that list, so a refused
    // Open or Play does not count as a start.
    bool Play() override {
        if (!opened) return false;
        started.push_back(*opened);
        playing = true;
        return true;
    }
    // Unlike Close, this keeps `opened` and adds nothing to `closes`: the player can notice the
    // end only through IsPlaying.
    void EndSong() { playing = false; }

    bool playing = false;
    bool broken = false;  // no file opens
    int closes = 0;
    std::optional<std::string> opened;
    std::vector<std::string> opens;    // every path asked for
    std::vector<std::string> started;  // every song that began to play
};

// Stands in for the file dialog: it gives the same prepared answer each time, with nullopt for a
// cancelled dialog, and keeps the folder it was told to open in.
class FakePicker final : public MidiFilePicker {
public:
    explicit FakePicker(std::optional<std::string> answer) : answer_(std::move(answer)) {}
    std::optional<std::string> PickMidiFile(const std::string& startFolder) override {
        askedIn = startFolder;
        return answer_;
    }
    std::string askedIn;

private:
    std::optional<std::string> answer_;
};

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run at the same time in separate
        // processes out of each other's folders.
        root = fs::path(::testing::TempDir()) /
               ("fizzant-music-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // Puts the shared generator in a known state before each test, so draws taken from it
        // repeat from run to run.
        SharedRandom().Seed(12345);
    }
    void TearDown() override { fs::remove_all(root); }

    // A folder under the temporary root holding song files "songNN.mid".
    std::string MakeFolder(const std::string& name, int count) const {
        const fs::path dir = root / name;
        fs::create_directories(dir);
        for (int i = 0; i < count; ++i) {
            // The leading zero makes name order agree with number order up to 99, so that entry 7
            // of a scanned folder of twenty is song07.mid. The few bytes written are enough
            // because the fake device never reads them.
            const std::string file = "song" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".mid";
            std::ofstream(dir / file) << "MThd";
        }
        return dir.string();
    }

    // Ticks until a song starts (at most `limit` ticks); the ticks taken, or -1.
    static int TicksToStart(MusicPlayer& player, FakeMusicDevice& device, int limit = 10) {
        // Compares against the number of songs already started, so the helper can be called again
        // and again on the same device.
        const size_t before = device.started.size();
        for (int t = 1; t <= limit; ++t) {
            player.Tick();
            if (device.started.size() > before) return t;
        }
        return -1;
    }

    fs::path root;
    FakeMusicDevice device;
    MusicPlayer player;
};

TEST_F(MusicPlayerTest, ScanFindsOnlySongsInNameOrder) {
    const std::string dir = MakeFolder("mixed", 2);
    // The near misses are deliberate: "mid" and "ogg" have no dot, "take.wave" only begins like
    // .wav, and the two folders made below carry song endings. "loud.MID" and "Drums.FLAC" show
    // that the case of the ending does not matter.
    for (const char* name : {"loud.MID", "notes.txt", "mid", "rain.ogg", "Drums.FLAC", "voice.mp3", "bell.wav",
                             "cover.jpg", "ogg", "list.m3u", "take.wave"}) {
        std::ofstream(fs::path(dir) / name) << "x";
    }
    fs::create_directories(fs::path(dir) / "folder.mid");
    fs::create_directories(fs::path(dir) / "album.ogg");
    player.Create(device, dir);
    // The order is by byte value, not by alphabet: capital D sorts before small b, so Drums.FLAC
    // comes ahead of bell.wav.
    EXPECT_EQ(player.Songs(),
              (std::vector<std::string>{dir + "/Drums.FLAC", dir + "/bell.wav", dir + "/loud.MID", dir + "/rain.ogg",
                                        dir + "/song00.mid", dir + "/song01.mid", dir + "/voice.mp3"}));
}

// The picker opens in the folder the player chose, else in the desktop's
// music folder, else where the songs that play are.
TEST_F(MusicPlayerTest, ThePickerStartsInTheMusicFolder) {
    const std::string chosen = MakeFolder("chosen", 1);
    // Left without songs on purpose: the desktop's folder has to exist to be chosen as the start,
    // but it need not hold a song.
    const std::string desktop = MakeFolder("Music", 0);
    const std::string shipped = MakeFolder("shipped", 1);
    const std::string gone = (root / "gone").string();
    struct Case {
        std::string folder;                  // the player's folder ("songs": none chosen)
        std::optional<std::string> desktop;  // the desktop's music folder
        std::string start;
    };
    const Case cases[] = {
        {chosen, desktop, chosen},
        {MusicPlayer::kDefaultFolder, desktop, desktop},
        {MusicPlayer::kDefaultFolder, gone, shipped},
        {MusicPlayer::kDefaultFolder, std::nullopt, shipped},
        {gone, std::nullopt, shipped},
    };
    for (const Case& c : cases) {
        MusicPlayer p([] { return 0; });
        p.LoadState(true, c.folder);
        // No Create and no device here: the start folder follows from the loaded folder, the
        // shipped folder and the argument alone.
        p.SetShippedSongs(shipped);
        EXPECT_EQ(p.PickerStart(c.desktop), c.start) << c.folder << " / " << c.desktop.value_or("none");
    }
}

TEST(DesktopMusicFolder, ReadsTheUserDirsFile) {
    struct Case {
        const char* text;
        const char* folder;  // nullptr: none
    };
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
         "/home/ann/Music"},
        {"XDG_MUSIC_DIR=\"/srv/music/\"", "/srv/music"},
        {"XDG_MUSIC_DIR=\"$HOME/\"\n", nullptr},   // the home folder means none
        {"XDG_MUSIC_DIR=\"Music\"\n", nullptr},    // neither $HOME nor absolute
        {"XDG_MUSIC_DIR=\"$HOME/Musik", nullptr},  // no closing quote
        {"#XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // The second argument is what $HOME stands for, so "$HOME/Music" becomes /home/ann/Music.
        // A slash at the end is dropped, as "/srv/music/" shows.
        const std::optional<std::string> found = DesktopMusicFolder(c.text, "/home/ann");
        if (c.folder == nullptr) {
            EXPECT_FALSE(found) << c.text << " gave " << found.value_or("");
        } else {
            EXPECT_EQ(found.value_or("(none)"), c.folder) << c.text;
        }
    }
}

TEST_F(MusicPlayerTest, FirstSongStartsOnTheThirdTickAndNextTwoSecondsAfterAnEnd) {
    // LoadState comes before Create, which is given no folder here and scans the loaded one.
    player.LoadState(true, MakeFolder("songs", 4));
    player.Create(device);
    EXPECT_EQ(player.IdleSeconds(), -1);
    // The count goes from -1 to 0, 1 and 2 over three ticks, and a song starts when it reaches 2.
    // The -1 is what gives the first song one tick more than the later ones.
    EXPECT_EQ(TicksToStart(player, device), 3);
    // While the song plays the count stays at zero.
    for (int t = 0; t < 5; ++t) player.Tick();
    EXPECT_EQ(player.IdleSeconds(), 0);
    EXPECT_EQ(device.started.size(), 1u);
    device.EndSong();
    // The ticks during the song held the count at 0, so two silent ticks bring it to 2 again.
    EXPECT_EQ(TicksToStart(player, device), 2);
}

TEST_F(MusicPlayerTest, SongThatFailsIsRetriedOnTheThirdAndFourthTickOnly) {
    player.LoadState(true, MakeFolder("songs", 3));
    device.broken = true;
    player.Create(device);
    for (int t = 0; t < 12; ++t) player.Tick();
    // Ticks 3, 4 and 5 of the count from -1: silent seconds 2, 3 and 4.
    EXPECT_EQ(device.opens.size(), 3u);
    // Twelve ticks from -1 give 11: failed attempts do not reset the count, which is why the tries
    // stop once it has passed 4.
    EXPECT_EQ(player.IdleSeconds(), 11);
    // Failed songs stay in the list and count as started.
    EXPECT_EQ(player.Songs().size(), 3u);
    // Three attempts were recorded, but a list of three songs keeps only one in its history.
    EXPECT_EQ(player.Recent().size(), 1u);
}

TEST_F(MusicPlayerTest, MusicOffStopsAtOnceAndOnRestartsTwoSecondsLater) {
    player.LoadState(true, MakeFolder("songs", 5));
    player.Create(device);
    ASSERT_EQ(TicksToStart(player, device), 3);
    const int closesBefore = device.closes;
    player.SetMusicOn(false);
    EXPECT_FALSE(device.IsPlaying());
    // Switching off closes the device exactly once, within the call and without waiting for a
    // tick.
    EXPECT_EQ(device.closes, closesBefore + 1);
    EXPECT_FALSE(player.MusicOn());
    // Off: the tick only keeps the count at zero.
    for (int t = 0; t < 10; ++t) player.Tick();
    EXPECT_EQ(player.IdleSeconds(), 0);
    EXPECT_EQ(device.started.size(), 1u);
    player.SetMusicOn(true);
    EXPECT_EQ(TicksToStart(player, device), 2);
}

TEST_F(MusicPlayerTest, MusicSavedOffNeverStarts) {
    player.LoadState(false, MakeFolder("songs", 2));
    player.Create(device);
    // Ten ticks would carry a running count well past the point where a song is opened, so an
    // empty `opens` shows that the saved setting was obeyed.
    for (int t = 0; t < 10; ++t) player.Tick();
    EXPECT_TRUE(device.opens.empty());
}

TEST_F(MusicPlayerTest, EmptyOrMissingFolderPlaysNothingAndKeepsCounting) {
    for (const std::string& dir : {MakeFolder("empty", 0), (root / "missing").string()}) {
        MusicPlayer p;
        FakeMusicDevice d;
        p.Create(d, dir);
        for (int t = 0; t < 8; ++t) p.Tick();
        EXPECT_TRUE(p.Songs().empty()) << dir;
        EXPECT_TRUE(d.opens.empty()) << dir;
        // Eight ticks from -1 give 7; having no songs does not stop the count.
        EXPECT_EQ(p.IdleSeconds(), 7) << dir;
    }
}

TEST_F(MusicPlayerTest, OrderAvoidsRecentSongs) {
    struct Case {
        int songs;
        size_t kept;  // how many of the last started songs are never chosen again
    };
    // The expected history is half the number of songs, rounded down, and at most six: 5 songs
    // keep 2, 12 keep 6 and 20 still keep 6. A single song keeps none, so it can follow itself.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{5, 2}, Case{12, 6}, Case{20, 6}}) {
        MusicPlayer p;
        FakeMusicDevice d;
        p.Create(d, MakeFolder("order" + std::to_string(c.songs), c.songs));
        for (int song = 0; song < 150; ++song) {
            ASSERT_EQ(TicksToStart(p, d), song == 0 ? 3 : 2) << c.songs << " songs";
            // This tick sets the count back to 0. Without it the count would go on from 2, and the
            // next song would start after one tick instead of two.
            p.Tick();  // heard playing
            d.EndSong();
        }
        ASSERT_EQ(d.started.size(), 150u);
        EXPECT_EQ(p.Recent().size(), c.kept);
        std::set<std::string> heard;
        for (size_t n = 0; n < d.started.size(); ++n) {
            heard.insert(d.started[n]);
            // `back <= n` keeps the index from running below zero for the first songs, which have
            // fewer predecessors than the history can hold.
            for (size_t back = 1; back <= c.kept && back <= n; ++back) {
                EXPECT_NE(d.started[n], d.started[n - back]) << c.songs << " songs, song " << n;
            }
        }
        // Avoiding recent songs must not shut any song out for good: each one turns up within the
        // 150 starts.
        EXPECT_EQ(heard.size(), static_cast<size_t>(c.songs));
    }
}

TEST_F(MusicPlayerTest, FiftyMissesForgetTheHistoryAndPlayTheFirstSong) {
    // Twenty songs keep six in the history; draws that always give song 7
    // miss from the second song on.
    int draws = 0;
    // Replaces the random draw with a fixed song index and counts how often the player asks for
    // one.
    MusicPlayer p([&draws] {
        ++draws;
        return 7;
    });
    p.Create(device, MakeFolder("twenty", 20));
    ASSERT_EQ(TicksToStart(p, device), 3);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(p.Recent(), (std::vector<int32_t>{7}));
    p.Tick();
    device.EndSong();
    ASSERT_EQ(TicksToStart(p, device), 2);
    // The second song takes 51 draws, one first try and fifty more, all giving the recent song 7.
    // Then the history is emptied and song 0 is played without a further draw.
    EXPECT_EQ(draws, 1 + 51);
    EXPECT_EQ(device.started.back(), p.Songs()[0]);
    EXPECT_EQ(p.Recent(), (std::vector<int32_t>{0}));
    // Song 7 is no longer recent: the next draw takes it at once.
    p.Tick();
    device.EndSong();
    ASSERT_EQ(TicksToStart(p, device), 2);
    EXPECT_EQ(draws, 1 + 51 + 1);
    EXPECT_EQ(device.started.back(), p.Songs()[7]);
    // The newest song stands first in the history.
    EXPECT_EQ(p.Recent(), (std::vector<int32_t>{7, 0}));
}

TEST_F(MusicPlayerTest, ChoosingAnotherFolderStopsTheSongAndRescans) {
    const std::string first = MakeFolder("first", 3);
    const std::string second = MakeFolder("second", 2);
    player.Create(device, first);
    ASSERT_EQ(TicksToStart(player, device), 3);
    player.Tick();  // heard playing
    FakePicker picker(second + "/song01.mid");
    // The picker returns a file, but the player takes its folder, and the chosen file need not be
    // the first song played.
    EXPECT_EQ(player.ChooseFolder(picker), second);
    EXPECT_EQ(picker.askedIn, first);
    EXPECT_EQ(player.Folder(), second);
    EXPECT_FALSE(device.IsPlaying());
    EXPECT_TRUE(player.Recent().empty());
    EXPECT_EQ(player.Songs(), (std::vector<std::string>{second + "/song00.mid", second + "/song01.mid"}));
    // The old song was heard by a tick, so the count stands at 0 and the new folder's first song
    // needs two ticks, not three.
    EXPECT_EQ(TicksToStart(player, device), 2);
    // Finding `second` at position 0 means that the path begins with the new folder.
    EXPECT_EQ(device.started.back().rfind(second, 0), 0u);
}

TEST_F(MusicPlayerTest, ChoosingKeepsTheFolderWhenCancelledSameOrWithoutFolder) {
    const std::string dir = MakeFolder("same", 2);
    player.Create(device, dir);
    ASSERT_EQ(TicksToStart(player, device), 3);
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>{}, std::optional<std::string>{dir + "/song00.mid"},
          std::optional<std::string>{"song00.mid"}}) {
        FakePicker picker(answer);
        EXPECT_EQ(player.ChooseFolder(picker), dir);
        EXPECT_TRUE(device.IsPlaying()) << answer.value_or("(cancelled)");
        EXPECT_EQ(player.Recent().size(), 1u);
    }
}

TEST_F(MusicPlayerTest, RelativeAndFullPathOfOneFolderCountAsDifferent) {
    const fs::path previous = fs::current_path();
    // The default folder "songs" is relative, so it is looked up from the process's current
    // folder.
    fs::current_path(root);
    MakeFolder("songs", 2);
    player.Create(device);
    EXPECT_EQ(player.Songs().front(), "songs/song00.mid");
    ASSERT_EQ(TicksToStart(player, device), 3);
    const std::string full = (root / "songs").string();
    FakePicker picker(full + "/song00.mid");
    // Folders are compared as text: "songs" and its full path name the same place, yet the change
    // stops the song and rescans.
    EXPECT_EQ(player.ChooseFolder(picker), full);
    EXPECT_FALSE(device.IsPlaying());
    EXPECT_EQ(player.Songs().front(), full + "/song00.mid");
    // The current folder belongs to the whole process, and TearDown is about to delete the one in
    // use.
    fs::current_path(previous);
}

// The default "songs" of the data folder first, then the game's own songs;
// a folder the player chose is never replaced, and the saved folder stays.
TEST_F(MusicPlayerTest, ShippedSongsStandInOnlyForAnEmptyDefaultFolder) {
    const fs::path previous = fs::current_path();
    const std::string shipped = MakeFolder("shipped", 2);
    struct Case {
        const char* what;
        int dataSongs;          // songs in the data folder's "songs"; -1: no such folder
        bool chosenFolder;      // the player chose another (empty) folder
        const char* firstSong;  // relative to the root, or "" for none
    } const cases[] = {
        {"the data folder's own songs", 3, false, "songs/song00.mid"},
        {"no songs folder in the data folder", -1, false, "shipped/song00.mid"},
        {"an empty songs folder in the data folder", 0, false, "shipped/song00.mid"},
        {"an empty folder of the player's choice", -1, true, ""},
    };
    for (const Case& c : cases) {
        const fs::path data = root / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        // Entered anew for each case, because the folder of that name from the case before has
        // just been removed and made again.
        fs::current_path(data);
        // A count of 0 makes an existing but empty folder, while -1 makes none; both lead to the
        // shipped songs.
        if (c.dataSongs >= 0) MakeFolder("data/songs", c.dataSongs);
        MusicPlayer p([] { return 0; });
        const std::string chosen = MakeFolder("chosen", 0);
        p.LoadState(true, c.chosenFolder ? chosen : MusicPlayer::kDefaultFolder);
        p.SetShippedSongs(shipped);
        FakeMusicDevice d;
        p.Create(d);
        const std::string first = p.Songs().empty() ? "" : p.Songs().front();
        std::string expected = c.firstSong;
        // Shipped songs carry the full path they were set with, while songs of the default folder
        // stay relative, so only the former are extended here.
        if (expected.rfind("shipped/", 0) == 0) expected = (root / expected).string();
        EXPECT_EQ(first, expected) << c.what;
        // Even while shipped songs stand in, the folder reported is still "songs".
        EXPECT_EQ(p.Folder(), c.chosenFolder ? chosen : "songs") << c.what;
        p.Close();
    }
    fs::current_path(previous);
}

TEST_F(MusicPlayerTest, FolderWithSongsChosenAfterLongSilenceWaitsForMusicOn) {
    player.Create(device, MakeFolder("empty", 0));
    for (int t = 0; t < 8; ++t) player.Tick();
    FakePicker picker(MakeFolder("full", 3) + "/song00.mid");
    player.ChooseFolder(picker);
    // The count was at 7 when the folder changed, already past the values 2 to 4 at which songs
    // are tried, and choosing a folder in silence does not reset it.
    for (int t = 0; t < 8; ++t) player.Tick();
    EXPECT_TRUE(device.started.empty());
    player.SetMusicOn(false);
    // No tick runs between off and on, so the switching itself puts the count back to 0.
    player.SetMusicOn(true);
    EXPECT_EQ(TicksToStart(player, device), 2);
}

TEST_F(MusicPlayerTest, TickIfDueTicksOncePerSecondWithoutCatchingUp) {
    player.Create(device, MakeFolder("songs", 2));
    // Times near the wrap of the millisecond clock.
    const uint32_t start = 0xFFFFF000u;
    // Each call says how long until the next tick is due.
    EXPECT_EQ(player.TickIfDue(start), 1000u);
    EXPECT_EQ(player.IdleSeconds(), -1);
    EXPECT_EQ(player.TickIfDue(start + 999), 1u);
    EXPECT_EQ(player.IdleSeconds(), -1);
    // This tick comes 40 ms late, but the next stays due at +2000, which leaves 960 ms.
    EXPECT_EQ(player.TickIfDue(start + 1040), 960u);
    EXPECT_EQ(player.IdleSeconds(), 0);
    // The next is due at +2000, not 1000 ms after the late one.
    player.TickIfDue(start + 2000);
    EXPECT_EQ(player.IdleSeconds(), 1);
    // Held up for ten seconds: one tick, then a second from then.
    EXPECT_EQ(player.TickIfDue(start + 12500), 1000u);
    EXPECT_EQ(player.IdleSeconds(), 2);
    EXPECT_EQ(device.started.size(), 1u);
    // The song began at count 2 and no tick has seen it playing, so the count goes on to 3 below
    // instead of back to 0.
    device.EndSong();
    player.TickIfDue(start + 13000);
    EXPECT_EQ(player.IdleSeconds(), 2);
    player.TickIfDue(start + 13500);
    EXPECT_EQ(player.IdleSeconds(), 3);
}

TEST_F(MusicPlayerTest, FolderOfFileTakesEverythingBeforeTheLastSlash) {
    EXPECT_EQ(MusicPlayer::FolderOfFile("/home/me/tunes/a.mid"), "/home/me/tunes");
    // An empty string, for a file directly under the root, is distinct from nullopt, which means
    // that the name has no slash at all.
    EXPECT_EQ(MusicPlayer::FolderOfFile("/a.mid"), "");
    EXPECT_EQ(MusicPlayer::FolderOfFile("a.mid"), std::nullopt);
}

TEST_F(MusicPlayerTest, CloseStopsTheSongAndLaterTicksDoNothing) {
    player.Create(device, MakeFolder("songs", 2));
    ASSERT_EQ(TicksToStart(player, device), 3);
    player.Close();
    EXPECT_FALSE(device.IsPlaying());
    const size_t opens = device.opens.size();
    // Five ticks are enough for a player still running to open another song, whether its count
    // went on from 2 or started again at 0.
    for (int t = 0; t < 5; ++t) player.Tick();
    EXPECT_EQ(device.opens.size(), opens);
}

}  // namespace
}  // namespace fizzant
