// config_test.cpp -- loading, saving and resetting the configuration record against a private
// settings file, and the paths derived after loading.
#include "common/config/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/config/config_table.h"
#include "common/config/settings_file.h"
#include "common/log/log.h"
#include "common/os/registry_tree.h"
#include "tests/support/temp_folder.h"

namespace {

// Key paths as the settings file stores them, used to seed and inspect values directly through the
// registry functions.
const std::string ProductKey = "Software\\Hobblequarters\\Vexil 4";
const std::string GeneralKey = ProductKey + "\\General";
const std::string GraphicsKey = ProductKey + "\\Graphics";
const std::string NetworkKey = ProductKey + "\\Network";
const std::string ControlsKey = ProductKey + "\\Controls";

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  // Saves any existing value before overwriting it, so the destructor can restore it; an unset
  // variable is recorded as an empty optional, not as an empty string.
  ScopedEnvironment(const char* name, const std::string& value) : Name(name) {
    if (const char* old = std::getenv(name)) Old = old;
    ::setenv(name, value.c_str(), 1);
  }
  // Puts the old value back, or removes the variable when there was none before.
  ~ScopedEnvironment() {
    if (Old)
      ::setenv(Name, Old->c_str(), 1);
    else
      ::unsetenv(Name);
  }
  // A copy would restore the variable a second time.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Points at the caller's name string, which must outlive the object; the fixture passes string
  // literals.
  const char* Name;
  std::optional<std::string> Old;
};

// Every test gets its own settings file, temporary folder and configuration folder.
class ConfigTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so Temp exists before TMPDIR and XDG_CONFIG_HOME
  // point into it. The tmp folder is created in the body, before any Load needs it.
  ConfigTest() : TempDir("TMPDIR", Temp / "tmp"), ConfigHome("XDG_CONFIG_HOME", Temp / "config") {
    std::filesystem::create_directory(Temp / "tmp");
    // Every registry call, Load and Save in the test goes to this file.
    SetSettingsFilePath(SettingsPath);
    // The log is cleared at both ends so that messages from one test do not carry into another.
    ClearLog();
  }
  ~ConfigTest() override { ClearLog(); }

  // Read in binary mode so line endings are compared exactly as written.
  std::string FileText() const {
    std::ifstream file(SettingsPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // A parse error counts as a test failure; the tree is returned either way.
  os::RegistryTree FileTree() const {
    os::RegistryTree tree;
    std::string error;
    EXPECT_TRUE(tree.Parse(FileText(), error)) << error;
    return tree;
  }

  // Declared first, so it is created before the environment overrides and destroyed after them,
  // once the variables are restored.
  TempFolder Temp;
  ScopedEnvironment TempDir;
  ScopedEnvironment ConfigHome;
  // The settings file lives inside Temp and goes away with it.
  const std::string SettingsPath = Temp / "Vexil 4.reg";
};

// The key of every table entry, from the company, product and section entries before it.
template <typename Visit>
void ForEachTableValue(Visit visit) {
  // Company, product and section carry across entries: each value entry takes the latest of each,
  // and the End entry stops the walk.
  std::string company, product, section;
  for (const ConfigEntry* entry = ConfigTable; entry->Type != ConfigEntryType::End; ++entry) {
    if (entry->Type == ConfigEntryType::Company)
      company = entry->Name;
    else if (entry->Type == ConfigEntryType::Product)
      product = entry->Name;
    else if (entry->Type == ConfigEntryType::Section)
      section = entry->Name;
    else
      visit(*entry, "Software\\" + company + "\\" + product + "\\" + section);
  }
}

// Offset is a byte offset into Q7Config. String fields are char arrays read in place, list fields
// are std::string objects, and the remaining fields are int.
const char* StringAt(const Q7Config& config, const ConfigEntry& entry) {
  return reinterpret_cast<const char*>(&config) + entry.Offset;
}
// List entries hold a std::string at their offset, not a char array.
const std::string& ListAt(const Q7Config& config, const ConfigEntry& entry) {
  return *reinterpret_cast<const std::string*>(reinterpret_cast<const char*>(&config) + entry.Offset);
}
int IntegerAt(const Q7Config& config, const ConfigEntry& entry) {
  return *reinterpret_cast<const int*>(reinterpret_cast<const char*>(&config) + entry.Offset);
}

// Load on a settings file that does not exist yet succeeds and fills every checked field from the
// table defaults; ResX and ResY follow from Resolution 1.
TEST_F(ConfigTest, FreshFileGivesEveryDefault) {
  Q7Config config;
  ASSERT_TRUE(config.Load());
  EXPECT_STREQ(config.General.Language, "DE");
  EXPECT_STREQ(config.General.RXFontName, "Arial");
  EXPECT_EQ(config.General.RXFontSize, 10);
  EXPECT_EQ(config.General.FEFontSize, 8);
  EXPECT_EQ(config.General.DebugMode, 0);
  EXPECT_EQ(config.Graphics.Resolution, 1);
  EXPECT_EQ(config.ResX, 640);
  EXPECT_EQ(config.ResY, 480);
  EXPECT_EQ(config.Graphics.SmokeLevel, 200);
  EXPECT_EQ(config.Graphics.ShowCommands, 1);
  EXPECT_EQ(config.Sound.RXMusic, 1);
  EXPECT_EQ(config.Network.Active, 0);
  EXPECT_STREQ(config.Network.LocalName, "Unknown");
  EXPECT_STREQ(config.Network.HostList, "");
  EXPECT_STREQ(config.Network.WorkPath, "Network/");
  EXPECT_STREQ(config.Network.MasterServerPath, "/perl/vtmaster.pl");
  EXPECT_EQ(config.Network.MasterKeepPeriod, 120);
  EXPECT_EQ(config.Network.MasterReferencePeriod, 300);
  EXPECT_STREQ(config.Explorer.EditorZip, "WinZip32.exe");
  EXPECT_STREQ(config.General.PlayerPath, "");
  // Gamepad buttons without an assignment default to -1.
  for (int i = 0; i < GamepadButtonCount; ++i) EXPECT_EQ(config.Controls.Button[i], -1) << "Button" << i + 1;
  EXPECT_EQ(config.Controls.MaxX, 0);
  // Keyboard[set][key] holds key codes; only sample keys of each set are checked.
  EXPECT_EQ(config.Controls.Keyboard[0][0], 81);
  EXPECT_EQ(config.Controls.Keyboard[0][9], 226);
  EXPECT_EQ(config.Controls.Keyboard[1][0], 103);
  EXPECT_EQ(config.Controls.Keyboard[2][11], 186);
  EXPECT_EQ(config.Controls.Keyboard[3][0], 45);
  EXPECT_EQ(config.Controls.Keyboard[3][11], 8);
}

// Save writes each named table value under its section key, texts and lists as strings and the
// rest as dwords, and leaves out empty texts.
TEST_F(ConfigTest, SaveWritesEveryNamedValueExceptEmptyTexts) {
  Q7Config config;
  config.Load();
  ASSERT_TRUE(config.Save());
  const os::RegistryTree tree = FileTree();
  int expectedValues = 0;
  ForEachTableValue([&](const ConfigEntry& entry, const std::string& key) {
    // Entries with an empty name are neither checked nor counted.
    if (!*entry.Name) return;
    const os::RegistryValue* value = tree.Find(key, entry.Name);
    if (entry.Type == ConfigEntryType::String || entry.Type == ConfigEntryType::List) {
      const std::string text = entry.Type == ConfigEntryType::String ? StringAt(config, entry) : ListAt(config, entry);
      // An empty text must leave no value at all, not an empty string.
      if (text.empty()) {
        EXPECT_EQ(value, nullptr) << key << " " << entry.Name;
        return;
      }
      ASSERT_NE(value, nullptr) << key << " " << entry.Name;
      EXPECT_EQ(value->Type, os::RegistryValue::Kind::String) << entry.Name;
      EXPECT_EQ(value->Text, text) << entry.Name;
    } else {
      ASSERT_NE(value, nullptr) << key << " " << entry.Name;
      EXPECT_EQ(value->Type, os::RegistryValue::Kind::Dword) << entry.Name;
      // Dwords are compared as unsigned, so -1 matches 0xffffffff.
      EXPECT_EQ(value->Number, static_cast<std::uint32_t>(IntegerAt(config, entry))) << entry.Name;
    }
    ++expectedValues;
  });
  EXPECT_GT(expectedValues, 50);  // the table has about a hundred named values

  // Nothing else is written: one line per value.
  const std::string text = FileText();
  int valueLines = 0;
  // Counting newline-quote pairs counts the lines that begin a value; the total must equal the
  // values checked above, so no stray values are written.
  for (std::size_t pos = 0; (pos = text.find("\n\"", pos)) != std::string::npos; ++pos) ++valueLines;
  EXPECT_EQ(valueLines, expectedValues);

  // The file reads like a registry export.
  EXPECT_NE(text.find("[Software\\Hobblequarters\\Vexil 4\\General]\n"), std::string::npos);
  EXPECT_NE(text.find("\n\"Language\"=\"DE\"\n"), std::string::npos);
  // Dwords are written as eight lower-case hex digits: 10 becomes 0000000a and -1 becomes
  // ffffffff.
  EXPECT_NE(text.find("\n\"RXFontSize\"=dword:0000000a\n"), std::string::npos);
  EXPECT_NE(text.find("\n\"Button12\"=dword:ffffffff\n"), std::string::npos);
}

TEST_F(ConfigTest, SavedValuesLoadAgain) {
  Q7Config config;
  config.Load();
  SetConfigString(config.General.Language, "US");
  // A Windows-1252 byte, quotes and a backslash check that escaping survives the round trip; the
  // literal is split so that \xE4 does not take in the following 'b'.
  SetConfigString(config.Network.LocalName, "Gr\xE4" "ber \"Anna\" \\ 1");
  config.Graphics.SmokeLevel = 50;
  config.Controls.Button[3] = 7;
  // A negative integer must load back as negative after being stored as a dword.
  config.Controls.MinX = -300;
  ASSERT_TRUE(config.Save());

  Q7Config again;
  again.Load();
  EXPECT_STREQ(again.General.Language, "US");
  EXPECT_STREQ(again.Network.LocalName, "Gr\xE4" "ber \"Anna\" \\ 1");
  EXPECT_EQ(again.Graphics.SmokeLevel, 50);
  EXPECT_EQ(again.Controls.Button[3], 7);
  EXPECT_EQ(again.Controls.MinX, -300);
}

// Clearing a text and saving removes its value from the file, so the next Load falls back to the
// default "Unknown".
TEST_F(ConfigTest, EmptyTextRemovesTheValueAndTheDefaultReturns) {
  Q7Config config;
  config.Load();
  SetConfigString(config.Network.LocalName, "Alice");
  ASSERT_TRUE(config.Save());
  Q7Config named;
  named.Load();
  EXPECT_STREQ(named.Network.LocalName, "Alice");

  SetConfigString(named.Network.LocalName, "");
  ASSERT_TRUE(named.Save());
  EXPECT_EQ(FileTree().Find(NetworkKey, "LocalName"), nullptr);
  Q7Config reloaded;
  reloaded.Load();
  EXPECT_STREQ(reloaded.Network.LocalName, "Unknown");
}

TEST_F(ConfigTest, MistypedValuesLoadAsDefaults) {
  // A value of the wrong type, or a text too long for its field, is ignored and its default kept,
  // while correctly typed values beside it still load.
  ASSERT_TRUE(SetRegistryString(GraphicsKey, "Resolution", "3"));
  ASSERT_TRUE(SetRegistryInt(GeneralKey, "Language", 5));
  // 2000 characters exceed the field, so MasterServerPath keeps its default.
  ASSERT_TRUE(SetRegistryString(NetworkKey, "MasterServerPath", std::string(2000, 'p')));
  // Well-typed neighbours are taken.
  ASSERT_TRUE(SetRegistryInt(GraphicsKey, "SmokeLevel", 50));
  // 1000 characters fit in the field, so HostList loads in full.
  ASSERT_TRUE(SetRegistryString(NetworkKey, "HostList", std::string(1000, 'h')));
  Q7Config config;
  config.Load();
  EXPECT_EQ(config.Graphics.Resolution, 1);
  // ResX stays 640 because Resolution kept its default of 1.
  EXPECT_EQ(config.ResX, 640);
  EXPECT_STREQ(config.General.Language, "DE");
  EXPECT_STREQ(config.Network.MasterServerPath, "/perl/vtmaster.pl");
  EXPECT_EQ(config.Graphics.SmokeLevel, 50);
  EXPECT_EQ(config.Network.HostList, std::string(1000, 'h'));
}

TEST_F(ConfigTest, LongestTextThatFitsLoadsBack) {
  // The field holds 1024 characters, Save writes them, and Load must take them back.
  const std::string longest(ConfigStringSize - 1, 'h');
  Q7Config config;
  config.Load();
  SetConfigString(config.Network.HostList, longest);
  ASSERT_TRUE(config.Save());
  Q7Config again;
  again.Load();
  EXPECT_EQ(std::string(again.Network.HostList), longest);
}

TEST_F(ConfigTest, ResolutionGivesTheScreenSize) {
  const struct {
    int Resolution, X, Y;
  } cases[] = {{0, 320, 200}, {1, 640, 480}, {2, 800, 600}, {3, 1024, 768}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SetRegistryInt(GraphicsKey, "Resolution", c.Resolution));
    Q7Config config;
    config.Load();
    EXPECT_EQ(config.ResX, c.X) << c.Resolution;
    EXPECT_EQ(config.ResY, c.Y) << c.Resolution;
  }

  // A resolution outside the list leaves the size as it was.
  Q7Config config;
  // The file still holds Resolution 3 from the loop, giving 1024 × 768; loading 7 and then -1 into
  // the same object stores each value in Resolution but leaves ResX and ResY at that size.
  config.Load();
  for (const int unknown : {7, -1}) {
    ASSERT_TRUE(SetRegistryInt(GraphicsKey, "Resolution", unknown));
    config.Load();
    EXPECT_EQ(config.Graphics.Resolution, unknown);
    EXPECT_EQ(config.ResX, 1024) << unknown;
    EXPECT_EQ(config.ResY, 768) << unknown;
  }
}

TEST_F(ConfigTest, FourthKeyboardSetIsFixed) {
  // An unnamed value and the Kbd4 names are stored in Controls, yet Load must keep every key of
  // set 3 at its default.
  ASSERT_TRUE(SetRegistryInt(ControlsKey, "", 99));
  ASSERT_TRUE(SetRegistryInt(ControlsKey, "Kbd4Key1", 99));
  ASSERT_TRUE(SetRegistryInt(ControlsKey, "Kbd4Key12", 99));
  // A record built without Load supplies the defaults to compare against.
  const Q7Config defaults;
  Q7Config config;
  config.Load();
  for (int key = 0; key < KeysPerSet; ++key)
    EXPECT_EQ(config.Controls.Keyboard[3][key], defaults.Controls.Keyboard[3][key]) << key;
  EXPECT_EQ(config.Controls.Keyboard[3][0], 45);

  // Changed in memory, it is still not written.
  std::remove(SettingsPath.c_str());
  for (int key = 0; key < KeysPerSet; ++key) config.Controls.Keyboard[3][key] = 0x12345 + key;
  ASSERT_TRUE(config.Save());
  const std::string text = FileText();
  // 0x12345 and the values after it would be written as dwords beginning 0001234, so finding that
  // text would show that set 3 reached the file.
  EXPECT_EQ(text.find("0001234"), std::string::npos);
  // The unnamed Controls value is not written either.
  EXPECT_EQ(FileTree().Find(ControlsKey, ""), nullptr);
}

// A text containing a newline cannot be written: Save returns false but still writes the values
// before and after it in the table and in later sections.
TEST_F(ConfigTest, UnwritableTextFailsTheSaveButTheRestIsWritten) {
  Q7Config config;
  config.Load();
  SetConfigString(config.General.Language, "US");            // before Comment in the table
  SetConfigString(config.Network.Comment, "a\nb");
  config.Network.MasterKeepPeriod = 77;                       // after it
  SetConfigString(config.Explorer.EditorText, "Kate.exe");   // later section
  EXPECT_FALSE(config.Save());

  const os::RegistryTree tree = FileTree();
  EXPECT_EQ(tree.Find(NetworkKey, "Comment"), nullptr);
  const os::RegistryValue* language = tree.Find(GeneralKey, "Language");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->Text, "US");
  const os::RegistryValue* keep = tree.Find(NetworkKey, "MasterKeepPeriod");
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->Number, 77u);
  const os::RegistryValue* editor = tree.Find(ProductKey + "\\Explorer", "EditorText");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Text, "Kate.exe");
  // The gamepad buttons, kept in their own Gamepad section, are written as well.
  const os::RegistryValue* button = tree.Find(ProductKey + "\\Gamepad", "Button12");
  ASSERT_NE(button, nullptr);
}

// Save rewrites the file without dropping values the table does not know, whether they sit in an
// unknown section or next to table values in General.
TEST_F(ConfigTest, ValuesOutsideTheTableSurviveSaving) {
  ASSERT_TRUE(SetRegistryInt(ProductKey + "\\RoundPage", "Reload", 1));
  ASSERT_TRUE(SetRegistryString(GeneralKey, "ConsoleWindow", "10,20,300,400"));
  Q7Config config;
  config.Load();
  ASSERT_TRUE(config.Save());
  int reload = 0;
  ASSERT_TRUE(GetRegistryInt(ProductKey + "\\RoundPage", "Reload", reload));
  EXPECT_EQ(reload, 1);
  std::string placement;
  ASSERT_TRUE(GetRegistryString(GeneralKey, "ConsoleWindow", placement));
  EXPECT_EQ(placement, "10,20,300,400");
}

TEST_F(ConfigTest, ResetSectionResetsOnlyThatSection) {
  Q7Config config;
  config.Load();
  config.Controls.Keyboard[0][0] = 1;
  config.Controls.Keyboard[2][11] = 2;
  config.Controls.Keyboard[3][5] = 3;
  config.Controls.Button[0] = 4;  // the gamepad section
  config.Graphics.SmokeLevel = 5;
  SetConfigString(config.Network.LocalName, "Bob");
  // Resets only the table entries of the named section: every keyboard set, set 3 included,
  // returns to its defaults, while Button, kept in the Gamepad section, keeps 4.
  config.ResetSection("Controls");
  EXPECT_EQ(config.Controls.Keyboard[0][0], 81);
  EXPECT_EQ(config.Controls.Keyboard[2][11], 186);
  EXPECT_EQ(config.Controls.Keyboard[3][5], 34);
  EXPECT_EQ(config.Controls.Button[0], 4);
  EXPECT_EQ(config.Graphics.SmokeLevel, 5);
  EXPECT_STREQ(config.Network.LocalName, "Bob");

  // With no argument every section is reset.
  config.ResetSection();
  EXPECT_EQ(config.Controls.Button[0], -1);
  EXPECT_EQ(config.Graphics.SmokeLevel, 200);
  EXPECT_STREQ(config.Network.LocalName, "Unknown");
}

TEST_F(ConfigTest, DerivedPaths) {
  Q7Config config;
  config.Load();
  // ExePath must be the folder of the running test binary, with a trailing slash.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::string exePath = program.parent_path().string() + "/";
  EXPECT_EQ(std::string(config.ExePath), exePath);
  // After Load the current directory must equal the program's folder.
  EXPECT_EQ(std::filesystem::current_path().string() + "/", exePath);
  EXPECT_STREQ(config.General.LogPath, config.ExePath);

  // TempPath is a folder per user under TMPDIR, named from the uid, and must exist after Load with
  // mode 0700.
  const std::string tempPath = (Temp / "tmp") + "/vexil4-" + std::to_string(::getuid()) + "/";
  EXPECT_EQ(std::string(config.General.TempPath), tempPath);
  struct stat info {};
  ASSERT_EQ(::stat(tempPath.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ConfigTest, StoredFoldersGetATrailingSeparator) {
  const struct {
    const char* Stored;
    const char* Loaded;
  } cases[] = {{"x", "x/"}, {"x\\", "x\\"}, {"x/", "x/"}, {"Spieler/Neu", "Spieler/Neu/"}, {"", ""}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SetRegistryString(GeneralKey, "PlayerPath", c.Stored));
    ASSERT_TRUE(SetRegistryString(GeneralKey, "RoundPath", c.Stored));
    Q7Config config;
    config.Load();
    EXPECT_STREQ(config.General.PlayerPath, c.Loaded) << c.Stored;
    EXPECT_STREQ(config.General.RoundPath, c.Loaded) << c.Stored;
  }
}

TEST(ConfigPaths, AtPathsAndTruncation) {
  Q7Config config;
  SetConfigString(config.ExePath, "/Games/Vexil/");
  SetConfigString(config.General.TempPath, "/tmp/vexil4-1000/");
  EXPECT_EQ(config.AtExePath("Vexil.q7x"), "/Games/Vexil/Vexil.q7x");
  EXPECT_EQ(config.AtTempPath("round.q7s"), "/tmp/vexil4-1000/round.q7s");

  // TruncateExePath strips the ExePath prefix regardless of case, but only when the whole folder
  // with its slash matches, so "/Games/Vexil" and "/Games/Vexillum/..." stay as they are.
  const struct {
    const char* Path;
    const char* Truncated;
  } cases[] = {
      {"/Games/Vexil/Defs/Knight.q7d", "Defs/Knight.q7d"},
      {"/GAMES/vexil/Defs/Knight.q7d", "Defs/Knight.q7d"},
      {"/Games/Vexil/", ""},
      {"/Games/Vexil", "/Games/Vexil"},
      {"/Games/Vexillum/x.q7d", "/Games/Vexillum/x.q7d"},
      {"Defs/Knight.q7d", "Defs/Knight.q7d"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(config.TruncateExePath(c.Path), c.Truncated) << c.Path;

  // With an empty ExePath nothing is stripped.
  SetConfigString(config.ExePath, "");
  EXPECT_EQ(config.TruncateExePath("/Games/Vexil/x"), "/Games/Vexil/x");
}

// AddToList appends with ';' and skips an empty item or one already in the list regardless of
// case; items are compared whole, so a prefix of an item is still added.
TEST(ConfigLists, AddToListSkipsDuplicatesWithoutCase) {
  std::string list;
  Q7Config::AddToList(list, "Knights.q7d");
  EXPECT_EQ(list, "Knights.q7d");
  Q7Config::AddToList(list, "Castle.q7d");
  EXPECT_EQ(list, "Knights.q7d;Castle.q7d");
  Q7Config::AddToList(list, "KNIGHTS.Q7D");
  Q7Config::AddToList(list, "castle.q7d");
  Q7Config::AddToList(list, "");
  EXPECT_EQ(list, "Knights.q7d;Castle.q7d");
  Q7Config::AddToList(list, "Castle");  // a prefix of an item is another item
  EXPECT_EQ(list, "Knights.q7d;Castle.q7d;Castle");
}

// The reload list grows with every save of the engine: past 1024 characters nothing is lost on
// the way through the list, the file and back, and the file keeps it as one plain text value.
TEST_F(ConfigTest, ReloadListKeepsEveryItemPastTheTextLimit) {
  Q7Config config;
  config.Load();
  std::vector<std::string> items;
  // Sixty paths of about fifty characters each make the list far longer than a text field of the
  // record.
  for (int i = 0; i < 60; ++i)
    items.push_back("/home/anna/Vexil/Gespeicherte Spiele/Runde " + std::to_string(i) + ".q7s");
  for (const std::string& item : items) Q7Config::AddToList(config.Explorer.Reload, item);
  // Adding the first item again must not duplicate it.
  Q7Config::AddToList(config.Explorer.Reload, items.front());
  // More than twice the text field limit, so any cut at the limit would show.
  ASSERT_GT(config.Explorer.Reload.size(), 2 * (ConfigStringSize - 1));
  ASSERT_TRUE(config.Save());

  const os::RegistryTree tree = FileTree();
  const os::RegistryValue* stored = tree.Find(ProductKey + "\\Explorer", "Reload");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Type, os::RegistryValue::Kind::String);
  // Kept as one string value equal to the whole list.
  EXPECT_EQ(stored->Text, config.Explorer.Reload);

  Q7Config again;
  again.Load();
  std::string expected;
  // The expected list joins the sixty items once each, in the order they were added.
  for (const std::string& item : items) expected += (expected.empty() ? "" : ";") + item;
  EXPECT_EQ(again.Explorer.Reload, expected);

  // Emptied by the frontend, it goes from the file and loads empty.
  again.Explorer.Reload.clear();
  // Saving an empty list removes its value from the file.
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(FileTree().Find(ProductKey + "\\Explorer", "Reload"), nullptr);
  Q7Config emptied;
  emptied.Load();
  EXPECT_EQ(emptied.Explorer.Reload, "");
}

}  // namespace
