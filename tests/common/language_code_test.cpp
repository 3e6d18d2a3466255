// language_code_test.cpp -- texts picked by the configured language code, written in any case:
// the round's title, a definition's name and description, and the name of a saved description.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/config/config.h"
#include "common/definition/definition.h"
#include "common/group/group.h"
#include "common/lang/language.h"
#include "common/lang/language_code.h"
#include "engine/game/description.h"
#include "engine/game/game.h"
#include "tests/game/round_fixture.h"
#include "tests/support/temp_folder.h"

const lang::LanguageTable* EngineLanguageTable();

namespace {

namespace fs = std::filesystem;

TEST(LanguageCode, TextsFollowTheCodeInAnyCase) {
  TempFolder temp;
  lang::SetLanguageTable(EngineLanguageTable());
  // Content as it is written: upper-case codes, and lines that only mention a code.
  const fs::path definition = temp.Path() / "Crate.q7d";
  roundtest::MakeDefinition(definition, "CRAT");
  roundtest::WriteFile(definition / "DefCore.txt",
                       "[DefCore]\r\nid=CRAT\r\nName=Core Crate\r\nVersion=4,5,0\r\nWidth=8\r\nHeight=6\r\n");
  roundtest::WriteFile(definition / "Names.txt", "Note: DE:falsch\r\nDE:Kiste\r\nUS:Crate\r\n");
  roundtest::WriteFile(definition / "DescDE.txt", "Eine Kiste.");
  roundtest::WriteFile(definition / "DescUS.txt", "A crate.");
  const std::string title = "Remark US:not this\r\nDE:Goldrausch\r\nUS:Gold Rush\r\n";

  const struct {
    const char* Code;
    const char* Title;
    const char* Name;
    const char* Description;
    const char* DescriptionEntry;
  } cases[] = {
      {"DE", "Goldrausch", "Kiste", "Eine Kiste.", "DescDE.rtf"},
      {"de", "Goldrausch", "Kiste", "Eine Kiste.", "DescDE.rtf"},
      {"US", "Gold Rush", "Crate", "A crate.", "DescUS.rtf"},
      {"us", "Gold Rush", "Crate", "A crate.", "DescUS.rtf"},
      {"uS", "Gold Rush", "Crate", "A crate.", "DescUS.rtf"},
      {"FR", "", "Core Crate", "(none)", "DescFR.rtf"},  // no text in the language: the core's name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(LanguageText(title, c.Code), c.Title);

    Q7Group group;
    ASSERT_TRUE(group.Open(definition.string())) << group.GetError();
    Q7Def loaded;
    ASSERT_TRUE(loaded.Load(group, LoadDescription, c.Code, nullptr));
    group.Close();
    EXPECT_EQ(loaded.Name, c.Name);
    EXPECT_EQ(loaded.Description.value_or("(none)"), c.Description);

    // The saved description is named with the code as content writes it, so a folder on a
    // case-sensitive file system holds one description per language.
    const fs::path saved = temp.Path() / (std::string("Saved") + c.Code + ".q7s");
    fs::create_directories(saved);
    SetConfigString(Config.General.Language, c.Code);
    Q7Group savedGroup;
    ASSERT_TRUE(savedGroup.Open(saved.string())) << savedGroup.GetError();
    ASSERT_TRUE(WriteDescription(savedGroup, Game, false));
    ASSERT_TRUE(savedGroup.Close());
    EXPECT_TRUE(fs::is_regular_file(saved / c.DescriptionEntry));
  }
  Config.ResetSection();
}

}  // namespace
