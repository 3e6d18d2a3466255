// player_file_test.cpp -- whole player files: read, changed and written back (checked with our
// reader and with Python's), new crew members beside old ones of the same name, hostile group and
// crew names that must stay inside the file, and failed saves that must leave the old file alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/core/random.h"
#include "common/player/crew_names.h"
#include "common/player/player_file.h"
#include "tests/player/player_fixture.h"

namespace {

using namespace playertest;
using Strings = std::vector<std::string>;

class PlayerFileTest : public GroupTest {
 protected:
  // Writes a compressed group image under the work folder and returns the path that the load and
  // save functions take.
  std::string SavePlayer(const std::string& name, const std::vector<ImageEntry>& entries) {
    SaveCompressed(Work() / name, GroupImage(entries));
    return At(name);
  }

  // Bolko has a portrait, Fenna carries an extra Notes.txt beside her core and portrait, and Grimm
  // has no portrait.
  std::vector<ImageEntry> Anna(const std::string& portrait = Portrait(0)) {
    return {
        {"Player.txt", "[Player]\r\nName=Anna\r\nScore=40\r\n"},
        {"Portrait.bmp", portrait},
        InfoEntry("Bolko.q7i", InfoText("Bolko", "Experience=900\r\n"), Portrait(1)),
        ImageEntry("Fenna.q7i", GroupImage({{"ObjectInfo.txt", InfoText("Fenna")}, {"Notes.txt", "her own"},
                                            {"Portrait.bmp", Portrait(2)}}), true),
        InfoEntry("Grimm.q7i", InfoText("Grimm")),
    };
  }

  // Lists the file through the Python reader, a check of the saved bytes that doesn't rely on our
  // own reader.
  std::optional<EntryList> Python(const std::string& path) const {
    return PythonEntries(path, Temp.Path() / "python");
  }

  // LoadPlayerFile fills Core and Infos and reports a failure in Error; SavePlayerFile writes the
  // same three back.
  Q7PlayerCore Core;
  Q7ObjectInfoList Infos;
  std::string Error;
};

TEST_F(PlayerFileTest, ARoundTripKeepsEveryGroupAndPortraitAndAddsTheNewMember) {
  const std::string path = SavePlayer("Anna.q7p", Anna());
  ASSERT_TRUE(LoadPlayerFile(path, Core, Infos, Error)) << Error;
  // All three crew groups hold a core, so all three load.
  ASSERT_EQ(Infos.Count(), 3);
  Core.Score = 99;
  Infos.Find("Bolko")->Core.Experience = 5000;
  // A names list that gives an existing member's name.
  Q7Random random;
  random.InitRandom(7);
  // The names list holds only Bolko, which is taken, so New numbers both the crew name and the
  // group file as Bolko 2.
  Q7ObjectInfo& added = Infos.New(IdFromText("VXIL"), nullptr, NameFromList("Bolko\r\n", random));
  added.PortraitBytes = AsVector(Portrait(9));
  ASSERT_TRUE(SavePlayerFile(path, Core, Infos, Error)) << Error;
  // The save must leave nothing in the scratch folder, on success as on failure.
  EXPECT_TRUE(fs::is_empty(Scratch())) << "a temporary file was left";

  // Another reader first: every group there, in order, with its bytes.
  const std::optional<EntryList> entries = Python(path);
  ASSERT_TRUE(entries) << "Python could not read the player file";
  // Groups keep their order and their unknown entries, though Notes.txt now follows Fenna's core
  // and portrait; the new member's group comes last.
  EXPECT_EQ(EntryNames(*entries),
            (Strings{"Player.txt", "Portrait.bmp", "Bolko.q7i/ObjectInfo.txt", "Bolko.q7i/Portrait.bmp",
                     "Fenna.q7i/ObjectInfo.txt", "Fenna.q7i/Portrait.bmp", "Fenna.q7i/Notes.txt",
                     "Grimm.q7i/ObjectInfo.txt", "Bolko 2.q7i/ObjectInfo.txt", "Bolko 2.q7i/Portrait.bmp"}));
  const auto stored = AsMap(*entries);
  EXPECT_EQ(stored.at("Portrait.bmp"), Portrait(0));
  EXPECT_EQ(stored.at("Bolko.q7i/Portrait.bmp"), Portrait(1));
  EXPECT_EQ(stored.at("Fenna.q7i/Portrait.bmp"), Portrait(2));
  EXPECT_EQ(stored.at("Fenna.q7i/Notes.txt"), "her own");
  EXPECT_EQ(stored.at("Bolko 2.q7i/Portrait.bmp"), Portrait(9));
  EXPECT_NE(stored.at("Bolko.q7i/ObjectInfo.txt").find("Experience=5000\r\n"), std::string::npos);
  EXPECT_NE(stored.at("Bolko 2.q7i/ObjectInfo.txt").find("Name=Bolko 2\r\n"), std::string::npos);
  EXPECT_NE(stored.at("Player.txt").find("Score=99\r\n"), std::string::npos);

  Q7PlayerCore core;
  Q7ObjectInfoList infos;
  ASSERT_TRUE(LoadPlayerFile(path, core, infos, Error)) << Error;
  EXPECT_EQ(core.Score, 99);
  ASSERT_EQ(infos.Count(), 4);
  EXPECT_EQ(infos.Find("Bolko")->Core.Experience, 5000);
  EXPECT_EQ(infos.Find("Bolko 2")->Filename, "Bolko 2.q7i");
  // Every member, the new one included, must reload with the same core text and portrait bytes.
  for (const auto& info : Infos.Infos) {
    const Q7ObjectInfo* again = infos.Find(info->Core.Name);
    ASSERT_NE(again, nullptr) << info->Core.Name;
    EXPECT_EQ(again->Core.Write(), info->Core.Write()) << info->Core.Name;
    EXPECT_EQ(again->PortraitBytes, info->PortraitBytes) << info->Core.Name;
  }
}

TEST_F(PlayerFileTest, ANewFileHoldsThePlayerAndItsNewCrew) {
  std::strcpy(Core.Name, "Ben");
  // The first Hedda keeps her name and the second becomes Hedda 2; only the first gets a
  // Portrait.bmp, since the second's bytes are empty.
  Infos.New(IdFromText("VXIL"), nullptr, "Hedda").PortraitBytes = AsVector(Portrait(4));
  Infos.New(IdFromText("VXIL"), nullptr, "Hedda");
  ASSERT_TRUE(SavePlayerFile(At("Ben.q7p"), Core, Infos, Error)) << Error;
  // The save creates the file from nothing and leaves no other file beside it.
  EXPECT_EQ(Snapshot(Work()).size(), 1u) << "only the player file";
  const std::optional<EntryList> entries = Python(At("Ben.q7p"));
  ASSERT_TRUE(entries);
  EXPECT_EQ(EntryNames(*entries), (Strings{"Player.txt", "Hedda.q7i/ObjectInfo.txt", "Hedda.q7i/Portrait.bmp",
                                           "Hedda 2.q7i/ObjectInfo.txt"}));
  EXPECT_EQ(AsMap(*entries).at("Hedda.q7i/Portrait.bmp"), Portrait(4));
}

TEST_F(PlayerFileTest, HostileNamesStayInsideTheFile) {
  std::vector<ImageEntry> entries = Anna();
  entries.push_back(InfoEntry("../../x.q7i", InfoText("Escaper")));
  entries.push_back(InfoEntry("sub/y.q7i", InfoText("Slasher")));
  const std::string path = SavePlayer("Anna.q7p", entries);
  ASSERT_TRUE(LoadPlayerFile(path, Core, Infos, Error)) << Error;
  // The groups at ../../x.q7i and sub/y.q7i don't load, leaving Anna's three members.
  EXPECT_EQ(Infos.Count(), 3);
  // These get group names from the last part of their names: evil.q7i, then Crew.q7i for a name
  // with nothing after its slash.
  Infos.New(0, nullptr, "../../etc/evil");
  Infos.New(0, nullptr, "sub/");
  // Group names set from outside that are paths: the members' names are used instead.
  Infos.New(0, nullptr, "Pathed").Filename = "../../z.q7i";
  Infos.New(0, nullptr, "Rooted").Filename = "/tmp/abs.q7i";
  Infos.New(0, nullptr, "Twin").Filename = "bolko.Q7I";  // another member's group
  ASSERT_TRUE(SavePlayerFile(path, Core, Infos, Error)) << Error;

  // Under the temporary root only the two folders and the player file may exist, so no name led
  // the save to write anywhere else.
  const auto tree = Snapshot(Temp.Path());
  Strings items;
  for (const auto& [item, bytes] : tree) items.push_back(item);
  EXPECT_EQ(items, (Strings{"scratch", "work", "work/Anna.q7p"}));
  EXPECT_FALSE(fs::exists("/tmp/abs.q7i"));

  const std::optional<EntryList> stored = Python(path);
  ASSERT_TRUE(stored);
  EXPECT_EQ(EntryNames(*stored),
            (Strings{"Player.txt", "Portrait.bmp",
                     // Left as they were, never read nor written, now before the groups written anew.
                     "../../x.q7i/ObjectInfo.txt", "sub/y.q7i/ObjectInfo.txt",
                     "Bolko.q7i/ObjectInfo.txt", "Bolko.q7i/Portrait.bmp",
                     "Fenna.q7i/ObjectInfo.txt", "Fenna.q7i/Portrait.bmp", "Fenna.q7i/Notes.txt",
                     "Grimm.q7i/ObjectInfo.txt", "evil.q7i/ObjectInfo.txt", "Crew.q7i/ObjectInfo.txt", "Pathed.q7i/ObjectInfo.txt",
                     "Rooted.q7i/ObjectInfo.txt", "Twin.q7i/ObjectInfo.txt"}));
  // The unread group is copied byte for byte and not rebuilt from a core.
  EXPECT_EQ(AsMap(*stored).at("../../x.q7i/ObjectInfo.txt"), InfoText("Escaper"));
  // Twin's group name matched Bolko's without case, so Twin went to Twin.q7i and Bolko's core
  // still holds his own name.
  EXPECT_NE(AsMap(*stored).at("Bolko.q7i/ObjectInfo.txt").find("Name=Bolko\r\n"), std::string::npos);
}

TEST_F(PlayerFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
  const std::string path = SavePlayer("Anna.q7p", Anna());
  ASSERT_TRUE(LoadPlayerFile(path, Core, Infos, Error)) << Error;
  Core.Score = 1;
  Infos.Find("Grimm")->Core.Experience = 1;
  // Anna's three members plus this one, with a portrait, make four to save.
  Infos.New(0, nullptr, "Newcomer").PortraitBytes = AsVector(Portrait(5));
  // Every name the player group's rewrite could write its new file under beside the old one is
  // taken: the crew groups are made, the player group cannot be written.
  const auto rewriteName = [this](int number) {
    // Names run from Anna.000 to Anna.999, with %03d giving three digits.
    char name[16];
    std::snprintf(name, sizeof name, "Anna.%03d", number);
    return Work() / name;
  };
  // A thousand empty files take every name, so the player group's rewrite has none left.
  for (int number = 0; number <= 999; ++number) WriteBytes(rewriteName(number), "");
  const auto before = Snapshot(Work());
  EXPECT_FALSE(SavePlayerFile(path, Core, Infos, Error));
  EXPECT_FALSE(Error.empty());
  // The whole folder is compared with its bytes, so the crew groups made before the failure must
  // have left nothing behind either.
  EXPECT_TRUE(Snapshot(Work()) == before) << "the player file changed, or a file was left";
  EXPECT_TRUE(fs::is_empty(Scratch())) << "a temporary file was left";
  for (int number = 0; number <= 999; ++number) fs::remove(rewriteName(number));

  // A crew group that cannot be opened fails the save before anything is written.
  const std::string other = SavePlayer("Other.q7p", {{"Player.txt", ""}, {"Bolko.q7i", "not a group"}});
  const auto otherBefore = Snapshot(Work());
  EXPECT_FALSE(SavePlayerFile(other, Core, Infos, Error));
  EXPECT_FALSE(Error.empty());
  EXPECT_TRUE(Snapshot(Work()) == otherBefore);
  EXPECT_TRUE(fs::is_empty(Scratch()));

  // With the names free again the same save goes through.
  Error.clear();
  // The same Core and Infos, untouched by both failures, now save; reloaded, they hold Score 1 and
  // four members.
  ASSERT_TRUE(SavePlayerFile(path, Core, Infos, Error)) << Error;
  Q7PlayerCore core;
  Q7ObjectInfoList infos;
  ASSERT_TRUE(LoadPlayerFile(path, core, infos, Error)) << Error;
  EXPECT_EQ(core.Score, 1);
  EXPECT_EQ(infos.Count(), 4);
}

TEST_F(PlayerFileTest, APlayerFolderLoadsAndSaves) {
  // A folder named like a player file, with a child folder as the crew group, stands in place of a
  // packed group.
  WriteBytes(Work() / "Folder.q7p" / "Player.txt", "[Player]\r\nName=Folded\r\n");
  WriteBytes(Work() / "Folder.q7p" / "Bolko.q7i" / "ObjectInfo.txt", InfoText("Bolko"));
  WriteBytes(Work() / "Folder.q7p" / "Bolko.q7i" / "Portrait.bmp", Portrait(6));
  ASSERT_TRUE(LoadPlayerFile(At("Folder.q7p"), Core, Infos, Error)) << Error;
  EXPECT_STREQ(Core.Name, "Folded");
  ASSERT_EQ(Infos.Count(), 1);
  EXPECT_EQ(AsString(Infos.Infos[0]->PortraitBytes), Portrait(6));
  Infos.Infos[0]->Core.Rounds = 3;
  // The save writes back into the folder, so the reload sees Rounds 3 and the same portrait.
  ASSERT_TRUE(SavePlayerFile(At("Folder.q7p"), Core, Infos, Error)) << Error;
  Q7ObjectInfoList infos;
  ASSERT_TRUE(LoadPlayerFile(At("Folder.q7p"), Core, infos, Error)) << Error;
  ASSERT_EQ(infos.Count(), 1);
  EXPECT_EQ(infos.Infos[0]->Core.Rounds, 3);
  EXPECT_EQ(AsString(infos.Infos[0]->PortraitBytes), Portrait(6));
}

TEST_F(PlayerFileTest, UnreadablePlayersAreRefusedWithAReason) {
  const struct {
    const char* What;
    std::function<void()> Make;
  } cases[] = {
      {"missing", [] {}},
      {"no core", [&] { SavePlayer("Bad.q7p", {{"Portrait.bmp", Portrait(1)}}); }},
      {"not a group", [&] { WriteBytes(Work() / "Bad.q7p", "plain text"); }},
  };
  for (const auto& c : cases) {
    // Clears what the previous case made, file or folder, so each case starts with no Bad.q7p.
    fs::remove_all(Work() / "Bad.q7p");
    c.Make();
    Error.clear();
    // Each refusal must come with a message in Error, not just false.
    EXPECT_FALSE(LoadPlayerFile(At("Bad.q7p"), Core, Infos, Error)) << c.What;
    EXPECT_FALSE(Error.empty()) << c.What;
  }
}

}  // namespace
