// integer_trig.cpp -- the sine table and the integer searches.
#include "common/core/integer_trig.h"

#include <cstdint>
#include <cstdlib>

namespace {

// sin(k°) × 2^30 for k = 0 … 90, rounded to the nearest integer (sin 30° is exactly 2^29).
constexpr std::int64_t SineTable[91] = {
    0, 18739379, 37473049, 56195305, 74900443, 93582766,
    112236583, 130856211, 149435979, 167970228, 186453311, 204879599,
    223243478, 241539355, 259761657, 277904834, 295963357, 313931728,
    331804471, 349576144, 367241333, 384794656, 402230767, 419544355,
    436730145, 453782903, 470697435, 487468587, 504091252, 520560366,
    536870912, 553017922, 568996477, 584801711, 600428808, 615873009,
    631129609, 646193961, 661061475, 675727625, 690187940, 704438018,
    718473518, 732290163, 745883746, 759250125, 772385229, 785285058,
    797945680, 810363241, 822533958, 834454122, 846120104, 857528349,
    868675383, 879557810, 890172315, 900515665, 910584710, 920376381,
    929887697, 939115760, 948057759, 956710970, 965072759, 973140576,
    980911966, 988384560, 995556083, 1002424350, 1008987269, 1015242840,
    1021189159, 1026824413, 1032146887, 1037154959, 1041847103, 1046221891,
    1050277989, 1054014162, 1057429273, 1060522280, 1063292242, 1065738315,
    1067859754, 1069655912, 1071126243, 1072270298, 1073087729, 1073578288,
    1073741824,
};
constexpr int TableShift = 30;

// sin(angle°) × 2^30 for any angle.
std::int64_t Sine(long long angle) {
  const int a = static_cast<int>(((angle % 360) + 360) % 360);
  if (a <= 90) return SineTable[a];
  if (a <= 180) return SineTable[180 - a];
  if (a <= 270) return -SineTable[a - 180];
  return -SineTable[360 - a];
}

// r × s / 2^30 truncated toward zero, wrapped to 32 bits like all script arithmetic (only
// INT_MIN × −1 can leave the range).
std::int32_t Scaled(std::int32_t radius, std::int64_t sine) {
  const std::int64_t product = static_cast<std::int64_t>(radius) * sine;
  const std::int64_t quotient = product / (std::int64_t{1} << TableShift);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(quotient));
}

}  // namespace

std::int32_t SinTimes(std::int32_t angle, std::int32_t radius) { return Scaled(radius, Sine(angle)); }

std::int32_t CosTimes(std::int32_t angle, std::int32_t radius) { return Scaled(radius, Sine(static_cast<long long>(angle) + 90)); }

void RotatePoint(std::int32_t angle, std::int32_t& x, std::int32_t& y) {
  const std::int64_t sine = Sine(angle), cosine = Sine(static_cast<long long>(angle) + 90);
  // |x|, |y| < 2^31 and |sine|, |cosine| ≤ 2^30: each sum stays below 2^62.
  const std::int64_t turnedX = (static_cast<std::int64_t>(x) * cosine - static_cast<std::int64_t>(y) * sine);
  const std::int64_t turnedY = static_cast<std::int64_t>(x) * sine + static_cast<std::int64_t>(y) * cosine;
  const std::int64_t one = std::int64_t{1} << TableShift;
  x = static_cast<std::int32_t>(static_cast<std::uint32_t>(turnedX / one));
  y = static_cast<std::int32_t>(static_cast<std::uint32_t>(turnedY / one));
}

std::int32_t DistanceBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::uint64_t dx = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(x2) - x1));
  const std::uint64_t dy = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(y2) - y1));
  // Beyond 2^31 on either axis the distance is beyond any int anyway.
  if (dx >= (std::uint64_t{1} << 31) || dy >= (std::uint64_t{1} << 31)) return INT32_MAX;
  const std::uint64_t square = dx * dx + dy * dy;
  // ⌊√square⌋ by bisection: exact, without floating point.
  std::uint64_t low = 0, high = std::uint64_t{1} << 32;
  while (high - low > 1) {
    const std::uint64_t middle = (low + high) / 2;
    if (middle * middle <= square) low = middle;
    else high = middle;
  }
  return low > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(low);
}

std::int32_t AngleBetween(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
  const std::uint64_t ax = static_cast<std::uint64_t>(std::llabs(dx)), ay = static_cast<std::uint64_t>(std::llabs(dy));
  // e = the whole degrees of atan2(|dy|, |dx|): the largest k with tan k° ≤ |dy| / |dx|, that is
  // sin k° × |dx| ≤ cos k° × |dy| (no direction at all counts as 0).
  int e = 0;
  if (ax != 0 || ay != 0) {
    int low = 0, high = 90;
    while (low < high) {
      const int k = (low + high + 1) / 2;
      const auto sine = static_cast<std::uint64_t>(SineTable[k]), cosine = static_cast<std::uint64_t>(SineTable[90 - k]);
      if (sine * ax <= cosine * ay) low = k;
      else high = k - 1;
    }
    e = low;
  }
  if (dx >= 0) return dy <= 0 ? 90 - e : 90 + e;
  return dy > 0 ? 270 - e : 270 + e;
}
