// control_test.cpp -- the control queue's items: their layouts and checks, their execution in
// order (undefined and broken items skipped, the rest run), the host's checks of what a client
// sends, the synchronisation records' comparison, and names from other machines made safe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log/log.h"
#include "engine/game/game_control.h"
#include "engine/players/control.h"
#include "engine/players/control_validator.h"
#include "engine/players/sync_check.h"

namespace {

// Records what each item asked for, one line per call.
class RecordingTarget : public ControlTarget {
 public:
  // Holds one line per call, in the order Execute reached the target.
  std::vector<std::string> Calls;
  void RuntimeJoin(const Q7RuntimeJoinItem& j) override { Add("runtime " + j.ClientName + " " + std::to_string(j.Ticket)); }
  void RemoveClient(std::int32_t c, std::string_view n) override { Add("remove client " + std::to_string(c) + " " + std::string(n)); }
  void JoinPlayer(const Q7JoinItem& j) override {
    Add("join " + j.Filename + " " + std::to_string(j.Client) + " " + j.ClientName + " " + std::string(j.File));
  }
  void RemovePlayer(std::int32_t p) override { Add("remove player " + std::to_string(p)); }
  void SyncCheck(const Q7SyncRecord& r) override { Add("sync " + std::to_string(r.Client) + " " + std::to_string(r.ObjectCount)); }
  void Message(std::string_view t) override { Add("message " + std::string(t)); }
  void PlayerControl(std::int32_t p, std::int32_t c) override { Add("control " + std::to_string(p) + " " + std::to_string(c)); }
  void Surrender(std::int32_t p) override { Add("surrender " + std::to_string(p)); }
  void Hostility(std::int32_t p, std::int32_t t, bool h) override {
    Add("hostility " + std::to_string(p) + " " + std::to_string(t) + " " + std::to_string(h));
  }
  void ControlRate(std::int32_t r) override { Add("control rate " + std::to_string(r)); }
  void SyncRate(std::int32_t r) override { Add("sync rate " + std::to_string(r)); }

 private:
  void Add(std::string line) { Calls.push_back(std::move(line)); }
};

// IntegersItem writes each value as four little-endian bytes: 2 becomes 02 00 00 00, and
// 0x0A0B0C0D becomes 0D 0C 0B 0A.
TEST(ControlItems, LayoutsAreLittleEndianWithFixedFields) {
  const Q7ControlItem control = IntegersItem(ItemPlayerControl, {2, 0x0A0B0C0D});
  EXPECT_EQ(control.Data, std::string("\x02\0\0\0\x0D\x0C\x0B\x0A", 8));
  const Q7ControlItem join = JoinPlayerItem("Anna.q7p", 3, "Machine", "FILE");
  // A join item is a fixed header followed by the file's bytes, here the four of "FILE".
  EXPECT_EQ(join.Data.size(), JoinHeaderSize + 4);
  const Q7JoinItem read = ReadJoinItem(join);
  EXPECT_EQ(read.Filename, "Anna.q7p");
  EXPECT_EQ(read.Client, 3);
  EXPECT_EQ(read.ClientName, "Machine");
  EXPECT_EQ(read.File, "FILE");
  EXPECT_EQ(RuntimeJoinItem("Peer", 7).Data.size(), RuntimeJoinSize);
  EXPECT_EQ(SyncItem({}).Data.size(), 36u);
  // A name longer than its field keeps field − 1 characters and its zero.
  EXPECT_EQ(ReadJoinItem(JoinPlayerItem(std::string(300, 'f'), 0, "", "")).Filename.size(), FilenameField - 1);
  // A field without any zero (forged) reads as its first field − 1 characters.
  Q7ControlItem forged = join;
  // Filling the whole filename field overwrites its terminating zero.
  for (std::size_t i = 0; i < FilenameField; ++i) forged.Data[i] = 'x';
  EXPECT_EQ(ReadJoinItem(forged).Filename, std::string(FilenameField - 1, 'x'));
}

// Each fixed-size type passes only at its exact size. The wrong sizes are one byte short or long,
// another multiple of four, or empty.
TEST(ControlItems, EveryKnownTypeHasItsExactSize) {
  const struct {
    std::int32_t Type;
    std::size_t Good, Bad;
  } sizes[] = {{ItemRuntimeJoin, 520, 519}, {ItemRemovePlayer, 4, 5}, {ItemSurrender, 4, 3}, {ItemControlRate, 4, 8},
               {ItemSyncRate, 4, 0},        {ItemPlayerControl, 8, 4}, {ItemHostility, 12, 11}, {ItemSyncCheck, 36, 40},
               {ItemJoinPlayer, 784, 783}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.Type);
    // All-zero contents pass, so their text fields read as empty strings ended by their zero.
    EXPECT_FALSE(ItemFault({s.Type, std::string(s.Good, '\0')}));
    EXPECT_TRUE(ItemFault({s.Type, std::string(s.Bad, '\0')}));
  }
  // A message must end in a zero byte, which an empty one lacks.
  EXPECT_FALSE(ItemFault({ItemMessage, std::string("hi\0", 3)}));
  EXPECT_TRUE(ItemFault({ItemMessage, "no zero"}));
  EXPECT_TRUE(ItemFault({ItemMessage, ""}));
  // A client removal is a four-byte number followed by a zero-terminated name. Missing the name or
  // its final zero is a fault.
  EXPECT_FALSE(ItemFault({ItemRemoveClient, std::string("\1\0\0\0n\0", 6)}));
  EXPECT_TRUE(ItemFault({ItemRemoveClient, std::string("\1\0\0\0", 4)}));
  EXPECT_TRUE(ItemFault({ItemRemoveClient, std::string("\1\0\0\0nn", 6)}));
}

// Items are added in order, and Execute runs them to the target and logs the undefined and broken
// ones instead of running them.
TEST(ControlQueue, ExecutesInOrderSkippingUndefinedAndBrokenItems) {
  ClearLog();
  Q7Control queue;
  // 0x1234 has the low byte 0x34, which is 52.
  queue.AddPlayerControl(1, 0x1234);  // only the low byte reaches the player
  // Type 16 and a surrender of five bytes instead of four are both skipped, and each leaves a log
  // line.
  queue.Add({16, "x"});
  queue.Add({ItemSurrender, "12345"});
  // The rates reach the target bounded: control rate 0 arrives as 1 and 15 as 10, and sync rate 25
  // arrives as 20.
  queue.ControlRate(0);
  queue.ControlRate(15);
  queue.SyncRate(25);
  queue.AddMessage("Anna: \"hello\"");
  queue.SetHostility(1, 2, true);
  queue.RemovePlayer(4);
  queue.RemoveClient(2, "Peer");
  queue.AddRuntimeJoin("Late", 9);
  RecordingTarget target;
  queue.Execute(target);
  EXPECT_TRUE(queue.Queue.empty());
  EXPECT_EQ(target.Calls, (std::vector<std::string>{"control 1 52", "control rate 1", "control rate 10", "sync rate 20",
                                                     "message Anna: \"hello\"", "hostility 1 2 1", "remove player 4",
                                                     "remove client 2 Peer", "runtime Late 9"}));
  const std::string log = LogBufferText();
  EXPECT_NE(log.find("Undefined packet 16 in control packet"), std::string::npos) << log;
  EXPECT_NE(log.find("item 23 has 5 bytes"), std::string::npos) << log;
}

// Executed is a digest over executed items only. Machines that ran the same items compare equal
// whatever they still have waiting, and they differ once one runs an item with other values.
TEST(ControlQueue, TheDigestCountsExecutedItemsNotWaitingOnes) {
  Q7Control a, b;
  a.AddPlayerControl(0, 1);
  EXPECT_EQ(a.Executed, b.Executed);  // waiting items are this machine's own
  RecordingTarget target;
  a.Execute(target);
  EXPECT_NE(a.Executed, b.Executed);
  b.AddPlayerControl(0, 1);
  b.Execute(target);
  EXPECT_EQ(a.Executed, b.Executed);
  b.AddPlayerControl(0, 2);
  b.Execute(target);
  EXPECT_NE(a.Executed, b.Executed);
}

// No machine can act as another: a table of what a client (number 2, players 5 and 6) sends and
// what the host keeps of it.
TEST(ControlValidator, ClientItemsAreCheckedAndTheirClaimsReplaced) {
  // Client number 2, named Peer, owns players 5 and 6, whose names are Bea and Cid.
  const Q7ClientIdentity client{2, "Peer", {5, 6}, {"Bea", "Cid"}};
  const struct {
    const char* Label;
    Q7ControlItem Sent;
    std::optional<Q7ControlItem> Kept;
  } cases[] = {
      {"own player's control", IntegersItem(ItemPlayerControl, {5, 1}), IntegersItem(ItemPlayerControl, {5, 1})},
      {"another's control", IntegersItem(ItemPlayerControl, {0, 1}), std::nullopt},
      {"another's surrender", IntegersItem(ItemSurrender, {1}), std::nullopt},
      {"another's removal", IntegersItem(ItemRemovePlayer, {7}), std::nullopt},
      {"own hostility", IntegersItem(ItemHostility, {6, 0, 1}), IntegersItem(ItemHostility, {6, 0, 1})},
      {"another's hostility", IntegersItem(ItemHostility, {0, 6, 1}), std::nullopt},
      {"control rate", IntegersItem(ItemControlRate, {10}), std::nullopt},
      {"sync rate", IntegersItem(ItemSyncRate, {1}), std::nullopt},
      {"runtime join", RuntimeJoinItem("x", 1), std::nullopt},
      {"remove client", RemoveClientItem(0, "Host"), std::nullopt},
      {"unknown type", Q7ControlItem{16, "x"}, std::nullopt},
      {"broken size", Q7ControlItem{ItemPlayerControl, "1234"}, std::nullopt},
      {"join as another", JoinPlayerItem("Zed.q7p", 0, "Host", "BYTES"), JoinPlayerItem("Zed.q7p", 2, "Peer", "BYTES")},
      {"sync claiming the host", SyncItem({0, 7}), SyncItem({2, 7})},
      {"chat as own player", TextItem(ItemMessage, "Bea: \"hi\""), TextItem(ItemMessage, "Bea: \"hi\"")},
      {"chat as the host's player", TextItem(ItemMessage, "Anna: \"hi\""), TextItem(ItemMessage, "Peer: Anna: \"hi\"")},
      {"chat without a name", TextItem(ItemMessage, "hello"), TextItem(ItemMessage, "Peer: hello")},
  };
  // The host drops items acting for a player the client does not own. It also drops host-only
  // items, unknown types and wrong sizes. Join and sync items get the client's number and name in
  // place of their claims. A chat message not starting with an own player's name is prefixed with
  // the client's name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    ClearLog();
    const std::vector<Q7ControlItem> kept = ValidateClientItems(client, {c.Sent});
    if (c.Kept) {
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0], *c.Kept);
    } else {
      EXPECT_TRUE(kept.empty());
      // Every dropped item leaves a log line containing "dropped".
      EXPECT_NE(LogBufferText().find("dropped"), std::string::npos);
    }
  }
}

// The record checked from client 0 is stored as the host's, and those from other senders are
// compared with it. A client found out of sync once is afterwards only reported as such before.
TEST(SyncCheck, HostStoresClientsCompareAndAClientIsReportedOnce) {
  Q7SyncCheck check;
  const Q7SyncRecord host{0, 100, 42, 7, 900, 0, 12, 3, 55};
  EXPECT_EQ(check.Check(host, 0), Q7SyncCheck::Outcome::Stored);
  Q7SyncRecord same = host;
  same.Client = 1;
  EXPECT_EQ(check.Check(same, 1), Q7SyncCheck::Outcome::Equal);
  // Only the random draw differs: out of sync, though the logged lines look alike.
  Q7SyncRecord drawn = same;
  drawn.Random100 = 43;
  EXPECT_EQ(check.Check(drawn, 1), Q7SyncCheck::Outcome::OutOfSync);
  // The first line describes the host's record, the second the client's.
  const auto lines = check.ReportLines(drawn);
  EXPECT_EQ(lines[0], "Clt 0 Frm 100 Rnc 900 Rn3 7 Cpx 0 PXS 12 MMi 3 Obc 55");
  EXPECT_EQ(lines[1], "Clt 1 Frm 100 Rnc 900 Rn3 7 Cpx 0 PXS 12 MMi 3 Obc 55");
  EXPECT_EQ(check.Check(drawn, 1), Q7SyncCheck::Outcome::ReportedBefore);
  // A client's record never becomes the host's.
  Q7SyncRecord claiming = host;
  claiming.ObjectCount = 1;
  // The sender number decides, not the record's own client field. A record claiming client 0 sent
  // by client 3 is only compared, and the stored host record is untouched.
  EXPECT_EQ(check.Check(claiming, 3), Q7SyncCheck::Outcome::OutOfSync);
  EXPECT_EQ(check.Host, host);
}

// SafeFileComponent turns separators, colons and line breaks into underscores, drops leading dots,
// gives "Player" for a name left empty, and cuts a 500-character name to 200. So
// "../../etc/passwd" ends as "_.._etc_passwd".
TEST(ControlNames, NamesFromOtherMachinesAreOneSafeFileName) {
  const struct {
    const char* Name;
    const char* Safe;
  } cases[] = {{"Peer-Anna.q7p", "Peer-Anna.q7p"}, {"../../etc/passwd", "_.._etc_passwd"}, {"/abs", "_abs"},
               {"..", "Player"}, {"", "Player"}, {"a\\b:c", "a_b_c"}, {".hidden", "hidden"}, {"x\ny", "x_y"}};
  for (const auto& c : cases) EXPECT_EQ(SafeFileComponent(c.Name), c.Safe) << c.Name;
  EXPECT_EQ(SafeFileComponent(std::string(500, 'n')).size(), 200u);
  // LoggableChat replaces the bar, the carriage return and the line feed each with a space.
  EXPECT_EQ(LoggableChat("Eve: hi|Engine::x\r\nforged"), "Eve: hi Engine::x  forged");
}

}  // namespace
