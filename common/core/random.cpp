// random.cpp -- the synchronised generator and its pre-drawn tables.
#include "common/core/random.h"

namespace {

std::uint32_t Step(std::uint32_t& state) {
  state = state * 214013u + 2531011u;
  return (state >> 16) & 0x7FFF;
}

}  // namespace

RandomState& SyncRandom() {
  static RandomState state;
  return state;
}

int Random(int range) {
  RandomState& random = SyncRandom();
  ++random.Count;
  if (range == 0) return 0;
  // The remainder takes the sign of the drawn value, which is never negative.
  return static_cast<int>(Step(random.State)) % range;
}

int FastRandom(int range) {
  RandomState& random = SyncRandom();
  if (++random.Table100Index >= RandomTableSize) random.Table100Index = 0;
  if (range <= 0) return 0;
  return random.Table100[random.Table100Index] % range;
}

int Random3() {
  RandomState& random = SyncRandom();
  if (++random.Table3Index >= RandomTableSize) random.Table3Index = 0;
  return random.Table3[random.Table3Index];
}

void InitRandom(std::uint32_t seed) {
  RandomState& random = SyncRandom();
  random.State = seed;
  random.Count = 0;
  for (std::int32_t& value : random.Table100) value = Random(100);
  for (std::int32_t& value : random.Table3) value = Random(3) - 1;
  // Both indices start over, so a round's draws do not depend on what ran before it.
  random.Table100Index = 0;
  random.Table3Index = 0;
}

std::int32_t RandomCount() { return SyncRandom().Count; }

int LocalRandom::Next(int range) {
  const std::uint32_t value = Step(State);
  return range <= 0 ? 0 : static_cast<int>(value % static_cast<std::uint32_t>(range));
}
