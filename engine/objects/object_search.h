// object_search.h -- finding and counting the objects of a round by what they are (definition,
// condition, action, container, owner) and where they are (anywhere, at a point, nearest to a
// point, in a rectangle). Only objects that are part of the round are found.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/core/id.h"
#include "engine/objects/object.h"

class Q7ObjectList;

enum class ContainerRule { Any, NotContained, Exactly };

struct Q7ObjectCriteria {
  Q7ID Id = 0;                 // 0: any
  std::uint32_t OCF = 0;       // 0: any; else at least one bit in common
  ObjectNumber Excluded = 0;   // never this one
  std::string_view Action;     // empty: any; else the action's name exactly
  bool TargetGiven = false;    // with an action: one of its targets must be `Target` (0 matches none)
  ObjectNumber Target = 0;
  ContainerRule Container = ContainerRule::Any;
  ObjectNumber ContainerNumber = 0;  // for Exactly; 0 matches none
  std::optional<int> Owner;          // none: any
};

enum class SearchMode { Anywhere, AtPoint, Nearest, InRectangle };

struct Q7SearchArea {
  SearchMode Mode = SearchMode::Anywhere;
  std::int32_t X = 0, Y = 0;           // the point, or the rectangle's first column and row
  std::int32_t Width = 0, Height = 0;  // of the rectangle
};

bool Matches(const Q7ObjectCriteria& criteria, const Q7Object& object);
// Whether the object is in the area: at a point when its shape rectangle holds it, in a rectangle
// when its position is; everywhere nearest to the point.
bool InArea(const Q7SearchArea& area, const Q7Object& object);

// The first match in list order after `after` (from the start when null), or for Nearest the one
// nearest to the point (the earlier of equally near ones) that is strictly farther than `after`.
// `after` may be a removed object: the search goes on from where it was.
Q7Object* FindObject(const Q7ObjectList& objects, const Q7ObjectCriteria& criteria, const Q7SearchArea& area,
                     const Q7Object* after = nullptr);
int CountObjects(const Q7ObjectList& objects, const Q7ObjectCriteria& criteria, const Q7SearchArea& area);
// The first object in list order that is part of the round, not contained, shares one of the five
// lowest bits of `category` and whose shape rectangle overlaps the rectangle (x, y, w, h); null for
// none. The buildings a construction site must keep clear of are found with it.
Q7Object* FindObjectInRect(const Q7ObjectList& objects, std::int64_t x, std::int64_t y, std::int64_t width,
                           std::int64_t height, std::int32_t category);
