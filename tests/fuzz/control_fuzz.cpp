// control_fuzz.cpp -- the fuzz entry point for executing control queues. Each input is the data of
// a control packet (type 20) as another machine or a recording could send it: its items are walked
// with the checked walk and executed by the process's round, as the host of a network round, so
// joins write their player files (into a work folder of the process's own, emptied after each
// input), synchronisation records are compared and rates change.
//
// Built into the libFuzzer program control_fuzz with clang, and with any compiler into the replay
// test that runs the seeds of control_corpus/ (replay_main.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <string>

#include "common/config/config.h"
#include "common/log/log.h"
#include "common/net/packet.h"
#include "engine/game/game.h"
#include "engine/game/game_control.h"

namespace {

struct Fixture {
  std::filesystem::path WorkFolder;

  Fixture() {
    char pattern[] = "/tmp/control-fuzz-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) WorkFolder = made;
    std::snprintf(Config.Network.WorkPath, sizeof Config.Network.WorkPath, "%s/", WorkFolder.c_str());
    Game.Network.Active = Game.Network.Host = true;
    if (std::getenv("CONTROL_FUZZ_ECHO"))
      SetLogEcho([](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(WorkFolder, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  if (size > static_cast<std::size_t>(FilePacketLimit)) return 0;
  Q7Packet packet;
  packet.Set(PacketType::Control, data, static_cast<std::int32_t>(size), PacketData::Borrow);
  Game.Control.Queue = ControlItems(packet);
  GameControl target(Game);
  Game.Control.Execute(target);

  // Every input starts from the same round: no players, the rates as a round starts, no records.
  Game.Players.Clear();
  Game.ControlRate = 1;
  Game.SyncRate = 25;
  Game.Halt = 0;
  Game.SyncChecks.Clear();
  Game.Control.Clear();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(fixture.WorkFolder, ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  ClearLog();
  return 0;
}
