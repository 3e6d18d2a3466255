// crew_course_test.cpp -- a shipped crew member runs the course of crew_course.h in
// vexil-headless, steered by its scenario script: where it ends, the tunnel it dug in the saved
// landscape (extracted with q7group and read byte by byte), and the same round twice.
#include "tests/game/crew_course.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/headless_fixture.h"

namespace roundtest {
namespace {

struct Stage {
  int Number = 0, X = 0, Y = 0;
  std::string Action;
};

// The "STAGE" lines the course script logs.
std::vector<Stage> Stages(const RunResult& run) {
  std::vector<Stage> stages;
  for (const std::string& line : run.ErrLines()) {
    const std::size_t at = line.find("STAGE ");
    if (at == std::string::npos) continue;
    std::istringstream fields(line.substr(at + 6));
    Stage stage;
    fields >> stage.Number >> stage.X >> stage.Y >> stage.Action;
    stages.push_back(stage);
  }
  return stages;
}

// The pixel values of an uncompressed 8-bit bitmap, top row first.
struct Bitmap {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;
  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};
Bitmap ReadBitmap8(const std::string& bytes) {
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
                                      static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
                                      static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
  };
  Bitmap bitmap;
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return bitmap;
  const std::uint32_t offset = u32(10), width = u32(18), height = u32(22);
  if (static_cast<std::uint8_t>(bytes[28]) != 8 || u32(30) != 0 || width > 10000 || height > 10000) return bitmap;
  const std::size_t stride = (width + 3) & ~3u;
  if (offset + stride * height > bytes.size()) return bitmap;
  bitmap.Width = static_cast<int>(width);
  bitmap.Height = static_cast<int>(height);
  for (std::uint32_t row = 0; row < height; ++row) {
    const std::size_t from = offset + (height - 1 - row) * stride;
    bitmap.Pixels.insert(bitmap.Pixels.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                         bytes.begin() + static_cast<std::ptrdiff_t>(from + width));
  }
  return bitmap;
}

class CrewCourse : public HeadlessFixture {
 protected:
  std::string ShippedPlayer() const { return (fs::path(VEXIL_GAME_DIR) / "Anna.q7p").string(); }
};

TEST_F(CrewCourse, CrewMemberScalesDigsSwimsAndArrivesOnTheFarBank) {
  if (!UseShippedContent()) GTEST_SKIP() << "the content has not been built";
  const std::string scenario = WriteCrewCourse(Folder);
  const std::string saved = (Folder / "out" / "S.q7s").string();
  const auto run = [&] {
    return Run({"--frames", "3000", "--digest-every", "100", "--objects", "--save", saved, scenario, ShippedPlayer()});
  };
  const RunResult first = run();
  ASSERT_EQ(first.ExitCode, 0) << first.Err;
  for (const std::string& line : first.ErrLines()) EXPECT_EQ(line.find("::"), std::string::npos) << line;

  // On the far bank, at rest.
  std::istringstream out(first.Out);
  int found = 0;
  for (std::string line; std::getline(out, line);) {
    std::istringstream fields(line);
    std::string tag, id, action;
    int number = 0, x = 0, y = 0, con = 0;
    fields >> tag >> number >> id >> x >> y >> con >> action;
    if (tag != "object" || id != "VXIL") continue;
    ++found;
    EXPECT_GT(x, course::FarBank) << line;
    EXPECT_LT(y, course::FarBankTop) << line;
    EXPECT_EQ(action, "Walk") << line;
  }
  EXPECT_EQ(found, 1) << first.Out;

  // The way there: scaling the wall, digging, swimming, scaling the bank, each stage reached.
  const std::vector<Stage> stages = Stages(first);
  ASSERT_FALSE(stages.empty()) << first.Err;
  EXPECT_EQ(stages.back().Number, 5);
  std::vector<std::string> actions;
  for (const Stage& stage : stages)
    if (actions.empty() || actions.back() != stage.Action) actions.push_back(stage.Action);
  const std::vector<std::string> expected = {"Scale", "Dig", "Swim", "Scale", "Walk"};
  std::size_t next = 0;
  for (const std::string& action : actions)
    if (next < expected.size() && action == expected[next]) ++next;
  EXPECT_EQ(next, expected.size()) << testing::PrintToString(actions);

  // The tunnel in the saved landscape: a shaft 40 deep from the ground, a gallery to the cliff;
  // the ground around it and the wall are still earth.
  const std::string extracted = (Folder / "out" / "Landscape.bmp").string();
  const RunResult extract = [&] {
    ChildProcess child((fs::path(VEXIL_GAME_DIR) / "q7group").string(), {"extract", saved, "Landscape.bmp", extracted},
                       Environment, Folder.string());
    RunResult result;
    result.ExitCode = child.Wait(std::chrono::seconds(30));
    return result;
  }();
  ASSERT_EQ(extract.ExitCode, 0);
  const Bitmap land = ReadBitmap8(ReadFile(extracted));
  ASSERT_EQ(land.Width, course::Width);
  ASSERT_EQ(land.Height, course::Height);
  const auto open = [&](int x, int y) { return land.At(x, y) != course::Earth; };
  int shaftX = 0, shaftTop = 0;
  for (const Stage& stage : stages)
    if (stage.Number == 1 && !shaftX) shaftX = stage.X, shaftTop = stage.Y;
  ASSERT_GT(shaftX, 0);
  for (int y = course::Ground; y < shaftTop + 40; ++y) EXPECT_TRUE(open(shaftX, y)) << shaftX << "," << y;
  for (int x = shaftX; x < course::Cliff; ++x) EXPECT_TRUE(open(x, shaftTop + 40)) << x;
  EXPECT_GE(course::Cliff - shaftX, 60);
  EXPECT_FALSE(open(shaftX, shaftTop + 60));
  EXPECT_FALSE(open(shaftX - 30, course::Ground + 5));
  EXPECT_FALSE(open(course::WallLeft + 10, course::WallTop + 5));

  const RunResult second = run();
  ASSERT_EQ(second.ExitCode, 0) << second.Err;
  EXPECT_EQ(second.Digests().size(), 30u);
  EXPECT_EQ(second.Digests(), first.Digests());
}

}  // namespace
}  // namespace roundtest
