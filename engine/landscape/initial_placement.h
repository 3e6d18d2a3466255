// initial_placement.h -- what a new round's landscape is filled with: vegetation, objects buried
// in earth, animals and nests, as the scenario lists them.
#pragma once

#include "common/core/id.h"

class Q7ScenarioCore;
struct Q7RoundParts;

// Vegetation, in-earth objects, animals and nests, in this order (not for a saved round).
void PlaceInitialObjects(Q7RoundParts& round, const Q7ScenarioCore& scenario);
// A plant somewhere in the rectangle, on soil or under liquid as its definition says; growth
// below 0 is full size (or, for growing plants, sometimes a random size). False when nothing fit.
bool PlaceVegetation(Q7RoundParts& round, Q7ID id, int x, int y, int width, int height, int growth);
