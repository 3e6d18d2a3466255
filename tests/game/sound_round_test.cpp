// Sound and music never reach the round: the demo round played in this process with effects and
// music on SDL's dummy device goes through the same digests as the headless runner, which plays
// without sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/config/config.h"
#include "common/config/settings_file.h"
#include "common/core/digest_writer.h"
#include "common/lang/language.h"
#include "engine/game/digest.h"
#include "engine/game/game.h"
#include "engine/presentation/sound_hooks.h"
#include "tests/game/headless_fixture.h"

const lang::LanguageTable* EngineLanguageTable();

namespace {

using roundtest::HeadlessFixture;

// The engine program's sound side, without its windows; it counts what the round asks for.
class SoundHost : public SoundProgramHooks {
 public:
  using SoundProgramHooks::SoundProgramHooks;
  std::int64_t TimeOfDay() const override { return 12345; }
  void SoundEffect(std::string_view name, int volume) override {
    ++Effects;
    SoundProgramHooks::SoundEffect(name, volume);
  }
  void SoundLevel(std::string_view name, int volume) override {
    ++Effects;
    SoundProgramHooks::SoundLevel(name, volume);
  }
  void ObjectSound(int object, std::string_view sound, bool on) override {
    ++Effects;
    SoundProgramHooks::ObjectSound(object, sound, on);
  }
  int Effects = 0;
};

constexpr int Frames = 5000, Every = 500;

TEST_F(HeadlessFixture, DemoRoundWithSoundOnGoesAsTheHeadlessRunnersDoes) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::string content = VEXIL_GAME_DIR;
  const std::vector<std::string> round = {content + "/GoldRush.q7s", content + "/Anna.q7p"};

  std::vector<std::string> arguments = {
      "--frames", std::to_string(Frames), "--digest-every", std::to_string(Every), "--time", "12345"};
  arguments.insert(arguments.end(), round.begin(), round.end());
  const roundtest::RunResult headless = Run(arguments);
  ASSERT_EQ(headless.ExitCode, 0) << headless.Err;

  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  lang::SetLanguageTable(EngineLanguageTable());
  std::string error;
  ASSERT_TRUE(UseSettingsInMemory("", error)) << error;
  Config.Load();
  // The program folder, as the engine finds it beside itself.
  SetConfigString(Config.ExePath, content + "/");
  std::filesystem::current_path(content);
  lang::SetLanguageOffset(lang::IsEnglishLanguage(Config.General.Language));
  Config.Sound.RXSound = Config.Sound.RXMusic = Config.Sound.RXSoundLoops = 1;
  Q7SoundSystem sound;
  Q7MusicSystem music;
  ASSERT_TRUE(sound.OpenDevice(error)) << error;
  SoundHost host(sound, music);
  Game.Hooks = &host;
  Game.Default();
  Game.WritePlayerFiles = false;
  ASSERT_TRUE(Game.Init("\"" + round[0] + "\" \"" + round[1] + "\""));
  std::vector<std::string> digests;
  bool musicPlayed = false;
  int mostEffects = 0;
  while (Game.FrameCounter < Frames && !Game.GameOver) {
    Game.TimerTick = 1;
    Game.Execute();
    musicPlayed = musicPlayed || music.Playing;
    mostEffects = std::max(mostEffects, sound.EffectCount);
    if (Game.FrameCounter % Every == 0)
      digests.push_back("digest " + std::to_string(Game.FrameCounter) + " " +
                        DigestText(CombineDigestParts(SimulationDigestParts(Game))));
  }
  Game.Clear();
  sound.CloseDevice();

  // The round asked for sounds (the wind at least) and some were played.
  EXPECT_GT(host.Effects, 0);
  EXPECT_GT(mostEffects, 0);
  EXPECT_TRUE(musicPlayed);
  ASSERT_EQ(digests.size(), static_cast<std::size_t>(Frames / Every));
  EXPECT_EQ(digests, headless.Digests());
}

}  // namespace
