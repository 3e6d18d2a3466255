// object_search.cpp -- object searches by kind and place.
#include "engine/objects/object_search.h"

#include <algorithm>

#include "common/core/integer_trig.h"
#include "engine/objects/object_list.h"

namespace {

// first ≤ value ≤ first + size − 1, in 64 bits so that no rectangle from a script overflows.
bool Within(std::int64_t value, std::int64_t first, std::int64_t size) { return value >= first && value < first + size; }

// Picks the test by the container rule. Exactly with ContainerNumber 0 matches nothing, so objects
// outside any container need NotContained instead. Example: ContainerNumber 5 accepts only objects
// whose Contained is 5.
bool ContainerMatches(const Q7ObjectCriteria& criteria, const Q7Object& object) {
  switch (criteria.Container) {
    case ContainerRule::Any: return true;
    case ContainerRule::NotContained: return object.Contained == 0;
    case ContainerRule::Exactly: return criteria.ContainerNumber != 0 && object.Contained == criteria.ContainerNumber;
  }
  // Reached only for a rule value outside the three enumerators, which then matches no object.
  return false;
}

// An empty action name accepts every object. Otherwise the name must be equal, and the two action
// targets are compared only when a target was asked for. Target 0 matches neither, so asking for
// "no target" finds nothing rather than every untargeted action.
bool ActionMatches(const Q7ObjectCriteria& criteria, const Q7Object& object) {
  if (criteria.Action.empty()) return true;
  if (object.Action.Name != criteria.Action) return false;
  if (!criteria.TargetGiven) return true;
  return criteria.Target != 0 && (object.Action.Target1 == criteria.Target || object.Action.Target2 == criteria.Target);
}

// Measured from the area's point to the object's position, not to its shape rectangle.
std::int32_t DistanceTo(const Q7SearchArea& area, const Q7Object& object) {
  return DistanceBetween(area.X, area.Y, object.X, object.Y);
}

}  // namespace

// Status 1 is tested first, so objects that are not part of the round never match. Id and OCF use
// 0 for "any", while Owner is optional, so owner 0 can still be asked for. Excluded is always
// compared.
bool Matches(const Q7ObjectCriteria& criteria, const Q7Object& object) {
  return object.Status == 1 && (!criteria.Id || object.Id == criteria.Id) &&
         (!criteria.OCF || (object.OCF & criteria.OCF)) && object.Number != criteria.Excluded &&
         ActionMatches(criteria, object) && ContainerMatches(criteria, object) &&
         (!criteria.Owner || object.Owner == *criteria.Owner);
}

// AtPoint tests the area's point against the object's shape rectangle, which is position plus
// offset with width and height. InRectangle tests the object's position against the area's
// rectangle. Example: X 100, Offset[0] -6 and Width 12 cover columns 94 … 105, so point X 105 is
// in and 106 is out.
bool InArea(const Q7SearchArea& area, const Q7Object& object) {
  switch (area.Mode) {
    case SearchMode::Anywhere:
    case SearchMode::Nearest:
      return true;
    case SearchMode::AtPoint:
      return Within(area.X, std::int64_t{object.X} + object.Shape.Offset[0], object.Shape.Width) &&
             Within(area.Y, std::int64_t{object.Y} + object.Shape.Offset[1], object.Shape.Height);
    case SearchMode::InRectangle:
      return Within(object.X, area.X, area.Width) && Within(object.Y, area.Y, area.Height);
  }
  // Only a mode outside the enumeration ends here, and it holds no object.
  return false;
}

// Nearest scans the whole list on every call and ignores list position. Passing the previous
// result as `after` walks outward, but objects exactly as near as `after` are skipped. Example:
// matches at distances 3, 5, 5 and 8 give 3, then the earlier 5, then 8; the second 5 is never
// returned.
Q7Object* FindObject(const Q7ObjectList& objects, const Q7ObjectCriteria& criteria, const Q7SearchArea& area,
                     const Q7Object* after) {
  const auto& all = objects.All();
  if (area.Mode == SearchMode::Nearest) {
    // -1 lets an object lying exactly on the point, at distance 0, be found on the first call.
    const std::int32_t beyond = after ? DistanceTo(area, *after) : -1;
    Q7Object* nearest = nullptr;
    std::int32_t nearestDistance = 0;
    for (const auto& entry : all) {
      if (!Matches(criteria, *entry)) continue;
      const std::int32_t distance = DistanceTo(area, *entry);
      // The strict < keeps the earlier object in list order among equally near ones.
      if (distance > beyond && (!nearest || distance < nearestDistance)) {
        nearest = entry.get();
        nearestDistance = distance;
      }
    }
    return nearest;
  }
  // The other modes scan linearly in list order, resuming just past `after`.
  auto at = all.begin();
  if (after) {
    at = std::find_if(all.begin(), all.end(), [after](const auto& entry) { return entry.get() == after; });
    // An `after` that is no longer in the list ends the search with null instead of restarting it.
    if (at == all.end()) return nullptr;
    ++at;
  }
  for (; at != all.end(); ++at)
    if (Matches(criteria, **at) && InArea(area, **at)) return at->get();
  return nullptr;
}

// Uses the same filters as the linear scan over the whole list. With Nearest every match counts,
// because InArea accepts any object in that mode.
int CountObjects(const Q7ObjectList& objects, const Q7ObjectCriteria& criteria, const Q7SearchArea& area) {
  const auto& all = objects.All();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& entry) {
    return Matches(criteria, *entry) && InArea(area, *entry);
  }));
}

Q7Object* FindObjectInRect(const Q7ObjectList& objects, std::int64_t x, std::int64_t y, std::int64_t width,
                           std::int64_t height, std::int32_t category) {
  // Only the five lowest category bits of both sides take part in the test.
  constexpr std::int32_t KindBits = 0x1F;
  // Two rectangles overlap when each one starts at most at the other's last column and row.
  const auto overlap = [](std::int64_t first1, std::int64_t size1, std::int64_t first2, std::int64_t size2) {
    // Both edges are last columns, so a shared single column counts as overlap. Example: (94, 12)
    // and (105, 3) give 94 ≤ 107 and 105 ≤ 105. The 64-bit sums keep sizes near the int range from
    // overflowing.
    return first1 <= first2 + size2 - 1 && first2 <= first1 + size1 - 1;
  };
  for (const auto& entry : objects.All()) {
    const Q7Object& object = *entry;
    // Unlike Matches, any nonzero Status passes this test, while contained objects are always
    // skipped.
    if (object.Status == 0 || object.Contained || !(object.Category & category & KindBits)) continue;
    if (overlap(std::int64_t{object.X} + object.Shape.Offset[0], object.Shape.Width, x, width) &&
        overlap(std::int64_t{object.Y} + object.Shape.Offset[1], object.Shape.Height, y, height))
      return entry.get();
  }
  return nullptr;
}
