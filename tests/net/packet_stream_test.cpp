// packet_stream_test.cpp -- the packet stream over real sockets on loopback, against a peer of
// plain sockets that writes and reads the wire bytes itself: the handshake in both directions,
// sequence numbers, stray bytes, hostile sizes, deadlines, cancelling, a vanished peer, and files
// with names meant to escape their folder.
#include "common/net/packet_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "tests/net/raw_peer.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nettest::FreePort;
using nettest::RawPeer;
using nettest::Wire;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string DataOf(const Q7Packet& packet) {
  if (packet.Data() == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(packet.Data()), static_cast<std::size_t>(packet.Size));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class StreamOverLoopback : public ::testing::Test {
 protected:
  // Opens `host` in accept mode on a free port while the raw peer connects and plays the client's
  // half of the handshake as "Raw", telling the host it sees it as `seenAs`. The peer's next
  // packet is number 2.
  void OpenHost(Q7PacketStream& host, const std::string& seenAs = "10.1.2.3") {
    const int port = FreePort();
    auto opened = std::async(std::launch::async, [&] { return host.Open("Host", "", StreamMode::Accept, port); });
    ASSERT_TRUE(Peer.Connect(port));
    ASSERT_TRUE(Peer.Send(Wire(2, "Raw", 0) + Wire(27, seenAs, 1)));
    EXPECT_EQ(Peer.ReadPacket(), Wire(2, "Host", 0));
    ASSERT_EQ(opened.get(), PacketResult::NoError);
  }

  // Opens `client` in connect mode to the raw peer, which answers as "Raw".
  void OpenClient(Q7PacketStream& client) {
    ASSERT_TRUE(Peer.Listen());
    auto opened = std::async(std::launch::async,
                             [&] { return client.Open("Client", "127.0.0.1", StreamMode::Connect, Peer.Port()); });
    ASSERT_TRUE(Peer.Accept());
    EXPECT_EQ(Peer.ReadPacket(), Wire(2, "Client", 0));
    EXPECT_EQ(Peer.ReadPacket(), Wire(27, "127.0.0.1", 1));
    ASSERT_TRUE(Peer.Send(Wire(2, "Raw", 0)));
    ASSERT_EQ(opened.get(), PacketResult::NoError);
  }

  // Opens two streams of ours to each other: `host` as "Hannah", `client` as "Carl".
  static void OpenPair(Q7PacketStream& host, Q7PacketStream& client) {
    const int port = FreePort();
    auto hostOpened = std::async(std::launch::async, [&] { return host.Open("Hannah", "", StreamMode::Accept, port); });
    // The host may not listen yet: the client tries until it does.
    PacketResult clientOpened = PacketResult::NotOpen;
    for (int attempt = 0; attempt < 200 && clientOpened == PacketResult::NotOpen; ++attempt) {
      clientOpened = client.Open("Carl", "127.0.0.1", StreamMode::Connect, port);
      if (clientOpened == PacketResult::NotOpen) std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_EQ(clientOpened, PacketResult::NoError);
    ASSERT_EQ(hostOpened.get(), PacketResult::NoError);
  }

  RawPeer Peer;
};

TEST_F(StreamOverLoopback, ClientHandshakeAndSequenceNumbers) {
  Q7PacketStream client;
  OpenClient(client);
  EXPECT_EQ(client.LocalName(), "Client");
  EXPECT_EQ(client.PeerName(), "Raw");
  EXPECT_EQ(client.PeerAddress(), "127.0.0.1");
  EXPECT_EQ(client.PeerPort(), Peer.Port());
  // The handshake's two packets were 0 and 1: the next two are 2 and 3.
  Q7Packet packet;
  packet.SetText(5, "first");
  ASSERT_EQ(client.Send(packet), PacketResult::NoError);
  EXPECT_EQ(packet.Sequence, 2);
  packet.SetText(5, "second");
  ASSERT_EQ(client.Send(packet), PacketResult::NoError);
  EXPECT_EQ(Peer.ReadPacket(), Wire(5, "first", 2));
  EXPECT_EQ(Peer.ReadPacket(), Wire(5, "second", 3));
}

TEST_F(StreamOverLoopback, HostHandshake) {
  Q7PacketStream host;
  OpenHost(host);
  EXPECT_EQ(host.PeerName(), "Raw");
  EXPECT_EQ(host.LocalAddress(), "10.1.2.3");  // as the client told it
  EXPECT_EQ(host.PeerAddress(), "127.0.0.1");
  EXPECT_EQ(host.PeerPort(), Peer.LocalPort());
}

TEST_F(StreamOverLoopback, LongNamesAreCut) {
  Q7PacketStream host;
  OpenHost(host, std::string(5000, 'a'));
  EXPECT_EQ(host.LocalAddress(), std::string(PeerTextLimit, 'a'));
  Q7PacketStream named;
  EXPECT_EQ(named.Open(std::string(300, 'n'), "", StreamMode::NameOnly), PacketResult::NoError);
  EXPECT_EQ(named.LocalName(), std::string(PeerTextLimit, 'n'));
}

TEST_F(StreamOverLoopback, TwoStreamsTalk) {
  Q7PacketStream host, client;
  ASSERT_NO_FATAL_FAILURE(OpenPair(host, client));
  EXPECT_EQ(host.PeerName(), "Carl");
  EXPECT_EQ(client.PeerName(), "Hannah");
  EXPECT_EQ(host.LocalAddress(), "127.0.0.1");

  // Larger than the stream's buffers, so it goes in several pieces.
  std::string large(100000, '\0');
  std::mt19937 random(7);
  for (char& c : large) c = static_cast<char>(random());
  Q7Packet packet;
  for (const std::string& data : {std::string("one"), std::string(), large}) {
    packet.SetText(20, data);
    ASSERT_EQ(client.Send(packet), PacketResult::NoError);
  }
  for (const auto& [data, sequence] : std::vector<std::pair<std::string, int>>{{"one", 2}, {"", 3}, {large, 4}}) {
    ASSERT_EQ(host.Receive(packet, 20), PacketResult::NoError);
    EXPECT_EQ(packet.Sequence, sequence);
    EXPECT_EQ(DataOf(packet), data);
  }
  packet.SetText(18, "");
  ASSERT_EQ(host.Send(packet), PacketResult::NoError);
  ASSERT_EQ(client.Receive(packet), PacketResult::NoError);
  EXPECT_EQ(packet.Type, 18);
  EXPECT_EQ(packet.Sequence, 1);
}

TEST_F(StreamOverLoopback, ReceivingWhatThePeerSends) {
  const std::string five("\x01\x02\x03\xFE\xFF", 5);
  std::string twenty, twentyOne, twentyHex;
  for (int i = 0; i < 21; ++i) {
    (i < 20 ? twenty : twentyOne) += static_cast<char>(0xA0 + i);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", 0xA0 + i);
    if (i < 20) twentyHex += hex;
  }
  twentyOne = twenty + twentyOne;
  const std::string idWithoutZero = std::string("Q7PKx") + std::string(12, '\0');
  struct Case {
    const char* Name;
    std::string Sent;
    std::optional<std::int32_t> Expected;  // the type asked for
    PacketResult Result;
    std::int32_t Type, Size, Sequence;
    std::string Data, Garbage;
  };
  const Case cases[] = {
      {"in order", Wire(5, "x", 2), {}, PacketResult::NoError, 5, 1, 2, "x", ""},
      {"out of order", Wire(5, "later", 3), {}, PacketResult::OutOfOrder, 5, 5, 3, "later", ""},
      {"five stray bytes", five + Wire(7, "after", 2), {}, PacketResult::NoError, 7, 5, 2, "after", "01 02 03 FE FF "},
      {"twenty stray bytes", twenty + Wire(7, "", 2), {}, PacketResult::NoError, 7, 0, 2, "", twentyHex},
      {"twenty-one stray bytes", twentyOne + Wire(7, "", 2), {}, PacketResult::NoPacket, 0, 0, 0, "", twentyHex},
      {"Q7PK and a non-zero byte",
       idWithoutZero + Wire(7, "ok", 2),
       {},
       PacketResult::NoError,
       7,
       2,
       2,
       "ok",
       "51 37 50 4B 78 00 00 00 00 00 00 00 00 00 00 00 00 "},
      {"type expected", Wire(20, "q", 2), 20, PacketResult::NoError, 20, 1, 2, "q", ""},
      {"other type", Wire(2, "name", 2), 20, PacketResult::WrongType, 2, 4, 2, "name", ""},
      {"negative size", Wire(5, "", 2, -1), {}, PacketResult::DataError, 5, -1, 2, "", ""},
      {"largest size", Wire(20, "", 2, INT32_MAX), {}, PacketResult::NoMemory, 20, INT32_MAX, 2, "", ""},
      {"control packet over 64 MiB", Wire(20, "", 2, (64 << 20) + 1), 20, PacketResult::NoMemory, 20, (64 << 20) + 1, 2,
       "", ""},
      {"small packet over 1 MiB",
       Wire(5, "", 2, (1 << 20) + 1),
       {},
       PacketResult::NoMemory,
       5,
       (1 << 20) + 1,
       2,
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Peer.Close();
    Q7PacketStream host;
    OpenHost(host);
    ASSERT_TRUE(Peer.Send(c.Sent));
    Q7Packet packet;
    const PacketResult result = c.Expected ? host.Receive(packet, *c.Expected) : host.Receive(packet);
    EXPECT_EQ(result, c.Result) << ResultName(result);
    EXPECT_EQ(packet.Type, c.Type);
    EXPECT_EQ(packet.Size, c.Size);
    EXPECT_EQ(packet.Sequence, c.Sequence);
    EXPECT_EQ(DataOf(packet), c.Data);
    std::string garbage;
    EXPECT_EQ(host.GarbageText(garbage), !c.Garbage.empty());
    EXPECT_EQ(garbage, c.Garbage);
  }
}

TEST_F(StreamOverLoopback, DataCutShortByAClosingPeer) {
  Q7PacketStream host;
  OpenHost(host);
  ASSERT_TRUE(Peer.Send(Wire(20, std::string(100, 'd'), 2, 5000)));
  Peer.Close();
  Q7Packet packet;
  EXPECT_EQ(host.Receive(packet), PacketResult::DataError);
  EXPECT_EQ(packet.Data(), nullptr);
  // Once failed, the stream stays failed.
  EXPECT_EQ(host.Receive(packet), PacketResult::NoGood);
}

// Runs `call` and tells its result and how long it took.
template <typename Call>
std::pair<PacketResult, milliseconds> Timed(Call call) {
  const auto start = Clock::now();
  const PacketResult result = call();
  return {result, std::chrono::duration_cast<milliseconds>(Clock::now() - start)};
}

TEST_F(StreamOverLoopback, SilentPeersMeetTheDeadline) {
  const milliseconds timeout(300);
  Q7Packet packet;
  {
    SCOPED_TRACE("nothing after the handshake");
    Q7PacketStream host;
    OpenHost(host);
    host.SetTimeout(timeout);
    const auto [result, took] = Timed([&] { return host.Receive(packet); });
    EXPECT_EQ(result, PacketResult::NoGood);
    EXPECT_GE(took, timeout - milliseconds(10));
    EXPECT_LT(took, milliseconds(3000));
  }
  {
    SCOPED_TRACE("a header and then silence");
    Peer.Close();
    Q7PacketStream host;
    OpenHost(host);
    host.SetTimeout(timeout);
    ASSERT_TRUE(Peer.Send(Wire(5, "abc", 2, 100)));
    const auto [result, took] = Timed([&] { return host.Receive(packet); });
    EXPECT_EQ(result, PacketResult::DataError);
    EXPECT_LT(took, milliseconds(3000));
  }
  {
    SCOPED_TRACE("a client that connects and says nothing");
    Peer.Close();
    Q7PacketStream host;
    host.SetTimeout(timeout);
    const int port = FreePort();
    auto opened = std::async(std::launch::async,
                             [&] { return Timed([&] { return host.Open("H", "", StreamMode::Accept, port); }); });
    ASSERT_TRUE(Peer.Connect(port));
    const auto [result, took] = opened.get();
    EXPECT_EQ(result, PacketResult::ReceiveError);
    EXPECT_LT(took, milliseconds(3000));
  }
  {
    SCOPED_TRACE("no client at all");
    Q7PacketStream host;
    host.SetTimeout(timeout);
    const auto [result, took] = Timed([&] { return host.Open("H", "", StreamMode::Accept, FreePort()); });
    EXPECT_EQ(result, PacketResult::NotOpen);
    EXPECT_GE(took, timeout - milliseconds(10));
    EXPECT_LT(took, milliseconds(3000));
  }
  {
    SCOPED_TRACE("a host that never answers the handshake");
    Peer.Close();
    ASSERT_TRUE(Peer.Listen());  // listens, but never accepts or answers
    Q7PacketStream client;
    client.SetTimeout(timeout);
    const auto [result, took] = Timed([&] { return client.Open("C", "127.0.0.1", StreamMode::Connect, Peer.Port()); });
    EXPECT_EQ(result, PacketResult::ReceiveError);
    EXPECT_LT(took, milliseconds(3000));
  }
}

TEST_F(StreamOverLoopback, CancelEndsABlockedCall) {
  Q7PacketStream host;
  OpenHost(host);
  Q7Packet packet;
  auto received = std::async(std::launch::async, [&] { return Timed([&] { return host.Receive(packet); }); });
  std::this_thread::sleep_for(milliseconds(200));
  EXPECT_EQ(received.wait_for(milliseconds(0)), std::future_status::timeout);  // it waits, with no deadline
  host.Cancel();
  ASSERT_EQ(received.wait_for(milliseconds(3000)), std::future_status::ready);
  EXPECT_EQ(received.get().first, PacketResult::NoGood);
  // Cancelled for good: a later call fails at once, also with the peer sending.
  ASSERT_TRUE(Peer.Send(Wire(5, "late", 2)));
  EXPECT_EQ(host.Receive(packet), PacketResult::NoGood);
  packet.SetText(5, "x");
  EXPECT_EQ(host.Send(packet), PacketResult::NoGood);

  // An accept waiting for a client that never comes ends too.
  Q7PacketStream waiting;
  auto opened = std::async(std::launch::async, [&] { return waiting.Open("H", "", StreamMode::Accept, FreePort()); });
  std::this_thread::sleep_for(milliseconds(100));
  waiting.Cancel();
  ASSERT_EQ(opened.wait_for(milliseconds(3000)), std::future_status::ready);
  EXPECT_EQ(opened.get(), PacketResult::NotOpen);
}

TEST_F(StreamOverLoopback, AClosedPeerDoesNotKillTheSender) {
  Q7PacketStream client;
  OpenClient(client);
  Peer.Close();
  // The first sends may still reach the system's buffers; soon one fails instead of raising
  // SIGPIPE, which would end this test program.
  Q7Packet packet;
  packet.SetText(20, std::string(1 << 20, 'p'));
  PacketResult result = PacketResult::NoError;
  for (int attempt = 0; attempt < 50 && result == PacketResult::NoError; ++attempt) result = client.Send(packet);
  EXPECT_EQ(result, PacketResult::NoGood);
}

class FileTransfer : public StreamOverLoopback {
 protected:
  void SetUp() override {
    Inbox = Temp.Path() / "Inbox";
    fs::create_directories(Inbox / "Sub");
    std::ofstream(Inbox / "Sub" / "Kept.txt") << "kept";
    std::ofstream(Temp.Path() / "Outside.txt") << "outside";
    std::ofstream(Inbox / "Old.txt") << "old";
    fs::create_hard_link(Inbox / "Old.txt", Temp.Path() / "OldLink.txt");
    fs::create_symlink("../Outside.txt", Inbox / "Link.txt");
    OpenHost(Host);
  }

  // The peer sends a name packet and a file packet; the host receives the file into the inbox.
  PacketResult Receive(const std::string& name, const std::string& contents, std::string& stored) {
    Peer.Send(Wire(4, name, Sequence) + Wire(11, contents, Sequence + 1));
    Sequence += 2;
    return Host.ReceiveFile(Inbox.string(), 11, stored);
  }

  TempFolder Temp;
  fs::path Inbox;
  Q7PacketStream Host;
  std::int32_t Sequence = 2;
};

TEST_F(FileTransfer, NamesNeverLeaveTheFolder) {
  struct Case {
    std::string Name;
    PacketResult Result;
    std::string Stored;  // the name reported: stored under, or received when refused
  };
  const Case cases[] = {
      {"Round.q7s", PacketResult::NoError, "Round.q7s"},
      {"../x", PacketResult::NoError, "x"},
      {"/etc/y", PacketResult::NoError, "y"},
      {"a/b", PacketResult::NoError, "b"},
      {"C:\\Games\\Win.txt", PacketResult::NoError, "Win.txt"},
      {"", PacketResult::FileError, ""},
      {".", PacketResult::FileError, "."},
      {"..", PacketResult::FileError, ".."},
      {"../..", PacketResult::FileError, "../.."},
      {".hidden", PacketResult::FileError, ".hidden"},
      {"new\nline", PacketResult::FileError, "new\nline"},
      {"Sub", PacketResult::FileError, "Sub"},  // a folder of that name stays, with what it holds
      {"Old.txt", PacketResult::NoError, "Old.txt"},
      {"Link.txt", PacketResult::NoError, "Link.txt"},
  };
  // All on one connection: a refused name still takes its file packet, so the stream stays in step.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string stored;
    EXPECT_EQ(Receive(c.Name, "data of " + c.Name, stored), c.Result);
    EXPECT_EQ(stored, c.Stored);
    if (c.Result == PacketResult::NoError) {
      EXPECT_EQ(ReadFile(Inbox / stored), "data of " + c.Name);
    }
  }
  std::vector<std::string> inbox;
  for (const auto& item : fs::directory_iterator(Inbox)) inbox.push_back(item.path().filename().string());
  std::sort(inbox.begin(), inbox.end());
  EXPECT_EQ(inbox, (std::vector<std::string>{"Link.txt", "Old.txt", "Round.q7s", "Sub", "Win.txt", "b", "x", "y"}));
  EXPECT_EQ(ReadFile(Inbox / "Sub" / "Kept.txt"), "kept");
  // Replaced by a rename: the old file lives on under its other name; the link is replaced, not
  // the file outside it points to.
  EXPECT_EQ(ReadFile(Temp.Path() / "OldLink.txt"), "old");
  EXPECT_FALSE(fs::is_symlink(Inbox / "Link.txt"));
  EXPECT_EQ(ReadFile(Temp.Path() / "Outside.txt"), "outside");
  std::vector<std::string> outside;
  for (const auto& item : fs::directory_iterator(Temp.Path())) outside.push_back(item.path().filename().string());
  std::sort(outside.begin(), outside.end());
  EXPECT_EQ(outside, (std::vector<std::string>{"Inbox", "OldLink.txt", "Outside.txt"}));
}

TEST_F(FileTransfer, SendFileToReceiveFile) {
  Peer.Close();
  Q7PacketStream host, client;
  ASSERT_NO_FATAL_FAILURE(OpenPair(host, client));

  std::string contents(3 << 20, '\0');
  std::mt19937 random(11);
  for (char& c : contents) c = static_cast<char>(random());
  fs::create_directory(Temp.Path() / "Out");
  std::ofstream(Temp.Path() / "Out" / "Game.q7s", std::ios::binary) << contents;
  // A file that cannot be read sends nothing: the next transfer arrives in step.
  EXPECT_EQ(client.SendFile((Temp.Path() / "Out" / "Missing.q7s").string(), 10), PacketResult::FileError);
  auto sent =
      std::async(std::launch::async, [&] { return client.SendFile((Temp.Path() / "Out" / "Game.q7s").string(), 10); });
  std::string stored;
  EXPECT_EQ(host.ReceiveFile(Inbox.string(), 10, stored), PacketResult::NoError);
  EXPECT_EQ(sent.get(), PacketResult::NoError);
  EXPECT_EQ(stored, "Game.q7s");
  EXPECT_EQ(ReadFile(Inbox / "Game.q7s"), contents);
  EXPECT_EQ(host.ReceiveFile("", 10), PacketResult::NoData);
}

}  // namespace
