// registry_test.cpp -- the settings tree (its text form) and the settings file shared by several
// processes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/os/charset.h"
#include "common/os/registry_file.h"
#include "common/os/registry_tree.h"
#include "tests/support/per_item_cost.h"
#include "tests/support/temp_folder.h"
#include "tests/support/writer_processes.h"

namespace {

namespace fs = std::filesystem;
using Kind = os::RegistryValue::Kind;

constexpr const char* General = "Software\\Hobblequarters\\Vexil 4\\General";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text of a string value, or a note saying why there is none.
std::string TextOf(const os::RegistryTree& tree, const char* key, const char* name) {
  const os::RegistryValue* value = tree.Find(key, name);
  if (!value) return "<missing>";
  if (value->Type != Kind::String) return "<not a string>";
  return value->Text;
}

long long NumberOf(const os::RegistryTree& tree, const char* key, const char* name) {
  const os::RegistryValue* value = tree.Find(key, name);
  return value && value->Type == Kind::Dword ? static_cast<long long>(value->Number) : -1;
}

// ---- the tree ----

TEST(RegistryTree, FormatParseRoundTrip) {
  const struct {
    const char* Name;
    const char* Text;
  } texts[] = {
      {"Quoted", "say \"hi\""},
      {"Path", "C:\\Games\\Vexil\\"},
      {"Umlaut", "Gr\xFC\xDF" "e \x80 5"},  // "Grüße € 5"
      {"Empty", ""},
      {"Na\"me]\\", "[x]=y;"},
      {"Controls1252", "\x81\x8D\x9D"},  // the code page's undefined bytes
  };
  os::RegistryTree tree;
  for (const auto& t : texts) ASSERT_TRUE(tree.SetString(General, t.Name, t.Text)) << t.Name;
  ASSERT_TRUE(tree.SetDword(General, "Zero", 0));
  ASSERT_TRUE(tree.SetDword(General, "All", 0xFFFFFFFF));
  ASSERT_TRUE(tree.SetString("Software\\Gr\xF6\xDF" "e", "Language", "DE"));

  const std::string text = tree.Format();
  // The file is UTF-8 and the quotes of the text survive escaped.
  EXPECT_NE(text.find("\"Umlaut\"=\"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 5\""), std::string::npos)
      << text;
  EXPECT_NE(text.find("[Software\\Gr\xC3\xB6\xC3\x9F" "e]"), std::string::npos) << text;

  os::RegistryTree back;
  std::string error;
  ASSERT_TRUE(back.Parse(text, error)) << error << "\n" << text;
  for (const auto& t : texts) EXPECT_EQ(TextOf(back, General, t.Name), t.Text) << t.Name;
  EXPECT_EQ(NumberOf(back, General, "Zero"), 0);
  EXPECT_EQ(NumberOf(back, General, "All"), 0xFFFFFFFFLL);
  EXPECT_EQ(TextOf(back, "Software\\Gr\xF6\xDF" "e", "Language"), "DE");
  EXPECT_EQ(back.Format(), text);
}

TEST(RegistryTree, NamesMatchWithoutCase) {
  os::RegistryTree tree;
  ASSERT_TRUE(tree.SetString("Software\\\xC4rger", "Language", "DE"));
  EXPECT_EQ(TextOf(tree, "SOFTWARE\\\xE4RGER", "language"), "DE");
  EXPECT_EQ(TextOf(tree, "Software\\\xC4rger", "Languag"), "<missing>");
  EXPECT_EQ(TextOf(tree, "Software\\\xC4rger2", "Language"), "<missing>");

  // Setting under another case replaces the value instead of adding a second one.
  ASSERT_TRUE(tree.SetDword("software\\\xE4rger", "LANGUAGE", 7));
  EXPECT_EQ(NumberOf(tree, "Software\\\xC4rger", "Language"), 7);
  const std::string text = tree.Format();
  EXPECT_EQ(text.find("Language"), text.rfind("Language")) << text;
  EXPECT_EQ(text.find("rger]"), text.rfind("rger]")) << text;

  EXPECT_TRUE(tree.Remove("SOFTWARE\\\xC4RGER", "language"));
  EXPECT_EQ(tree.Find("Software\\\xC4rger", "Language"), nullptr);
  EXPECT_FALSE(tree.Remove("Software\\\xC4rger", "Language"));
}

TEST(RegistryTree, RefusesWhatTheFileCannotHold) {
  const struct {
    const char* Key;
    const char* Name;
    const char* Text;
  } cases[] = {
      {"Soft]ware", "A", "x"}, {"Soft\nware", "A", "x"}, {"", "A", "x"},
      {"K", "A\tB", "x"},      {"K", "A", "line\nbreak"}, {"K", "A", "return\r"},
      {"K", "A", "bell\x07"},  {"K", "A", "delete\x7F"},
  };
  for (const auto& c : cases) {
    os::RegistryTree tree;
    EXPECT_FALSE(tree.SetString(c.Key, c.Name, c.Text)) << c.Key << "/" << c.Name << "/" << c.Text;
    EXPECT_TRUE(tree.Empty());
    std::string error;
    EXPECT_TRUE(tree.Parse(tree.Format(), error)) << error;
  }
}

TEST(RegistryTree, ParseRefusesMalformedText) {
  const struct {
    const char* Text;
    int Line;
  } cases[] = {
      {"\"A\"=\"1\"\n", 1},                                              // value outside a key
      {"Windows Registry Editor Version 5.00\n\n[K]\n\"A\"\"1\"\n", 4},  // missing '='
      {"[K]\n\"A\"=\"1\"\n\"B\"=\"abc\n", 3},                            // unterminated text
      {"[K]\n\"A\"=\"1\"\n\"B=\"x\"\n", 3},                              // broken name
      {"[K]\r\n\"A\"=\"1\"\r\n\"B\"=\"x\" y\r\n", 3},                    // junk after the text
      {"[K]\n\"A\"=dword:1234567g\n", 2},                                // bad dword
      {"[K]\n\"A\"=dword:123456789\n", 2},                               // dword too long
      {"[K]\n\"A\"=dword:\n", 2},
      {"[K]\n\"A\"=\n", 2},                                              // no value at all
      {"[K]\n\"A\"=\"1\"\n[L\n", 3},                                     // unclosed key
  };
  for (const auto& c : cases) {
    os::RegistryTree tree;
    ASSERT_TRUE(tree.SetString("Old", "Value", "x"));
    std::string error;
    EXPECT_FALSE(tree.Parse(c.Text, error)) << c.Text;
    EXPECT_NE(error.find("line " + std::to_string(c.Line)), std::string::npos)
        << c.Text << " gave: " << error;
    EXPECT_TRUE(tree.Empty()) << c.Text;  // neither the old values nor half of the new ones
  }
}

TEST(RegistryTree, ParseAcceptsExportedFiles) {
  const std::string text =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; written by hand\r\n"
      "[Software\\Hobblequarters\\Vexil 4\\General]\r\n"
      "  \"Language\" = \"EN\"  \r\n"
      "\"Debug\"=dword:0000ABcd\r\n"
      "\"Blob\"=hex:01,02\r\n"
      "\"Path\"=hex(2):41,00,00,00\r\n";
  os::RegistryTree tree;
  std::string error;
  ASSERT_TRUE(tree.Parse(text, error)) << error;
  EXPECT_EQ(TextOf(tree, General, "Language"), "EN");
  EXPECT_EQ(NumberOf(tree, General, "Debug"), 0xABCD);

  // Value types the programs do not use are kept as they stood and read as such.
  const os::RegistryValue* blob = tree.Find(General, "blob");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->Type, Kind::Other);
  ASSERT_TRUE(tree.SetString(General, "Language", "DE"));
  const std::string written = tree.Format();
  EXPECT_NE(written.find("\n\"Blob\"=hex:01,02\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\n\"Path\"=hex(2):41,00,00,00\n"), std::string::npos) << written;
  os::RegistryTree back;
  ASSERT_TRUE(back.Parse(written, error)) << error;
  EXPECT_EQ(back.Find(General, "Path")->Type, Kind::Other);
  EXPECT_EQ(TextOf(back, General, "Language"), "DE");
}

// A hand-edited file may name a key or a value twice: a key's lines gather under its first
// spelling, the first of two values counts and is the one changed, and removing takes every copy.
TEST(RegistryTree, NamesGivenTwice) {
  const std::string text =
      "[Software\\Twice]\n"
      "\"Language\"=\"DE\"\n"
      "\"Other\"=dword:00000001\n"
      "[SOFTWARE\\twice]\n"
      "\"LANGUAGE\"=\"US\"\n"
      "\"Later\"=\"x\"\n";
  os::RegistryTree tree;
  std::string error;
  ASSERT_TRUE(tree.Parse(text, error)) << error;
  EXPECT_EQ(TextOf(tree, "software\\TWICE", "language"), "DE");
  EXPECT_EQ(TextOf(tree, "Software\\Twice", "Later"), "x");
  ASSERT_TRUE(tree.SetString("Software\\Twice", "Language", "FR"));
  EXPECT_EQ(tree.Format(),
            "Windows Registry Editor Version 5.00\n"
            "\n[Software\\Twice]\n"
            "\"Language\"=\"FR\"\n"
            "\"Other\"=dword:00000001\n"
            "\"LANGUAGE\"=\"US\"\n"
            "\"Later\"=\"x\"\n");
  EXPECT_TRUE(tree.Remove("Software\\Twice", "language"));
  EXPECT_EQ(TextOf(tree, "Software\\Twice", "Language"), "<missing>");
  EXPECT_EQ(NumberOf(tree, "Software\\Twice", "Other"), 1);
  EXPECT_EQ(TextOf(tree, "Software\\Twice", "Later"), "x");
  ASSERT_TRUE(tree.SetString("Software\\Twice", "Language", "EN"));
  EXPECT_EQ(TextOf(tree, "Software\\Twice", "LANGUAGE"), "EN");
  EXPECT_FALSE(tree.Remove("Software\\Twice", "Missing"));
  EXPECT_FALSE(tree.Remove("Software\\Nowhere", "Language"));
}

// Loading costs the same per value for a file of a hundred thousand values as for one of a
// thousand, and so does saving, whether the values sit under many keys or under one: the text is
// parsed, every value looked up and changed, and the text written again.
TEST(RegistryTree, CostPerValueDoesNotGrowWithTheFile) {
  const struct {
    const char* Name;
    bool KeyPerValue;
  } layouts[] = {{"a key per value", true}, {"all values under one key", false}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.Name);
    const auto secondsPerValue = [&](int count) {
      std::vector<std::pair<std::string, std::string>> names;
      std::string text = "Windows Registry Editor Version 5.00\n";
      for (int i = 0; i < count; ++i) {
        const std::string key = layout.KeyPerValue ? "Software\\Test\\Key" + std::to_string(i) : "Software\\Test";
        const std::string name = layout.KeyPerValue ? "Value" : "Value" + std::to_string(i);
        if (layout.KeyPerValue || i == 0) text += "\n[" + key + "]\n";
        text += "\"" + name + "\"=dword:00000001\n";
        names.emplace_back(key, name);
      }
      return SecondsPerItem(names.size(), [&] {
        os::RegistryTree tree;
        std::string error;
        EXPECT_TRUE(tree.Parse(text, error)) << error;
        std::size_t found = 0;
        for (const auto& [key, name] : names) {
          // Asked in another case, as a hand-edited file may have it.
          found += NumberOf(tree, key.c_str(), os::FoldCaseCp1252(name).c_str()) == 1;
          tree.SetDword(key, name, 2);
        }
        EXPECT_EQ(found, names.size());
        EXPECT_EQ(tree.Format().size(), text.size());
      });
    };
    const double small = secondsPerValue(1000);
    const double large = secondsPerValue(100000);
    EXPECT_LT(large / small, LinearCostRatioLimit)
        << "per value: " << small * 1e9 << " ns for 1000 values, " << large * 1e9 << " ns for 100000";
  }
}

// ---- the file ----

class RegistryFileTest : public ::testing::Test {
 protected:
  std::string SettingsPath() const { return Temp / "config/Hobblequarters/Vexil 4.reg"; }

  // The file as any other reader would parse it.
  os::RegistryTree OnDisk() const {
    os::RegistryTree tree;
    std::string error;
    EXPECT_TRUE(tree.Parse(ReadFile(SettingsPath()), error)) << error;
    return tree;
  }

  // Names in the settings folder other than the settings file and its lock.
  std::vector<std::string> Strays() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(SettingsPath()).parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name != "Vexil 4.reg" && name != "Vexil 4.reg.lock") names.push_back(name);
    }
    return names;
  }

  static bool SetText(os::RegistryFile& file, const char* name, const char* text) {
    std::string notice;
    return file.Update(
        [&](os::RegistryTree& tree) { return tree.SetString(General, name, text); }, notice);
  }

  TempFolder Temp;
};

TEST_F(RegistryFileTest, UpdateCreatesTheFileAndKeepsOthersChanges) {
  os::RegistryFile file(SettingsPath());
  os::RegistryTree tree;
  std::string notice;
  ASSERT_TRUE(file.Read(tree, notice));  // no file yet: empty
  EXPECT_TRUE(tree.Empty());
  EXPECT_EQ(notice, "");

  ASSERT_TRUE(SetText(file, "Language", "DE"));
  EXPECT_EQ(TextOf(OnDisk(), General, "Language"), "DE");

  // A change made by somebody else in the meantime survives the next update.
  os::RegistryTree other = OnDisk();
  ASSERT_TRUE(other.SetDword(General, "Other", 42));
  std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << other.Format();
  ASSERT_TRUE(SetText(file, "Player", "Ren\xE9"));

  ASSERT_TRUE(file.Read(tree, notice));
  EXPECT_EQ(notice, "");
  EXPECT_EQ(TextOf(tree, General, "Language"), "DE");
  EXPECT_EQ(NumberOf(tree, General, "Other"), 42);
  EXPECT_EQ(TextOf(tree, General, "Player"), "Ren\xE9");
  EXPECT_EQ(TextOf(OnDisk(), General, "Player"), "Ren\xE9");
  EXPECT_EQ(Strays(), std::vector<std::string>{});
}

TEST_F(RegistryFileTest, UnreadableFileIsSetAside) {
  const std::string broken = "[General]\n\"Language\"=\"DE\n";
  fs::create_directories(fs::path(SettingsPath()).parent_path());
  std::ofstream(SettingsPath(), std::ios::binary) << broken;

  os::RegistryFile file(SettingsPath());
  os::RegistryTree tree;
  std::string notice;
  ASSERT_TRUE(file.Read(tree, notice));
  EXPECT_TRUE(tree.Empty());
  EXPECT_NE(notice, "");
  EXPECT_EQ(ReadFile(SettingsPath() + ".bad"), broken);
  EXPECT_FALSE(fs::exists(SettingsPath()));

  // The next save starts afresh and leaves the set-aside file alone.
  ASSERT_TRUE(SetText(file, "Language", "EN"));
  EXPECT_EQ(TextOf(OnDisk(), General, "Language"), "EN");
  EXPECT_EQ(ReadFile(SettingsPath() + ".bad"), broken);
}

TEST_F(RegistryFileTest, FailedChangeStillWritesTheRest) {
  os::RegistryFile file(SettingsPath());
  std::string notice;
  EXPECT_FALSE(file.Update(
      [](os::RegistryTree& tree) {
        const bool good = tree.SetString(General, "Good", "yes");
        const bool bad = tree.SetString(General, "Bad", "two\nlines");
        return good && bad;
      },
      notice));
  EXPECT_EQ(TextOf(OnDisk(), General, "Good"), "yes");
  EXPECT_EQ(TextOf(OnDisk(), General, "Bad"), "<missing>");
  EXPECT_EQ(Strays(), std::vector<std::string>{});
}

// A settings file that is a symbolic link (to a folder of configuration kept elsewhere, say) stays
// a link: saving replaces the file it points to, beside that file, and keeps its other values.
TEST_F(RegistryFileTest, SavingThroughALinkReplacesItsTarget) {
  const struct {
    const char* Name;
    const char* Link;    // what the settings file points to; "@" stands for the test's folder
    const char* Middle;  // a second link in between, pointing to the real file ("" for none)
    bool TargetExists;
  } cases[] = {
      {"absolute link", "@/elsewhere/real.reg", "", true},
      {"relative link", "../../elsewhere/real.reg", "", true},
      {"link to a link", "@/middle.reg", "elsewhere/real.reg", true},
      {"link to a file not yet written", "@/elsewhere/real.reg", "", false},
  };
  const fs::path real = Temp.Path() / "elsewhere/real.reg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Temp.Path() / "config");
    fs::remove_all(real.parent_path());
    fs::remove(Temp.Path() / "middle.reg");
    fs::create_directories(fs::path(SettingsPath()).parent_path());
    fs::create_directories(real.parent_path());
    if (c.TargetExists) {
      os::RegistryTree old;
      ASSERT_TRUE(old.SetDword(General, "Kept", 7));
      std::ofstream(real, std::ios::binary) << old.Format();
    }
    std::string link = c.Link;
    if (link[0] == '@') link = Temp.Path().string() + link.substr(1);
    fs::create_symlink(link, SettingsPath());
    if (*c.Middle) fs::create_symlink(c.Middle, Temp.Path() / "middle.reg");

    os::RegistryFile file(SettingsPath());
    ASSERT_TRUE(SetText(file, "Language", "DE"));
    ASSERT_TRUE(SetText(file, "Player", "Anna"));

    std::error_code notALink;
    EXPECT_EQ(fs::read_symlink(SettingsPath(), notALink).string(), link);
    if (*c.Middle) {
      EXPECT_TRUE(fs::is_symlink(Temp.Path() / "middle.reg"));
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
    os::RegistryTree stored;
    std::string error;
    ASSERT_TRUE(stored.Parse(ReadFile(real), error)) << error;
    EXPECT_EQ(TextOf(stored, General, "Language"), "DE");
    EXPECT_EQ(TextOf(stored, General, "Player"), "Anna");
    EXPECT_EQ(NumberOf(stored, General, "Kept"), c.TargetExists ? 7 : -1);
    EXPECT_EQ(Strays(), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1);
  }
}

// A linked file that cannot be read is set aside beside itself; the link stays and the next save
// writes a fresh file where it points.
TEST_F(RegistryFileTest, UnreadableTargetOfALinkIsSetAsideBesideIt) {
  const fs::path real = Temp.Path() / "elsewhere/real.reg";
  fs::create_directories(real.parent_path());
  fs::create_directories(fs::path(SettingsPath()).parent_path());
  const std::string broken = "not a settings file\n";
  std::ofstream(real, std::ios::binary) << broken;
  fs::create_symlink(real, SettingsPath());

  os::RegistryFile file(SettingsPath());
  os::RegistryTree tree;
  std::string notice;
  ASSERT_TRUE(file.Read(tree, notice));
  EXPECT_TRUE(tree.Empty());
  EXPECT_NE(notice.find(real.string() + ".bad"), std::string::npos) << notice;
  EXPECT_EQ(ReadFile(real.string() + ".bad"), broken);
  EXPECT_TRUE(fs::is_symlink(SettingsPath()));

  ASSERT_TRUE(SetText(file, "Language", "EN"));
  EXPECT_TRUE(fs::is_symlink(SettingsPath()));
  EXPECT_EQ(TextOf(OnDisk(), General, "Language"), "EN");
  EXPECT_EQ(ReadFile(real.string() + ".bad"), broken);
}

// Two processes saving in a loop: every save is a locked read-change-replace, so the file always
// parses for a reader and ends with both processes' last values.
TEST_F(RegistryFileTest, TwoProcessesSavingInALoop) {
  constexpr int Rounds = 200;
  os::RegistryFile file(SettingsPath());
  const auto saveInALoop = [&](int child) {
    const std::string own = "Child" + std::to_string(child);
    int failures = 0;
    for (int round = 0; round < Rounds; ++round) {
      std::string notice;
      const bool saved = file.Update(
          [&](os::RegistryTree& tree) {
            // The other process must not have brought back an older value of ours.
            const os::RegistryValue* last = tree.Find(General, own);
            if (round > 0 && (!last || last->Number != static_cast<std::uint32_t>(round - 1)))
              ++failures;
            return tree.SetDword(General, own, static_cast<std::uint32_t>(round)) &&
                   tree.SetString(General, "Shared", own + " " + std::to_string(round));
          },
          notice);
      if (!saved || !notice.empty()) ++failures;
    }
    return failures == 0;
  };

  // Meanwhile this process reads the file over and over: once it exists, it is never missing,
  // empty or half written.
  int torn = 0;
  bool seen = false;
  const auto read = [&] {
    const std::string text = ReadFile(SettingsPath());
    os::RegistryTree tree;
    std::string error;
    if (!text.empty()) seen = true;
    if (seen && (!tree.Parse(text, error) || tree.Empty())) ++torn;
  };
  EXPECT_EQ(RunWritersWhileLooking(2, saveInALoop, read), std::vector<std::string>{});
  EXPECT_EQ(torn, 0);

  const os::RegistryTree tree = OnDisk();
  EXPECT_EQ(NumberOf(tree, General, "Child0"), Rounds - 1);
  EXPECT_EQ(NumberOf(tree, General, "Child1"), Rounds - 1);
  const std::string shared = TextOf(tree, General, "Shared");
  EXPECT_TRUE(shared == "Child0 " + std::to_string(Rounds - 1) ||
              shared == "Child1 " + std::to_string(Rounds - 1))
      << shared;
  EXPECT_EQ(Strays(), std::vector<std::string>{});
}

}  // namespace
