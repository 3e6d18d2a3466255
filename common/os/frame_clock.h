// frame_clock.h -- the frame and second ticks that pace the game. A frame is released at most once
// per 28 ms tick; ticks that pass while a frame is still running are lost, not made up, so a slow
// machine runs the game slower instead of in bursts. Time comes from a TimeSource, so tests drive
// the clock by hand.
#pragma once

#include <chrono>

namespace os {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual std::chrono::nanoseconds Now() const = 0;
};

// The monotonic clock of the machine.
class SteadyTimeSource final : public TimeSource {
 public:
  std::chrono::nanoseconds Now() const override;
};

// A clock that moves only when told to.
class ManualTimeSource final : public TimeSource {
 public:
  std::chrono::nanoseconds Now() const override { return Current; }
  void Advance(std::chrono::nanoseconds step) { Current += step; }

 private:
  std::chrono::nanoseconds Current{0};
};

class FrameClock {
 public:
  static constexpr std::chrono::milliseconds FramePeriod{28};
  static constexpr std::chrono::milliseconds SecondPeriod{1000};

  explicit FrameClock(const TimeSource& source) : Source(source) {}

  // Ticks count from now.
  void Start();
  bool Running() const { return Started; }
  void Stop() { Started = false; }

  // True once for each run of frame ticks that passed since the last call that returned true.
  bool TakeFrameTick();
  // The same for the one-second tick.
  bool TakeSecondTick();
  // How long until the next frame or second tick is due (zero when one is due now).
  std::chrono::nanoseconds TimeUntilNextTick() const;

 private:
  const TimeSource& Source;
  bool Started = false;
  std::chrono::nanoseconds Origin{0};
  long long FramesTaken = 0;
  long long SecondsTaken = 0;
};

}  // namespace os
