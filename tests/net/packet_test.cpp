// packet_test.cpp -- packets without a connection: the wire layout against bytes written by hand,
// nested items and the checked walk over malformed containers, packet files, the result names,
// received file names, and what the stream refuses to send.
#include "common/net/packet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/net/packet_stream.h"
#include "common/net/result_codes.h"
#include "common/net/safe_file_name.h"
#include "tests/net/raw_peer.h"
#include "tests/support/memory_channel.h"
#include "tests/support/temp_folder.h"

namespace {

using nettest::Wire;

std::string Bytes(const Q7Packet& packet) {
  const auto header = packet.Header();
  std::string bytes(header.begin(), header.end());
  if (packet.Size > 0)
    bytes.append(reinterpret_cast<const char*>(packet.Data()), static_cast<std::size_t>(packet.Size));
  return bytes;
}

std::string DataOf(const Q7Packet& packet) {
  return std::string(reinterpret_cast<const char*>(packet.Data()), static_cast<std::size_t>(packet.Size));
}

TEST(Packet, LayoutIsTheWireLayout) {
  struct Case {
    std::int32_t Type;
    std::string Data;
    std::int32_t Sequence;
  };
  const Case cases[] = {
      {5, "", 0}, {2, "Anna", 7}, {20, std::string(300, '\x7F'), 123456}, {-3, "x", -1}, {0x01020304, "", 0x0A0B0C0D}};
  for (const Case& c : cases) {
    Q7Packet packet;
    packet.Set(c.Type, c.Data.data(), static_cast<std::int32_t>(c.Data.size()), PacketData::Copy);
    packet.Sequence = c.Sequence;
    EXPECT_EQ(Bytes(packet), Wire(c.Type, c.Data, c.Sequence)) << c.Type;
  }
  // An empty packet is the header alone, and every field is little-endian.
  Q7Packet empty;
  empty.Set(0x01020304, nullptr, 0, PacketData::Copy);
  empty.Sequence = 0x0A0B0C0D;
  EXPECT_EQ(Bytes(empty), std::string("Q7PK\0\x04\x03\x02\x01\0\0\0\0\x0D\x0C\x0B\x0A", 17));

  // The stream puts the same bytes on the wire, numbered from 0, and flushes each packet whole.
  MemoryChannel channel("");
  Q7PacketStream stream(channel);
  Q7Packet packet;
  packet.SetText(9, "");
  ASSERT_EQ(stream.Send(packet), PacketResult::NoError);
  EXPECT_EQ(channel.Written.size(), 17u);
  packet.SetText(9, std::string(40000, 'z'));
  ASSERT_EQ(stream.Send(packet), PacketResult::NoError);
  EXPECT_EQ(channel.Written, Wire(9, "", 0) + Wire(9, std::string(40000, 'z'), 1));
}

TEST(Packet, SetAppendAndText) {
  const std::string text = "Hello";
  Q7Packet packet;
  packet.Sequence = 4;
  packet.Set(2, text.data(), 5, PacketData::Borrow);
  EXPECT_EQ(packet.Data(), reinterpret_cast<const std::uint8_t*>(text.data()));
  EXPECT_FALSE(packet.HasOwnData());
  EXPECT_EQ(packet.Sequence, 4);  // Set leaves the sequence number alone

  // Appending to borrowed data copies it first; owned data ends in a zero byte.
  ASSERT_TRUE(packet.Append(", you", 5));
  EXPECT_TRUE(packet.HasOwnData());
  EXPECT_EQ(text, "Hello");
  EXPECT_EQ(packet.Size, 10);
  EXPECT_EQ(packet.Data()[10], 0);
  EXPECT_EQ(packet.Text(), "Hello, you");

  // Text stops at a zero byte and at the size.
  const char withZero[] = {'a', 'b', '\0', 'c'};
  packet.Set(2, withZero, 4, PacketData::Copy);
  EXPECT_EQ(packet.Text(), "ab");
  packet.Set(2, "abcdef", 3, PacketData::Borrow);
  EXPECT_EQ(packet.Text(), "abc");

  // A size beyond what a packet can count is refused before anything is allocated.
  EXPECT_FALSE(packet.Append("x", static_cast<std::size_t>(INT_MAX)));
  EXPECT_EQ(packet.Size, 3);
  packet.Set(2, "x", -5, PacketData::Copy);
  EXPECT_EQ(packet.Size, 0);
  packet.Clear();
  EXPECT_EQ(packet.Type, 0);
  EXPECT_EQ(packet.Data(), nullptr);
}

TEST(Packet, NestedItems) {
  Q7Packet container;
  container.Set(20, nullptr, 0, PacketData::Copy);
  Q7Packet item;
  const std::vector<std::pair<std::int32_t, std::string>> items = {{1, "first"}, {2, ""}, {3, std::string(70000, 'q')}};
  for (const auto& [type, data] : items) {
    item.SetText(type, data);
    ASSERT_TRUE(container.AddPacket(item));
  }
  EXPECT_EQ(DataOf(container), Wire(1, "first", 0) + Wire(2, "", 0) + Wire(3, std::string(70000, 'q'), 0));
  for (std::size_t i = 0; i < items.size(); ++i) {
    Q7Packet out;
    ASSERT_TRUE(container.GetPacket(static_cast<int>(i), out));
    EXPECT_EQ(out.Type, items[i].first);
    EXPECT_EQ(out.Size > 0 ? DataOf(out) : "", items[i].second);
    EXPECT_FALSE(out.HasOwnData());  // it refers to the container's data
  }
  Q7Packet out;
  EXPECT_FALSE(container.GetPacket(3, out));
  EXPECT_FALSE(container.GetPacket(-1, out));

  // An item that claims data it does not have is not added.
  Q7Packet hollow;
  hollow.Set(1, nullptr, 10, PacketData::Borrow);
  EXPECT_FALSE(container.AddPacket(hollow));
  EXPECT_EQ(container.Size, static_cast<std::int32_t>(3 * 17 + 5 + 70000));
}

TEST(Packet, CheckedWalkStopsAtTheFirstMalformedItem) {
  const std::string good = Wire(1, "ab", 0) + Wire(2, "", 5);
  struct Case {
    const char* Name;
    std::string Data;
    int Items;              // well-formed items before the end or the malformed one
    std::size_t BadOffset;  // where the malformed item starts (none: the walk ends cleanly)
    const char* Reason;
  };
  const Case cases[] = {
      {"empty", "", 0, 0, nullptr},
      {"two items", good, 2, 0, nullptr},
      {"item filling the rest exactly", Wire(7, std::string(100, 'k'), 0), 1, 0, nullptr},
      {"trailing bytes", good + "Q7PK\0", 2, good.size(), "cut short"},
      {"one stray byte", good + "x", 2, good.size(), "cut short"},
      {"id without its zero", Wire(1, "ab", 0) + "Q7PKx" + std::string(12, '\0'), 1, 19, "Q7PK"},
      {"other id", std::string("Q7PJ") + Wire(1, "", 0).substr(4), 0, 0, "Q7PK"},
      {"negative size", good + Wire(3, "", 0, -1), 2, good.size(), "negative"},
      {"size beyond the data", Wire(3, "abc", 0, 4), 0, 0, "beyond"},
      {"largest size", good + Wire(3, "abc", 0, INT_MAX), 2, good.size(), "beyond"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Q7Packet container;
    container.Set(20, c.Data.data(), static_cast<std::int32_t>(c.Data.size()), PacketData::Copy);
    std::size_t offset = 0;
    Q7Packet item;
    std::string reason;
    int items = 0;
    ItemStep step;
    while ((step = container.NextItem(offset, item, reason)) == ItemStep::Item) ++items;
    EXPECT_EQ(items, c.Items);
    if (c.Reason == nullptr) {
      EXPECT_EQ(step, ItemStep::End);
      EXPECT_EQ(offset, c.Data.size());
    } else {
      EXPECT_EQ(step, ItemStep::Malformed);
      EXPECT_EQ(offset, c.BadOffset);
      EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
      // GetPacket agrees: nothing at or past the malformed item.
      EXPECT_FALSE(container.GetPacket(c.Items, item));
    }
  }

  // An item's own items end with the item, not with the container around it.
  const std::string nested = Wire(20, Wire(1, "abcdef", 0, 50), 0) + Wire(2, std::string(60, 'z'), 1);
  Q7Packet container, item, inner;
  container.Set(20, nested.data(), static_cast<std::int32_t>(nested.size()), PacketData::Copy);
  ASSERT_TRUE(container.GetPacket(0, item));
  std::size_t offset = 0;
  std::string reason;
  EXPECT_EQ(item.NextItem(offset, inner, reason), ItemStep::Malformed);
  EXPECT_NE(reason.find("beyond"), std::string::npos) << reason;
}

TEST(Packet, ResultNames) {
  const std::vector<std::pair<int, std::string>> names = {
      {0, "No error"},
      {1, "No good"},
      {2, "No packet"},
      {3, "No data"},
      {4, "No memory"},
      {5, "Data error"},
      {6, "Send error"},
      {7, "Receive error"},
      {8, "Packet out of order"},
      {9, "Stream not open"},
      {10, "Break"},
      {11, "Incorrect packet type received"},
      {12, "File error"},
      {13, "Data mismatch"},
      {14, "Undefined result"},
      {-1, "Undefined result"},
      {INT_MAX, "Undefined result"},
  };
  for (const auto& [code, name] : names) EXPECT_EQ(ResultName(code), name) << code;
  EXPECT_STREQ(ResultName(PacketResult::WrongType), "Incorrect packet type received");
}

TEST(Packet, Files) {
  const TempFolder temp;
  const std::string contents = std::string("binary\0data\r\n", 13) + std::string(100000, '\xAB');
  std::ofstream(temp / "In.bin", std::ios::binary) << contents;

  Q7Packet packet;
  packet.Sequence = 9;
  ASSERT_TRUE(packet.LoadFromFile(temp / "In.bin", 11));
  EXPECT_EQ(packet.Type, 11);
  EXPECT_EQ(DataOf(packet), contents);
  ASSERT_TRUE(packet.SaveToFile(temp / "Out.bin"));
  std::ifstream saved(temp / "Out.bin", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), contents);

  // What cannot be a packet is not loaded, and the packet stays as it was: a missing file, a
  // folder, a file larger than a packet may be.
  std::filesystem::create_directory(temp / "Folder");
  std::ofstream(temp / "Huge.bin").close();
  std::filesystem::resize_file(temp / "Huge.bin", static_cast<std::uintmax_t>(FilePacketLimit) + 1);
  for (const std::string name : {"Missing.bin", "Folder", "Huge.bin"}) {
    EXPECT_FALSE(packet.LoadFromFile(temp / name, 5)) << name;
    EXPECT_EQ(packet.Type, 11);
    EXPECT_EQ(packet.Size, static_cast<std::int32_t>(contents.size()));
  }
  // An empty file is an empty packet.
  std::ofstream(temp / "Empty.bin").close();
  ASSERT_TRUE(packet.LoadFromFile(temp / "Empty.bin", 4));
  EXPECT_EQ(packet.Size, 0);
}

TEST(Packet, ReceivedFileNames) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Round.q7s", "Round.q7s"},
      {"Mit Leerzeichen.txt", "Mit Leerzeichen.txt"},
      {"\xC4rger.txt", "\xC4rger.txt"},  // Windows-1252
      {"../x", "x"},
      {"/etc/x", "x"},
      {"a/b", "b"},
      {"C:\\Games\\Round.q7s", "Round.q7s"},
      {"..\\..\\boot.ini", "boot.ini"},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"a/..", ""},
      {"a/", ""},
      {".hidden", ""},
      {".Round.q7s.123-0.tmp", ""},
      {"tab\there", ""},
      {std::string("nul\0byte", 8), ""},
      {"esc\x1b[2J", ""},
      {"c1\x9d", ""},
      {std::string(255, 'n'), std::string(255, 'n')},
      {std::string(256, 'n'), ""},
  };
  for (const auto& [received, stored] : names) {
    const std::optional<std::string> safe = SafeFileName(received);
    EXPECT_EQ(safe.value_or(""), stored) << received;
  }
}

TEST(Packet, WhatTheStreamRefusesToSendTakesNoSequenceNumber) {
  MemoryChannel channel("");
  Q7PacketStream stream(channel);
  Q7Packet hollow;
  hollow.Set(5, nullptr, 10, PacketData::Borrow);
  EXPECT_EQ(stream.Send(hollow), PacketResult::NoData);
  hollow.Size = -2;
  EXPECT_EQ(stream.Send(hollow), PacketResult::DataError);
  Q7Packet packet;
  packet.SetText(6, "next");
  ASSERT_EQ(stream.Send(packet), PacketResult::NoError);
  EXPECT_EQ(channel.Written, Wire(6, "next", 0));
}

}  // namespace
