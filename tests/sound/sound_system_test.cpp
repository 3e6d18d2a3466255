// The sound system on SDL's dummy output device: variants, loop requests, the cache's expiry,
// effects from the scenario and from definitions, and what happens with sound off or broken files.
// The shipped effects are read back by SDL's own WAVE loader as a check of the reader.
#include "engine/presentation/sound_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "common/config/config.h"
#include "common/group/group.h"
#include "common/group/group_listing.h"
#include "common/log/log.h"
#include "common/sound/wave_file.h"
#include "tests/sound/wave_file_builder.h"
#include "tests/support/temp_folder.h"

using namespace wavetest;

namespace {

void MakeGroup(const std::string& path, const std::map<std::string, std::vector<std::uint8_t>>& entries) {
  Q7Group group;
  ASSERT_TRUE(group.Open(path, true));
  for (const auto& [name, bytes] : entries) ASSERT_TRUE(group.AddMemory(name, bytes, false));
  ASSERT_TRUE(group.Close());
}

std::vector<std::uint8_t> SmallEffect() { return Effect(1, 22050, 16, 2000); }

class SoundSystemTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(Sound().OpenDevice(error)) << error;
  }
  static void TearDownTestSuite() { Sound().CloseDevice(); }
  static Q7SoundSystem& Sound() {
    static Q7SoundSystem sound;
    return sound;
  }

  void SetUp() override {
    Config.Sound.RXSound = 1;
    Config.Sound.RXSoundLoops = 1;
    std::map<std::string, std::vector<std::uint8_t>> effects = {
        {"Blast1.wav", SmallEffect()},
        {"Blast2.wav", SmallEffect()},
        {"Blast3.wav", SmallEffect()},
        {"Small.wav", SmallEffect()},
        {"Big.wav", Effect(1, 44100, 8, 100000)},
        {"Broken.wav", Riff({})},
    };
    for (int i = 1; i <= 12; ++i) effects["Many" + std::to_string(i) + ".wav"] = SmallEffect();
    MakeGroup(Temp / "Sound.q7g", effects);
    MakeGroup(Temp / "Round.q7s", {{"Own.wav", SmallEffect()}, {"Blast1.wav", Riff({})}});
    ASSERT_TRUE(Scenario.Open(Temp / "Round.q7s"));
    Sound().Init(Temp / "Sound.q7g", &Scenario);
    ClearLog();
  }
  void TearDown() override {
    Sound().Clear();
    Scenario.Close();
  }

  std::set<std::string> Loaded() const {
    std::set<std::string> names;
    for (const Q7SoundEffect& effect : Sound().Effects()) names.insert(effect.Name);
    return names;
  }
  const Q7SoundEffect* Find(const std::string& name) const {
    for (const Q7SoundEffect& effect : Sound().Effects())
      if (effect.Name == name) return &effect;
    return nullptr;
  }

  TempFolder Temp;
  Q7Group Scenario;
};

// A '*' picks among the matching entries of the effects group, a digit each, so of twelve only the
// first nine can ever sound.
TEST_F(SoundSystemTest, StarPicksOneOfTheVariants) {
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(Sound().StartEffect("Blast*", 0, 100));
  EXPECT_EQ(Loaded(), (std::set<std::string>{"Blast1.wav", "Blast2.wav", "Blast3.wav"}));
  Sound().Clear();
  Sound().Init(Temp / "Sound.q7g", &Scenario);
  for (int i = 0; i < 600; ++i) ASSERT_TRUE(Sound().StartEffect("many*.wav", 0, 50));
  std::set<std::string> expected;
  for (int i = 1; i <= 9; ++i) expected.insert("Many" + std::to_string(i) + ".wav");
  EXPECT_EQ(Loaded(), expected);
}

// Names are looked for without case and with ".wav" whatever extension they came with; an effect
// is loaded once. The scenario's effects come after the program's: its broken "Blast1" is never read.
TEST_F(SoundSystemTest, EffectsAreFoundWithoutCaseInTheProgramsGroupThenTheScenario) {
  EXPECT_TRUE(Sound().StartEffect("small", 0, 100));
  EXPECT_TRUE(Sound().StartEffect("SMALL.ogg", 0, 100));
  EXPECT_TRUE(Sound().StartEffect("Own", 0, 100));
  EXPECT_TRUE(Sound().StartEffect("Blast1", 0, 100));
  EXPECT_EQ(Loaded(), (std::set<std::string>{"Small.wav", "Own.wav", "Blast1.wav"}));
  EXPECT_TRUE(Find("Small.wav")->Playing());
  EXPECT_EQ(LogBufferText(), "");
}

TEST_F(SoundSystemTest, MissingEffectsPlayNothingAndSayNothingBrokenOnesAreNamedOnce) {
  EXPECT_FALSE(Sound().StartEffect("Nowhere", 0, 100));
  EXPECT_FALSE(Sound().StartEffect("Nowhere*", 0, 100));
  EXPECT_EQ(LogBufferText(), "");
  EXPECT_FALSE(Sound().StartEffect("Broken", 0, 100));
  EXPECT_FALSE(Sound().StartEffect("Broken", 1, 100));
  EXPECT_TRUE(Loaded().empty());
  const std::string log = LogBufferText();
  EXPECT_NE(log.find("Broken.wav not loaded: no format chunk"), std::string::npos) << log;
  EXPECT_EQ(log.find("Broken.wav", log.find("Broken.wav") + 1), std::string::npos) << log;
  EXPECT_FALSE(Sound().StartEffect(std::string(101, 'x'), 0, 100));
}

// Two loop requests and one withdrawn keep the effect looping; the second withdrawal stops it. A
// one-shot start does not break a loop; a withdrawal without requests changes nothing.
TEST_F(SoundSystemTest, LoopRequestsAreCounted) {
  EXPECT_FALSE(Sound().StartEffect("Small", -1, 100));
  ASSERT_TRUE(Sound().StartEffect("Small", 1, 100));
  ASSERT_TRUE(Sound().StartEffect("Small", 1, 100));
  const Q7SoundEffect* const small = Find("Small.wav");
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(Sound().StartEffect("Small", 0, 100));
  EXPECT_TRUE(small->Sample->Looping());
  EXPECT_TRUE(Sound().StartEffect("Small", -1, 100));
  EXPECT_TRUE(small->Sample->Looping());
  EXPECT_EQ(small->Loops, 1);
  EXPECT_TRUE(Sound().StartEffect("Small", -1, 100));
  EXPECT_FALSE(small->Playing());
  EXPECT_FALSE(Sound().StartEffect("Small", -1, 100));
  EXPECT_EQ(small->Loops, 0);
}

TEST_F(SoundSystemTest, LoopRequestsDoNothingWithLoopingSoundsOff) {
  Config.Sound.RXSoundLoops = 0;
  EXPECT_FALSE(Sound().StartEffect("Small", 1, 100));
  EXPECT_TRUE(Loaded().empty());
  EXPECT_TRUE(Sound().StartEffect("Small", 0, 100));
  EXPECT_EQ(Find("Small.wav")->Loops, 0);
}

// The wind's level: above 0 it loops (once, however often the level is set), 0 stops it.
TEST_F(SoundSystemTest, LoopingLevelStartsOnceAndStopsAtZero) {
  Sound().SetLooping("Small", 0);
  EXPECT_TRUE(Loaded().empty());
  Sound().SetLooping("Small", 250);
  Sound().SetLooping("Small", 40);
  const Q7SoundEffect* const small = Find("Small.wav");
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(small->Sample->Looping());
  Sound().SetLooping("Small", 0);
  EXPECT_FALSE(small->Playing());
}

// An effect stays cached for 60 − length × 60 / 100000 seconds after its last start; one of 100000
// bytes or more goes as soon as it has stopped; a playing one stays however old.
TEST_F(SoundSystemTest, StoppedEffectsAreDroppedByTheirSize) {
  Sound().Execute(1000);
  ASSERT_TRUE(Sound().StartEffect("Big", 1, 100));
  ASSERT_TRUE(Sound().StartEffect("Small", 1, 100));
  const std::int64_t smallLength = static_cast<std::int64_t>(Find("Small.wav")->Length);
  ASSERT_GE(Find("Big.wav")->Length, 100000u);
  Sound().Execute(5000);
  EXPECT_EQ(Sound().EffectCount, 2);
  EXPECT_EQ(Sound().TotalBytes, Find("Big.wav")->Length + Find("Small.wav")->Length);
  Sound().StartEffect("Big", -1, 100);
  Sound().StartEffect("Small", -1, 100);
  Sound().Execute(1000);
  EXPECT_EQ(Loaded(), (std::set<std::string>{"Small.wav"}));
  const std::int64_t keep = 60 - smallLength * 60 / 100000;
  Sound().Execute(1000 + keep);
  EXPECT_EQ(Sound().EffectCount, 1);
  Sound().Execute(1000 + keep + 1);
  EXPECT_EQ(Sound().EffectCount, 0);
  EXPECT_EQ(Sound().TotalBytes, 0u);
}

// A definition's sounds stay for the round and take the place of a cached effect of their name.
TEST_F(SoundSystemTest, DefinitionSoundsStayForTheRound) {
  ASSERT_TRUE(Sound().StartEffect("Small", 0, 100));
  MakeGroup(Temp / "Thing.q7d",
            {{"Small.wav", Effect(2, 11025, 8, 10)}, {"Hum.wav", SmallEffect()}, {"Core.txt", {1}}});
  Q7Group definition;
  ASSERT_TRUE(definition.Open(Temp / "Thing.q7d"));
  Sound().LoadGroupSounds(definition);
  EXPECT_EQ(Loaded(), (std::set<std::string>{"Small.wav", "Hum.wav"}));
  EXPECT_TRUE(Find("Small.wav")->Static);
  EXPECT_EQ(Sound().Effects().size(), 2u);
  Sound().Execute(100000);
  EXPECT_EQ(Sound().EffectCount, 2);
  EXPECT_TRUE(Sound().StartEffect("hum", 0, 100));
}

// Sound off in the settings: nothing is loaded or played, definitions' sounds included.
TEST_F(SoundSystemTest, SoundOffDoesNothing) {
  Config.Sound.RXSound = 0;
  EXPECT_FALSE(Sound().StartEffect("Small", 0, 100));
  EXPECT_FALSE(Sound().StartEffect("Small", 1, 100));
  Sound().SetLooping("Small", 100);
  Q7Group scenario;
  ASSERT_TRUE(scenario.Open(Temp / "Round.q7s"));
  Sound().LoadGroupSounds(scenario);
  EXPECT_TRUE(Loaded().empty());
}

TEST(SoundVolume, ScaleSpansMinus25DecibelsToFullAndIsClamped) {
  EXPECT_EQ(MixerVolume(100), 128);
  EXPECT_EQ(MixerVolume(1000), 128);
  EXPECT_EQ(MixerVolume(0), 7);  // 128 × 10^(−25/20)
  EXPECT_EQ(MixerVolume(-40), 7);
  EXPECT_EQ(MixerVolume(60), 40);  // −10 dB
}

TEST(SoundNames, EffectNamesEndInWav) {
  EXPECT_EQ(EffectFileName("Wind"), "Wind.wav");
  EXPECT_EQ(EffectFileName("Wind.WAV"), "Wind.wav");
  EXPECT_EQ(EffectFileName("Blast*.ogg"), "Blast*.wav");
  EXPECT_EQ(EffectFileName("Dot."), "Dot.wav");
}

// Every shipped effect as SDL's own loader reads it: the same format and the same samples.
TEST(ShippedEffects, ReadAlikeBySdlsWaveLoader) {
  Q7Group group;
  if (!group.Open(VEXIL_GAME_DIR "/Sound.q7g")) GTEST_SKIP() << "the content has not been built";
  const std::vector<GroupEntryInfo> entries = ListEntries(group, "*.wav");
  ASSERT_GT(entries.size(), 10u);
  for (const GroupEntryInfo& entry : entries) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(group.LoadEntryNamed(entry.Name, bytes)) << entry.Name;
    WaveSound ours;
    std::string error;
    ASSERT_TRUE(ReadWaveFile(bytes, ours, error)) << entry.Name << ": " << error;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    ASSERT_NE(
        SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &samples, &length),
        nullptr)
        << entry.Name << ": " << SDL_GetError();
    EXPECT_EQ(spec.freq, ours.Frequency) << entry.Name;
    EXPECT_EQ(spec.channels, ours.Channels) << entry.Name;
    EXPECT_EQ(SDL_AUDIO_BITSIZE(spec.format), ours.BitsPerSample) << entry.Name;
    ASSERT_EQ(length, ours.Samples.size()) << entry.Name;
    EXPECT_EQ(std::memcmp(samples, ours.Samples.data(), length), 0) << entry.Name;
    SDL_FreeWAV(samples);
  }
}

}  // namespace
