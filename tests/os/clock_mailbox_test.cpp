// clock_mailbox_test.cpp -- the frame clock driven by a hand-moved time source, and the mailbox
// between other threads and the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "common/os/frame_clock.h"
#include "common/os/mailbox.h"

namespace {

using namespace std::chrono_literals;

class FrameClockTest : public ::testing::Test {
 protected:
  // Moves the time to `t` after the start of the test.
  void At(std::chrono::nanoseconds t) {
    ASSERT_GE(t, Source.Now());
    Source.Advance(t - Source.Now());
  }

  os::ManualTimeSource Source;
  os::FrameClock Clock{Source};
};

TEST_F(FrameClockTest, NothingTicksBeforeStart) {
  At(5s);
  EXPECT_FALSE(Clock.Running());
  EXPECT_FALSE(Clock.TakeFrameTick());
  EXPECT_FALSE(Clock.TakeSecondTick());
  Clock.Start();  // counts from now, not from the time source's zero
  EXPECT_FALSE(Clock.TakeFrameTick());
  EXPECT_FALSE(Clock.TakeSecondTick());
  At(5s + 28ms);
  EXPECT_TRUE(Clock.TakeFrameTick());
  Clock.Stop();
  At(6s);
  EXPECT_FALSE(Clock.TakeFrameTick());
  EXPECT_FALSE(Clock.TakeSecondTick());
}

TEST_F(FrameClockTest, FrameTicks) {
  Clock.Start();
  EXPECT_EQ(Clock.TimeUntilNextTick(), 28ms);
  At(20ms);
  EXPECT_EQ(Clock.TimeUntilNextTick(), 8ms);
  At(28ms - 1ns);
  EXPECT_FALSE(Clock.TakeFrameTick());
  At(28ms);
  EXPECT_EQ(Clock.TimeUntilNextTick(), 0ns);
  EXPECT_TRUE(Clock.TakeFrameTick());
  EXPECT_FALSE(Clock.TakeFrameTick());  // once per tick
  EXPECT_EQ(Clock.TimeUntilNextTick(), 28ms);

  // A long frame: the ticks it missed are not made up, and the next one keeps the 28 ms grid.
  At(228ms);
  EXPECT_EQ(Clock.TimeUntilNextTick(), 0ns);
  EXPECT_TRUE(Clock.TakeFrameTick());
  EXPECT_FALSE(Clock.TakeFrameTick());
  EXPECT_EQ(Clock.TimeUntilNextTick(), 24ms);  // 252 = 9 * 28
  At(251ms);
  EXPECT_FALSE(Clock.TakeFrameTick());
  At(252ms);
  EXPECT_TRUE(Clock.TakeFrameTick());
}

TEST_F(FrameClockTest, SecondTicks) {
  Clock.Start();
  At(999ms);
  EXPECT_FALSE(Clock.TakeSecondTick());
  EXPECT_TRUE(Clock.TakeFrameTick());  // frames up to 980 ms
  EXPECT_EQ(Clock.TimeUntilNextTick(), 1ms);  // the second is due before the frame at 1008 ms
  At(1000ms);
  EXPECT_TRUE(Clock.TakeSecondTick());
  EXPECT_FALSE(Clock.TakeSecondTick());
  EXPECT_EQ(Clock.TimeUntilNextTick(), 8ms);
  At(3500ms);
  EXPECT_TRUE(Clock.TakeSecondTick());
  EXPECT_FALSE(Clock.TakeSecondTick());
  At(3999ms);
  EXPECT_FALSE(Clock.TakeSecondTick());
  At(4000ms);
  EXPECT_TRUE(Clock.TakeSecondTick());

  Clock.Start();  // a restart counts afresh
  EXPECT_FALSE(Clock.TakeSecondTick());
  EXPECT_FALSE(Clock.TakeFrameTick());
  EXPECT_EQ(Clock.TimeUntilNextTick(), 28ms);
}

// ---- mailbox ----

// Runs the main thread's side until `done()`, with a generous limit against hangs.
template <typename Done, typename Handler>
void DeliverUntil(os::Mailbox& mailbox, const Done& done, const Handler& handler) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    mailbox.Deliver(handler);
    std::this_thread::yield();
  }
}

TEST(Mailbox, PostDeliversInOrder) {
  os::Mailbox mailbox;
  int wakes = 0;
  mailbox.SetWake([&] { ++wakes; });
  mailbox.Post({11, 1, -2, "one"});
  mailbox.Post({13, 3, 4, ""});
  mailbox.Post({11, 5, 6, "three"});
  EXPECT_EQ(wakes, 3);

  std::vector<os::UserMessage> got;
  mailbox.Deliver([&](os::UserMessage& message) { got.push_back(message); });
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].Number, 11);
  EXPECT_EQ(got[0].First, 1);
  EXPECT_EQ(got[0].Second, -2);
  EXPECT_EQ(got[0].Text, "one");
  EXPECT_EQ(got[1].Number, 13);
  EXPECT_EQ(got[2].Text, "three");
  mailbox.Deliver([&](os::UserMessage& message) { got.push_back(message); });
  EXPECT_EQ(got.size(), 3u);  // delivered once only
}

TEST(Mailbox, SendWaitsForTheMainThreadsAnswer) {
  os::Mailbox mailbox;
  std::atomic<int> wakes{0};
  mailbox.SetWake([&] { ++wakes; });
  const auto mainThread = std::this_thread::get_id();

  constexpr int Senders = 4, Messages = 50;
  std::atomic<int> finished{0};
  std::atomic<int> wrongAnswers{0};
  std::vector<std::thread> senders;
  for (int s = 0; s < Senders; ++s) {
    senders.emplace_back([&, s] {
      for (int i = 0; i < Messages; ++i) {
        os::UserMessage message{14, s, i, "question"};
        if (!mailbox.Send(message) ||
            message.Text != "answer " + std::to_string(s) + "/" + std::to_string(i))
          ++wrongAnswers;
      }
      ++finished;
    });
  }
  bool onOtherThread = false;
  DeliverUntil(mailbox, [&] { return finished == Senders; }, [&](os::UserMessage& message) {
    if (std::this_thread::get_id() != mainThread) onOtherThread = true;
    message.Text = "answer " + std::to_string(message.First) + "/" + std::to_string(message.Second);
  });
  for (auto& sender : senders) sender.join();
  EXPECT_EQ(finished, Senders);
  EXPECT_EQ(wrongAnswers, 0);
  EXPECT_EQ(wakes, Senders * Messages);
  EXPECT_FALSE(onOtherThread);
}

TEST(Mailbox, CloseReleasesWaitingSenders) {
  os::Mailbox mailbox;
  std::atomic<int> wakes{0};
  mailbox.SetWake([&] { ++wakes; });
  bool sent = true;
  std::thread sender([&] {
    os::UserMessage message{14, 0, 0, "question"};
    sent = mailbox.Send(message);
  });
  while (wakes == 0) std::this_thread::yield();  // the message is queued
  mailbox.Close();
  sender.join();
  EXPECT_FALSE(sent);

  // Closed: nothing more comes through, and nobody waits.
  mailbox.Post({11, 0, 0, ""});
  os::UserMessage late{12, 0, 0, ""};
  EXPECT_FALSE(mailbox.Send(late));
  int handled = 0;
  mailbox.Deliver([&](os::UserMessage&) { ++handled; });
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(wakes, 1);
}

}  // namespace
