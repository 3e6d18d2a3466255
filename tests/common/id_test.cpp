// id_test.cpp -- the text forms of object identifiers.
#include "common/core/id.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Id, TextsAndNumbers) {
  const struct {
    const char* Text;
    Q7ID Id;
  } cases[] = {
      {"0012", 12},
      {"9999", 9999},
      {"0001", 1},
      // Letters are packed with the first one in the lowest byte.
      {"VXIL", 0x4C495856u},
      {"AB_1", 0x315F4241u},
      {"12A4", 0x34413231u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IdFromText(c.Text), c.Id) << c.Text;
    EXPECT_EQ(IdToText(c.Id), c.Text) << c.Text;
  }
  EXPECT_EQ(IdFromText("VXIL") & 0xFFu, static_cast<Q7ID>('V'));
}

TEST(Id, NoneIsZero) {
  EXPECT_EQ(IdToText(0), "NONE");
  EXPECT_EQ(IdFromText("NONE"), 0u);
  EXPECT_EQ(IdFromText(IdToText(0)), 0u);
  EXPECT_EQ(IdFromText("0000"), 0u);
}

TEST(Id, NumbersAboveTheDigitsGiveTheirBytes) {
  EXPECT_EQ(IdToText(0x04030201u), "\x01\x02\x03\x04");
  // 10000 is 0x2710: its bytes, lowest first, up to the first zero.
  EXPECT_EQ(std::string(IdToText(10000).c_str()), "\x10\x27");
}

TEST(Id, OtherLengthsGiveZero) {
  for (const char* text : {"", "A", "ABC", "ABCDE", "12345", "012"}) EXPECT_EQ(IdFromText(text), 0u) << text;
}

}  // namespace
