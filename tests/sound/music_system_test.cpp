// The music system on SDL's dummy output device with the installed General MIDI sound font: where
// songs come from, the random next song, a named song, and the next song after one has ended.
#include "engine/presentation/music_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "common/config/config.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "common/os/audio/audio_device.h"
#include "common/os/audio/music_player.h"
#include "tests/support/temp_folder.h"

namespace {

// A song of one quarter-second note: format 0, 96 ticks a quarter note at the default tempo.
std::vector<std::uint8_t> ShortSong(std::uint8_t note) {
  return {'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,    0,    0,    1,   0, 96,  // header: one track
          'M',  'T',  'r',  'k',  0,    0,    0,    12,                                  // the track: note on, off, end
          0x00, 0x90, note, 0x64, 0x30, 0x80, note, 0x40, 0x00, 0xFF, 0x2F, 0x00};
}

// A group file of these entries; `inner` names group files on disk that go in as child groups.
void MakeGroup(const std::string& path, const std::map<std::string, std::vector<std::uint8_t>>& entries,
               const std::map<std::string, std::string>& inner = {}) {
  Q7Group group;
  ASSERT_TRUE(group.Open(path, true));
  for (const auto& [name, bytes] : entries) ASSERT_TRUE(group.AddMemory(name, bytes, false));
  for (const auto& [name, file] : inner) ASSERT_TRUE(group.AddEntryOnDisk(file, name, MoveMode::Copy));
  ASSERT_TRUE(group.Close());
}

class MusicSystemTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(os::OpenAudioDevice(error)) << error;
  }
  static void TearDownTestSuite() { os::CloseAudioDevice(); }

  void SetUp() override {
    if (os::ChooseSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    Config.Sound.RXMusic = 1;
    MakeGroup(Temp / "Music.q7g", {{"Global1.mid", ShortSong(60)}, {"Global2.mid", ShortSong(64)}});
    ClearLog();
  }
  void TearDown() override {
    Music.Clear();
    Scenario.Close();
  }

  // Opens a scenario of these entries and starts the music for it.
  bool Start(const std::map<std::string, std::vector<std::uint8_t>>& entries,
             const std::map<std::string, std::string>& inner = {}) {
    MakeGroup(Temp / "Round.q7s", entries, inner);
    EXPECT_TRUE(Scenario.Open(Temp / "Round.q7s"));
    return Music.Init(Scenario, "Round.q7s", Temp / "Music.q7g");
  }
  // The songs thirty random picks play.
  std::set<std::string> Picks() {
    std::set<std::string> songs;
    for (int i = 0; i < 30; ++i) {
      EXPECT_TRUE(Music.Play());
      songs.insert(Music.Song);
    }
    return songs;
  }

  TempFolder Temp;
  Q7Group Scenario;
  Q7MusicSystem Music;
};

TEST_F(MusicSystemTest, ScenarioMusicGroupComesFirst) {
  MakeGroup(Temp / "Own.q7g", {{"Own1.mid", ShortSong(50)}, {"Own2.mid", ShortSong(52)}});
  ASSERT_TRUE(Start({{"Loose.mid", ShortSong(55)}}, {{"Music.q7g", Temp / "Own.q7g"}}));
  EXPECT_EQ(Picks(), (std::set<std::string>{"Own1.mid", "Own2.mid"}));
  EXPECT_NE(LogBufferText().find("Music: sound font "), std::string::npos) << LogBufferText();
}

TEST_F(MusicSystemTest, ScenarioSongsComeBeforeTheProgramsMusic) {
  ASSERT_TRUE(Start({{"Loose.mid", ShortSong(55)}, {"Other.mid", ShortSong(57)}, {"Script.txt", {1}}}));
  EXPECT_EQ(Picks(), (std::set<std::string>{"Loose.mid", "Other.mid"}));
}

TEST_F(MusicSystemTest, ProgramsMusicWhenTheScenarioHasNone) {
  ASSERT_TRUE(Start({{"Script.txt", {1}}}));
  EXPECT_EQ(Picks(), (std::set<std::string>{"Global1.mid", "Global2.mid"}));
  std::filesystem::remove(Temp / "Music.q7g");
  Music.Clear();
  Scenario.Close();
  EXPECT_FALSE(Start({{"Script.txt", {1}}}));
}

// A named song plays by its name with "mid" as its extension; an unknown one is named in the log
// once, however often it is asked for.
TEST_F(MusicSystemTest, NamedSongs) {
  ASSERT_TRUE(Start({{"Loose.mid", ShortSong(55)}, {"Other.mid", ShortSong(57)}}));
  EXPECT_TRUE(Music.Play("other"));
  EXPECT_EQ(Music.Song, "Other.mid");
  EXPECT_TRUE(Music.Play("Loose.wav"));
  EXPECT_EQ(Music.Song, "Loose.mid");
  EXPECT_FALSE(Music.Play("Missing"));
  EXPECT_FALSE(Music.Play("Missing"));
  EXPECT_FALSE(Music.Playing);
  const std::string log = LogBufferText();
  EXPECT_NE(log.find("Music: Missing.mid: no such song"), std::string::npos) << log;
  EXPECT_EQ(log.find("Missing", log.find("Missing") + 8), std::string::npos) << log;
}

// Songs start only on frames whose Tick35 is 0; after a song has ended the next such frame starts
// another, and the end is only noted, never acted on, on the mixer's thread.
TEST_F(MusicSystemTest, NextSongStartsOnTheFirstTick35FrameAfterTheEnd) {
  ASSERT_TRUE(Start({{"Loose.mid", ShortSong(55)}}));
  Music.Execute(1);
  EXPECT_FALSE(Music.Playing);
  Music.Execute(0);
  ASSERT_TRUE(Music.Playing);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Music.Playing && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Music.Execute(7);
  }
  ASSERT_FALSE(Music.Playing) << "the song did not end";
  Music.Execute(8);
  EXPECT_FALSE(Music.Playing);
  Music.Execute(0);
  EXPECT_TRUE(Music.Playing);
}

// A script's Music without a name stops the music for good; a named song brings it back, and the
// songs after it follow as before.
TEST_F(MusicSystemTest, SilencedMusicWaitsForANamedSong) {
  ASSERT_TRUE(Start({{"Loose.mid", ShortSong(55)}, {"Other.mid", ShortSong(57)}}));
  ASSERT_TRUE(Music.Play());
  Music.Silence();
  EXPECT_FALSE(Music.Playing);
  Music.Execute(0);
  EXPECT_FALSE(Music.Playing);
  ASSERT_TRUE(Music.Play("Other"));
  Music.Stop();
  Music.Execute(0);
  EXPECT_TRUE(Music.Playing);
}

TEST_F(MusicSystemTest, MusicOffPlaysNothing) {
  Config.Sound.RXMusic = 0;
  ASSERT_TRUE(Start({{"Loose.mid", ShortSong(55)}}));
  Music.Execute(0);
  EXPECT_FALSE(Music.Play("Loose"));
  EXPECT_FALSE(Music.Playing);
}

}  // namespace
