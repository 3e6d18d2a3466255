// log_test.cpp -- the log buffer, its limits, the echo and the log file.
#include "common/log/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/lang/language.h"
#include "common/lang/scramble.h"
#include "tests/support/temp_folder.h"
#include "tests/support/writer_processes.h"

namespace {

// Reads the file as raw bytes so the tests compare exact contents, line ends included. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each test starts from an empty log with the echo and refresh hooks recording into Echoed and
// Refreshes, so a test can count what Log passed on.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLog();
    SetLogEcho([this](std::string_view text) { Echoed.emplace_back(text); });
    SetLogRefresh([this] { ++Refreshes; });
  }
  // The hooks capture this and are reset with it. The language table is reset because
  // LogFormattedUsesTheLanguageTable points it at a local table that dies with that test.
  void TearDown() override {
    SetLogEcho({});
    SetLogRefresh({});
    ClearLog();
    lang::SetLanguageTable(nullptr);
  }

  TempFolder Temp;
  std::vector<std::string> Echoed;
  int Refreshes = 0;
};

// Each accepted line is stored with a '|' after it, echoed without it, and causes one refresh.
// LogNet stores its text after the " Net: " prefix shown in the expected buffer.
TEST_F(LogTest, LinesAreKeptWithSeparators) {
  EXPECT_TRUE(Log("first"));
  EXPECT_TRUE(Log("second line"));
  LogNet("connected");
  EXPECT_EQ(LogBufferText(), "first|second line| Net: connected|");
  EXPECT_EQ(Echoed, (std::vector<std::string>{"first", "second line", " Net: connected"}));
  EXPECT_EQ(Refreshes, 3);
}

// An empty line returns false and reaches neither the buffer, the echo nor the refresh hook.
TEST_F(LogTest, EmptyLineIsRefused) {
  EXPECT_FALSE(Log(""));
  EXPECT_EQ(LogBufferText(), "");
  EXPECT_TRUE(Echoed.empty());
  EXPECT_EQ(Refreshes, 0);
}

// The expected buffer shows LogLineLimit is 500. So 500 'a' plus "overflow" is stored as the first
// 500 characters and one separator, and the line is still accepted and echoed once.
TEST_F(LogTest, LineIsCutTo500Characters) {
  const std::string line = std::string(LogLineLimit, 'a') + "overflow";
  EXPECT_TRUE(Log(line));
  EXPECT_EQ(LogBufferText(), std::string(500, 'a') + "|");
  ASSERT_EQ(Echoed.size(), 1u);
}

// Each line is padded to LogLineLimit, so it takes 501 bytes with its separator, and 100 lines
// would be 50100 bytes. The buffer stays below 30000, so later lines are echoed but not stored.
TEST_F(LogTest, LinesBeyondTheBufferAreOnlyEchoed) {
  const int lines = 100;  // about 50000 bytes, well past the 30000 the buffer holds
  for (int i = 0; i < lines; ++i) {
    std::string line = "line " + std::to_string(1000 + i) + " ";
    line.resize(LogLineLimit, '.');
    EXPECT_TRUE(Log(line));
    EXPECT_LT(LogBufferText().size(), 30000u);
  }
  ASSERT_EQ(Echoed.size(), static_cast<std::size_t>(lines));
  EXPECT_EQ(Echoed.back().substr(0, 10), "line 1099 ");
  const std::string buffer = LogBufferText();
  // Full: the next such line would not have fitted.
  EXPECT_GE(buffer.size() + LogLineLimit + 1, 30000u);
  // The first line is kept and the last one dropped: the buffer keeps the oldest lines, not the
  // newest.
  EXPECT_NE(buffer.find("line 1000 "), std::string::npos);
  EXPECT_EQ(buffer.find("line 1099 "), std::string::npos);

  const std::string path = Temp / "Vexil4.log";
  ASSERT_TRUE(WriteLogFile(path));
  const std::string file = ReadFile(path);
  EXPECT_EQ(file.find("line 1099 "), std::string::npos);
  // Equal sizes show the file holds just the buffer's 59 lines, none of the lines that were only
  // echoed.
  EXPECT_EQ(file.size(), buffer.size());  // each '|' became a '\n'
}

// A write replaces an older, longer file whole rather than overwriting its start. It also empties
// the buffer.
TEST_F(LogTest, LogFileHasOneUtf8LinePerPieceAndEmptiesTheBuffer) {
  const std::string path = Temp / "Vexil4.log";
  {
    std::ofstream old(path, std::ios::binary);
    old << "an older run\nwith more lines\nthan this one\n";
  }
  // The expected file below has each of the two single non-ASCII bytes as a multibyte UTF-8
  // sequence.
  Log("K\xE4se \x80 5");
  // The '|' inside the text acts as a separator, so the file shows two lines.
  Log("left|right");
  ASSERT_TRUE(WriteLogFile(path));
  EXPECT_EQ(ReadFile(path), "K\xC3\xA4se \xE2\x82\xAC 5\nleft\nright\n");
  EXPECT_EQ(LogBufferText(), "");

  // The next run starts with an empty buffer.
  Log("again");
  // The first write emptied the buffer, so the file now holds only the line logged since then.
  ASSERT_TRUE(WriteLogFile(path));
  EXPECT_EQ(ReadFile(path), "again\n");
}

// Two engines ending together both write the log: each writes a file of its own and renames it over
// the log, so a reader meanwhile, and the file at the end, hold one run's log whole, never a mix
// or a part of one.
TEST_F(LogTest, TwoProcessesWritingTheLogLeaveOneWholeLog) {
  constexpr int Rounds = 300;
  const std::string path = Temp / "Vexil4.log";
  // The two runs make 20×401 = 8020 and 45×251 = 11295 bytes with different fill characters. Any
  // mix or cut of them differs from both expected texts.
  const struct {
    char Fill;
    int Lines;
    std::size_t Length;
  } runs[] = {{'a', 20, 400}, {'b', 45, 250}};
  const auto lineOf = [&](int child) { return std::string(runs[child].Length, runs[child].Fill); };
  std::string expected[2];
  for (int child = 0; child < 2; ++child)
    for (int i = 0; i < runs[child].Lines; ++i) expected[child] += lineOf(child) + "\n";
  // Each writer clears the hooks, so its logging only buffers. It reports success only if every
  // round's write succeeded.
  const auto writeInALoop = [&](int child) {
    SetLogEcho({});
    SetLogRefresh({});
    const std::string line = lineOf(child);
    bool written = true;
    for (int round = 0; round < Rounds; ++round) {
      for (int i = 0; i < runs[child].Lines; ++i) Log(line);
      // WriteLogFile stands first so it still runs every round after an earlier failure, which
      // written remembers.
      written = WriteLogFile(path) && written;
    }
    return written;
  };
  int mixed = 0;
  // A missing file counts as fine, so reads before the first rename pass. A file that exists must
  // equal one whole run.
  const auto read = [&] {
    const bool exists = std::filesystem::exists(path);
    const std::string text = ReadFile(path);
    if (exists && text != expected[0] && text != expected[1]) ++mixed;
  };
  // Runs two writers with writeInALoop while calling read, and expects the harness to report an
  // empty list.
  EXPECT_EQ(RunWritersWhileLooking(2, writeInALoop, read), std::vector<std::string>{});
  EXPECT_EQ(mixed, 0);
  const std::string last = ReadFile(path);
  EXPECT_TRUE(last == expected[0] || last == expected[1]) << last.size() << " bytes";
  // No temporary file is left beside the log.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Temp.Path()), std::filesystem::directory_iterator()), 1);
}

// A missing folder makes the write fail rather than being created.
TEST_F(LogTest, WritingToAMissingFolderFails) {
  Log("line");
  EXPECT_FALSE(WriteLogFile(Temp / "no such folder/Vexil4.log"));
}

// Texts are stored scrambled, as the table holds them. The language offset picks id 50500 or 50500
// + EnglishOffset, and LogFormatted fills %s and %d from its arguments in order.
TEST_F(LogTest, LogFormattedUsesTheLanguageTable) {
  const std::string german = lang::Scramble("%s hat %d Punkte.");
  const std::string english = lang::Scramble("%s has %d points.");
  const lang::LanguageEntry entries[] = {
      {50500, german.data(), german.size()},
      {50500 + lang::EnglishOffset, english.data(), english.size()},
  };
  // The table only points at entries. TearDown clears it before entries goes out of scope.
  const lang::LanguageTable table = {entries, 2};
  lang::SetLanguageTable(&table);
  lang::SetLanguageOffset(false);
  LogFormatted(50500, {"Anna", 12});
  lang::SetLanguageOffset(true);
  LogFormatted(50500, {"Ben", 3});
  lang::SetLanguageOffset(false);
  LogFormatted(50501, {1});  // no such text: nothing is logged
  EXPECT_EQ(LogBufferText(), "Anna hat 12 Punkte.|Ben has 3 points.|");
}

}  // namespace
