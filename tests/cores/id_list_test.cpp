// id_list_test.cpp -- the ID list and the name list: slots, counts, capacity, consolidation and
// their text forms.
#include "common/textcore/id_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/core/id.h"

namespace {

const Q7ID Vxil = IdFromText("VXIL");
const Q7ID Flag = IdFromText("FLAG");
const Q7ID Hut = IdFromText("HUT1");

TEST(IdList, FixedLayout) {
  const Q7IDList list;
  EXPECT_EQ(sizeof list, 1204u);
  EXPECT_EQ(list.Capacity, 150);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.UsedCount(), 0);
}

TEST(IdList, SetIncreaseAndDecreaseCounts) {
  Q7IDList list;
  EXPECT_FALSE(list.SetIdCount(Vxil, 3));  // absent and not added
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.SetIdCount(Vxil, 3, true));
  EXPECT_TRUE(list.SetIdCount(Flag, 0, true));
  EXPECT_TRUE(list.SetIdCount(Vxil, 4));  // present: updated in place
  EXPECT_EQ(list.UsedCount(), 2);
  EXPECT_EQ(list.GetIdCount(Vxil), 4);
  EXPECT_EQ(list.GetIdCount(Flag), 0);
  EXPECT_EQ(list.GetIdCount(Flag, 7), 7);  // a zero count gives the zero default
  EXPECT_EQ(list.GetIdCount(Hut, 7), 0);   // an absent ID gives 0

  EXPECT_FALSE(list.IncreaseIdCount(Hut, false));
  EXPECT_TRUE(list.IncreaseIdCount(Hut));
  EXPECT_TRUE(list.IncreaseIdCount(Hut));
  EXPECT_EQ(list.GetIdCount(Hut), 2);

  // Decreasing stops at 0; with removal the slot goes and the rest moves up in order.
  EXPECT_FALSE(list.DecreaseIdCount(Flag));
  EXPECT_TRUE(list.DecreaseIdCount(Vxil, false));
  EXPECT_EQ(list.GetIdCount(Vxil), 3);
  list.SetIdCount(Vxil, 1);
  EXPECT_TRUE(list.DecreaseIdCount(Vxil, true));
  EXPECT_EQ(list.UsedCount(), 2);
  EXPECT_EQ(list.GetId(0), Flag);
  std::int32_t count = -1;
  EXPECT_EQ(list.GetId(1, &count), Hut);
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(list.DecreaseIdCount(Vxil));
}

TEST(IdList, IndicesOutsideGiveNothing) {
  Q7IDList list;
  list.SetIdCount(Vxil, 5, true);
  for (const int index : {-1, 150, 100000}) {
    std::int32_t count = -1;
    EXPECT_EQ(list.GetId(index, &count), 0u) << index;
    EXPECT_EQ(count, 0) << index;
    EXPECT_EQ(list.GetCount(index), 0) << index;
    EXPECT_FALSE(list.SetCount(index, 9)) << index;
  }
  EXPECT_TRUE(list.SetCount(149, 9));
  EXPECT_EQ(list.GetCount(149), 9);
  // ID 0 is never found nor added.
  EXPECT_FALSE(list.SetIdCount(0, 1, true));
  EXPECT_EQ(list.GetIdCount(0, 5), 0);
}

TEST(IdList, FullListRefusesNewIds) {
  Q7IDList list;
  for (int i = 1; i <= 150; ++i) ASSERT_TRUE(list.SetIdCount(static_cast<Q7ID>(i), i, true));
  EXPECT_FALSE(list.SetIdCount(151, 1, true));
  EXPECT_FALSE(list.IncreaseIdCount(151));
  EXPECT_TRUE(list.IncreaseIdCount(150));  // a listed ID still counts up
  EXPECT_EQ(list.GetIdCount(150), 151);
}

TEST(IdList, ConsolidateKeepsOrder) {
  Q7IDList list;
  list.Ids[3] = Vxil, list.Counts[3] = 1;
  list.Ids[7] = Flag, list.Counts[7] = 2;
  list.Ids[149] = Hut, list.Counts[149] = 3;
  list.Consolidate();
  EXPECT_EQ(list.Ids[0], Vxil);
  EXPECT_EQ(list.Ids[1], Flag);
  EXPECT_EQ(list.Ids[2], Hut);
  EXPECT_EQ(list.Counts[2], 3);
  EXPECT_EQ(list.Ids[3], 0u);
  EXPECT_EQ(list.Counts[149], 0);
  EXPECT_EQ(list.UsedCount(), 3);
}

TEST(IdList, TextForms) {
  Q7IDList list;
  list.SetIdCount(Vxil, 3, true);
  list.SetIdCount(17, 0, true);
  EXPECT_EQ(list.Write(), "VXIL=3;0017=0;");
  EXPECT_EQ(list.Write(false), "VXIL;0017;");

  Q7IDList read;
  read.SetIdCount(Hut, 1, true);  // reading clears first
  read.Read(" VXIL = 3 ; 0017;ABC=9;;FLAG=-2", 5);
  EXPECT_EQ(read.UsedCount(), 3);
  EXPECT_EQ(read.GetIdCount(Vxil), 3);
  EXPECT_EQ(read.GetIdCount(17), 5);  // no count: the default count
  EXPECT_EQ(read.GetIdCount(Flag), -2);
  EXPECT_EQ(read.GetIdCount(Hut), 0);
}

TEST(IdList, ItemsNamingNoIdDoNotEndTheList) {
  // "NONE" and "0000" are four characters that name no definition; only a full list drops the rest.
  Q7IDList list;
  list.Read("NONE=1;VXIL=3;0000=2;FLAG=4");
  EXPECT_EQ(list.GetIdCount(Vxil), 3);
  EXPECT_EQ(list.GetIdCount(Flag), 4);
  EXPECT_EQ(list.UsedCount(), 2);
}

TEST(NameList, SlotsAndText) {
  Q7NameList list;
  EXPECT_EQ(sizeof list, 352u);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.Set("Earth", 4));
  EXPECT_TRUE(list.Set("Earth", 6));  // the same name: its slot
  EXPECT_TRUE(list.Set("earth", 1));  // names compare exactly
  const std::string longName(40, 'n');
  EXPECT_TRUE(list.Set(longName, 2));
  EXPECT_EQ(std::string(list.Names[2]), longName.substr(0, 30));
  EXPECT_EQ(list.Write(), "Earth=6; earth=1; " + longName.substr(0, 30) + "=2; ");
  for (int i = 3; i < 10; ++i) EXPECT_TRUE(list.Set("M" + std::to_string(i), i));
  EXPECT_FALSE(list.Set("Eleventh", 1));
  EXPECT_TRUE(list.Set("Earth", 9));  // a listed name is still found when full

  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  list.Read("Sand=3; Rock ;Water=x");
  EXPECT_EQ(list.Write(), "Sand=3; Rock=0; Water=0; ");
}

}  // namespace
