// group_writers_test.cpp -- several writers of one group file: each change waits for the writer
// before it and is made to what that one wrote; a change that cannot be made so fails and leaves
// the other change in place; readers never wait. Two group objects on one file exclude each other
// as two programs do, so threads stand in for programs here (the tool's tests race processes).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "common/group/group.h"
#include "common/group/group_library.h"
#include "tests/group/group_fixture.h"

namespace {

using namespace grouptest;
using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

// Opens the group (made when missing), adds one entry and writes it; the error, "" on success.
std::string AddAndClose(const std::string& path, const std::string& name) {
  Q7Group group;
  if (group.Open(path, true) && group.AddMemory(name, AsVector(name), false) && group.Close()) return {};
  return group.GetError().empty() ? "failed" : group.GetError();
}

Strings NamesIn(const std::string& path) {
  Q7Group group;
  EXPECT_TRUE(group.Open(path)) << group.GetError();
  return Names(group);
}

class GroupWriters : public GroupTest {};

TEST_F(GroupWriters, ASecondWriterWaitsAndChangesWhatTheFirstWrote) {
  // Both an existing group and one that both writers make at once.
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "existing group" : "new group");
    const std::string path = At(existing ? "Old.q7g" : "New.q7g");
    if (existing) SaveCompressed(path, GroupImage({{"old.txt", "old"}}));
    Q7Group first;
    ASSERT_TRUE(first.Open(path, true));
    ASSERT_TRUE(first.AddMemory("first.txt", AsVector("1"), false));  // holds the lock from here on
    std::atomic<bool> secondDone = false;
    auto second = std::async(std::launch::async, [&] {
      const std::string error = AddAndClose(path, "second.txt");
      secondDone = true;
      return error;
    });
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(secondDone) << "the second writer did not wait";
    Q7Group reader;  // readers do not wait
    EXPECT_TRUE(reader.Open(path) || !existing);
    reader.Close();
    ASSERT_TRUE(first.Close()) << first.GetError();
    EXPECT_EQ(second.get(), "");
    const Strings expected =
        existing ? Strings{"old.txt", "first.txt", "second.txt"} : Strings{"first.txt", "second.txt"};
    EXPECT_EQ(NamesIn(path), expected);
  }
}

TEST_F(GroupWriters, ManyWritersAtOnceLoseNothing) {
  const std::string path = At("Busy.q7g");
  std::vector<std::future<std::string>> writers;
  for (int i = 0; i < 8; ++i)
    writers.push_back(std::async(std::launch::async, AddAndClose, path, "w" + std::to_string(i) + ".txt"));
  for (auto& writer : writers) EXPECT_EQ(writer.get(), "");
  EXPECT_EQ(NamesIn(path).size(), 8u);
  EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 1) << "a temporary file was left";
}

TEST_F(GroupWriters, ChildChangedAfterAnotherWriterFails) {
  const std::string path = At("Outer.q7d");
  SaveCompressed(path, GroupImage({{"Inner.q7d", GroupImage({{"i.txt", "i"}}), true}}));
  Q7Group outer, inner;
  ASSERT_TRUE(outer.Open(path));
  ASSERT_TRUE(inner.OpenAsChild(&outer, "Inner.q7d", false));
  ASSERT_EQ(AddAndClose(path, "other.txt"), "");
  // The child's table came from the file the other writer replaced: changing it would undo that.
  EXPECT_FALSE(inner.AddMemory("late.txt", AsVector("late"), false));
  EXPECT_NE(inner.GetError().find("changed by another program"), std::string::npos) << inner.GetError();
  EXPECT_TRUE(inner.Close());
  EXPECT_TRUE(outer.Close());
  EXPECT_EQ(NamesIn(path), (Strings{"Inner.q7d", "other.txt"}));
}

TEST_F(GroupWriters, WriterThatCannotGetTheLockGivesUpAndChangesNothing) {
  GroupLibrary().LockPatience = 100ms;
  const std::string path = At("Held.q7g");
  SaveCompressed(path, GroupImage({{"a.txt", "a"}}));
  Q7Group holder, late;
  ASSERT_TRUE(holder.Open(path));
  ASSERT_TRUE(holder.Rename("a.txt", "b.txt"));
  ASSERT_TRUE(late.Open(path));
  EXPECT_FALSE(late.AddMemory("late.txt", AsVector("late"), false));
  EXPECT_EQ(late.GetError(), "AddEntry: Being changed by another program");
  EXPECT_FALSE(late.Delete("*.*"));
  EXPECT_FALSE(late.SortByList("*.txt"));
  EXPECT_TRUE(late.Close());
  ASSERT_TRUE(holder.Close());
  EXPECT_EQ(NamesIn(path), (Strings{"b.txt"}));
}

}  // namespace
