// split_screen_test.cpp -- full-screen rounds under a real X server (Xvfb): the Print key writes
// what the screen shows, and the pictures show one cell per local player with the background in
// the dividers between them and around a landscape narrower than the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/graphics/bitmap_file.h"
#include "common/group/group.h"
#include "common/group/group_bitmap.h"
#include "tests/app/engine_run.h"
#include "tests/support/xvfb_screen.h"

namespace {

namespace fs = std::filesystem;

// Players with the keyboard sets 0, 1, 3, 2 and the gamepad, in this order.
constexpr const char* Players[] = {"Anna.q7p", "Ben.q7p", "Cara.q7p", "Dora.q7p", "Emil.q7p"};

class SplitScreen : public EngineRun {
 protected:
  void SetUp() override {
    EngineRun::SetUp();
    if (!XvfbScreen::Available()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    ASSERT_NO_FATAL_FAILURE(LinkShippedContent());
    ::setenv("XDG_RUNTIME_DIR", (Folder / "run").c_str(), 1);
    const struct {
      const char* Name;
      int Colour, Control;
    } extra[] = {{"Cara", 2, 3}, {"Dora", 3, 2}, {"Emil", 4, 4}};
    for (const auto& player : extra) {
      fs::create_directories(Folder / "game" / (std::string(player.Name) + ".q7p"));
      std::ofstream(Folder / "game" / (std::string(player.Name) + ".q7p") / "Player.txt")
          << "[Player]\r\nName=" << player.Name << "\r\n\r\n[Preferences]\r\nColor=" << player.Colour
          << "\r\nControl=" << player.Control << "\r\n";
    }
    // The gold rush for up to five players.
    const fs::path split = Folder / "game/Split.q7s";
    fs::copy(fs::path(VEXIL_SOURCE_DIR) / "content/Scenarios/GoldRush.q7s", split);
    std::string text = ReadFile(split / "Scenario.txt");
    text.replace(text.find("MaxPlayer=4"), 11, "MaxPlayer=5");
    std::ofstream(split / "Scenario.txt", std::ios::binary) << text;
    Background = LoadBackground();
  }

  static Q7Surface8 LoadBackground() {
    Q7Group graphics;
    Q7Surface8 tile;
    GroupBitmap bitmap;
    std::string error;
    if (!graphics.Open(VEXIL_GAME_DIR "/Graphics.q7g") || !graphics.AccessEntry("Background.bmp") ||
        !ReadGroupBitmap(graphics, bitmap, nullptr, false, error)) {
      ADD_FAILURE() << "no background " << error;
      return tile;
    }
    tile.Width = bitmap.Width;
    tile.Height = bitmap.Height;
    tile.Pixels = std::move(bitmap.Pixels);
    return tile;
  }

  // Plays the round full screen on a screen of the size until it runs, presses Print and returns
  // the picture the engine wrote.
  Q7Surface8 Screenshot(const std::string& scenario, std::vector<std::string> players, int resolution,
                        const std::string& size) {
    WriteSettings("[Software\\Hobblequarters\\Vexil 4\\Graphics]\n\"Resolution\"=dword:0000000" +
                  std::to_string(resolution) + "\n");
    XvfbScreen screen(size, Folder);
    EXPECT_TRUE(screen.Running());
    const std::string recording = (Folder / "tmp" / (scenario + std::to_string(players.size()) + ".q7r")).string();
    Environment["VEXIL_RECORD"] = recording;
    Environment["QT_QPA_PLATFORM"] = "xcb";
    Environment["DISPLAY"] = screen.Display();
    players.insert(players.begin(), scenario);
    players.push_back("/Fullscreen");
    const fs::path picture = Folder / "game/Screenshots/Screen000.bmp";
    fs::remove(picture);
    ChildProcess engine(Program, players, Environment, Folder / "game");
    const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(recording) && engine.Running() && std::chrono::steady_clock::now() < started)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(engine.Running()) << LogText();
    EXPECT_TRUE(screen.Key("Print"));
    const auto written = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(picture) && engine.Running() && std::chrono::steady_clock::now() < written)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    engine.Signal(SIGTERM);
    EXPECT_EQ(engine.Wait(), 2);
    Q7Surface8 shot;
    const std::string bytes = ReadFile(picture);
    std::string error;
    EXPECT_TRUE(DecodeBitmap8(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), shot, error))
        << error << LogText();
    return shot;
  }

  // Whether the rectangle of the picture shows the background tile, as the screen tiles it.
  bool ShowsBackground(const Q7Surface8& shot, int x, int y, int width, int height) const {
    if (Background.Width <= 0 || x < 0 || y < 0 || x + width > shot.Width || y + height > shot.Height) return false;
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column)
        if (shot.At(column, row) != Background.At(column % Background.Width, row % Background.Height)) return false;
    return true;
  }

  Q7Surface8 Background;
};

TEST_F(SplitScreen, EachLocalPlayerHasACellWithDividersBetween) {
  const int rowsAbove = 200;  // every layout's upper row is at least this high at 640 × 480
  const struct {
    std::size_t Players;
    std::vector<int> Dividers;  // the first column of each divider in the upper row
    bool TwoRows;
  } cases[] = {{1, {}, false}, {2, {316}, false}, {3, {209, 422}, false}, {4, {316}, true}, {5, {209, 422}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Players);
    const Q7Surface8 shot = Screenshot("Split.q7s", {Players, Players + c.Players}, 1, "640x480");
    ASSERT_EQ(shot.Width, 640);
    ASSERT_EQ(shot.Height, 480);
    for (const int divider : c.Dividers) {
      EXPECT_TRUE(ShowsBackground(shot, divider, 0, 4, rowsAbove)) << divider;
      // The cells beside it show the round.
      EXPECT_FALSE(ShowsBackground(shot, divider - 4, 0, 4, rowsAbove)) << divider;
    }
    // Between two rows of cells a band of four rows shows the background.
    bool band = false;
    for (int y = rowsAbove; y < 280 && !band; ++y) band = ShowsBackground(shot, 0, y, 200, 4);
    EXPECT_EQ(band, c.TwoRows);
  }
}

TEST_F(SplitScreen, TheExactIslandIsCentredOnALargerScreen) {
  const Q7Surface8 shot = Screenshot("Island.q7s", {"Anna.q7p"}, 3, "1024x768");
  ASSERT_EQ(shot.Width, 1024);
  ASSERT_EQ(shot.Height, 768);
  // The island is 960 × 400: 32 columns of background on either side, rows above and below.
  EXPECT_TRUE(ShowsBackground(shot, 0, 0, 32, 700));
  EXPECT_TRUE(ShowsBackground(shot, 992, 0, 32, 700));
  EXPECT_TRUE(ShowsBackground(shot, 0, 0, 1024, 150));
  EXPECT_FALSE(ShowsBackground(shot, 32, 200, 4, 300));
  EXPECT_FALSE(ShowsBackground(shot, 988, 200, 4, 300));
}

// A round saved from the full screen carries the screen, shrunk, as its title picture.
TEST_F(SplitScreen, ASavedRoundShowsTheScreenAsItsTitle) {
  WriteSettings("[Software\\Hobblequarters\\Vexil 4\\Graphics]\n\"Resolution\"=dword:00000001\n");
  XvfbScreen screen("640x480", Folder);
  ASSERT_TRUE(screen.Running());
  const std::string recording = (Folder / "tmp" / "save.q7r").string();
  Environment["VEXIL_RECORD"] = recording;
  Environment["QT_QPA_PLATFORM"] = "xcb";
  Environment["DISPLAY"] = screen.Display();
  ChildProcess engine(Program, {"GoldRush.q7s", "Anna.q7p", "/Fullscreen"}, Environment, Folder / "game");
  const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(recording) && engine.Running() && std::chrono::steady_clock::now() < started)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_TRUE(screen.Key("F11"));  // a quick savegame
  fs::path saved;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (saved.empty() && engine.Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(Folder / "game", error))
      if (entry.path().extension() == ".q7s" && entry.path().parent_path() != Folder / "game" &&
          entry.is_regular_file())
        saved = entry.path();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  engine.Signal(SIGTERM);
  engine.Wait();
  ASSERT_FALSE(saved.empty()) << LogText();
  Q7Group group;
  ASSERT_TRUE(group.Open(saved.string())) << group.GetError();
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(group.LoadEntry("Title.bmp", bytes));
  Q7Surface8 title;
  std::string error;
  ASSERT_TRUE(DecodeBitmap8(bytes.data(), bytes.size(), title, error)) << error;
  EXPECT_EQ(title.Width, 225);
  EXPECT_EQ(title.Height, 150);
  // Not a blank picture: the landscape, the sky and the panels in their many colours.
  std::set<int> colours(title.Pixels.begin(), title.Pixels.end());
  EXPECT_GT(colours.size(), 20u);
}

// Console mode: each player of this machine watches the round in a window titled with their name.
TEST_F(SplitScreen, TheConsoleOpensAWindowForEachPlayer) {
  XvfbScreen screen("1024x768", Folder);
  ASSERT_TRUE(screen.Running());
  Environment["QT_QPA_PLATFORM"] = "xcb";
  Environment["DISPLAY"] = screen.Display();
  ChildProcess engine(Program, {"GoldRush.q7s", "Anna.q7p", "Ben.q7p"}, Environment, Folder / "game");
  bool anna = false, ben = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(anna && ben) && engine.Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    anna = anna || screen.HasWindowTitled("Anna");
    ben = ben || screen.HasWindowTitled("Ben");
  }
  EXPECT_TRUE(anna);
  EXPECT_TRUE(ben);
  EXPECT_FALSE(screen.HasWindowTitled("Cara"));
  engine.Signal(SIGTERM);
  engine.Wait();
}

}  // namespace
