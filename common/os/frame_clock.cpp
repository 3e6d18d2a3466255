// frame_clock.cpp -- frame and second ticks.
#include "common/os/frame_clock.h"

#include <algorithm>

namespace os {

std::chrono::nanoseconds SteadyTimeSource::Now() const {
  return std::chrono::steady_clock::now().time_since_epoch();
}

void FrameClock::Start() {
  Origin = Source.Now();
  // Counts restart with the origin, so the first tick comes a full period after Start.
  FramesTaken = 0;
  SecondsTaken = 0;
  Started = true;
}

bool FrameClock::TakeFrameTick() {
  if (!Started) return false;
  // Whole frame periods since Start, e.g. 90 ms gives 3; a jump from 1 to 3 returns true once, and
  // the skipped ticks are never returned later.
  const long long passed = (Source.Now() - Origin) / FramePeriod;
  if (passed <= FramesTaken) return false;
  FramesTaken = passed;
  return true;
}

bool FrameClock::TakeSecondTick() {
  if (!Started) return false;
  const long long passed = (Source.Now() - Origin) / SecondPeriod;
  if (passed <= SecondsTaken) return false;
  SecondsTaken = passed;
  return true;
}

std::chrono::nanoseconds FrameClock::TimeUntilNextTick() const {
  if (!Started) return FramePeriod;
  const std::chrono::nanoseconds elapsed = Source.Now() - Origin;
  // Example: 3 frames taken and 90 ms elapsed give 112 - 90 = 22 ms; a tick already due but not
  // taken makes this negative, and the result clamps to zero.
  const std::chrono::nanoseconds nextFrame = FramePeriod * (FramesTaken + 1) - elapsed;
  const std::chrono::nanoseconds nextSecond = SecondPeriod * (SecondsTaken + 1) - elapsed;
  return std::max(std::chrono::nanoseconds{0}, std::min(nextFrame, nextSecond));
}

}  // namespace os
