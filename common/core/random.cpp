// random.cpp -- the synchronised generator and its pre-drawn tables.
#include "common/core/random.h"

namespace {

std::uint32_t Step(std::uint32_t& state) {
  state = state * 214013u + 2531011u;
  return (state >> 16) & 0x7FFF;
}

}  // namespace

int Q7Random::Random(int range) {
  ++Count;
  if (range == 0) return 0;
  // The remainder takes the sign of the drawn value, which is never negative.
  return static_cast<int>(Step(State)) % range;
}

int Q7Random::FastRandom(int range) {
  if (++Table100Index >= RandomTableSize || Table100Index < 0) Table100Index = 0;
  if (range <= 0) return 0;
  return Table100[Table100Index] % range;
}

int Q7Random::Random3() {
  if (++Table3Index >= RandomTableSize || Table3Index < 0) Table3Index = 0;
  return Table3[Table3Index];
}

void Q7Random::SkipRandom3(std::uint64_t reads) {
  if (Table3Index < 0 || Table3Index >= RandomTableSize) Table3Index = 0;
  Table3Index =
      static_cast<std::int32_t>((static_cast<std::uint64_t>(Table3Index) + reads % RandomTableSize) % RandomTableSize);
}

void Q7Random::InitRandom(std::uint32_t seed) {
  State = seed;
  Count = 0;
  for (std::int32_t& value : Table100) value = Random(100);
  for (std::int32_t& value : Table3) value = Random(3) - 1;
  // Both indices start over, so a round's draws do not depend on what ran before it.
  Table100Index = 0;
  Table3Index = 0;
}

int LocalRandom::Next(int range) {
  const std::uint32_t value = Step(State);
  return range <= 0 ? 0 : static_cast<int>(value % static_cast<std::uint32_t>(range));
}
