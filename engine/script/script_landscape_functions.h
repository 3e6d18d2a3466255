// script_landscape_functions.h -- the handlers of the script functions for the landscape, its
// materials, loose pixels, gravity and weather: reading and changing pixels, digging and shaking,
// throwing material and objects, planting, and the disasters.
#pragma once

#include <cstdint>

#include "engine/script/script_handler.h"

namespace landscapefunctions {

using Handler = ScriptFunctionHandler;

// Reading the landscape.
Handler GetMaterial, GBackSolid, GBackSemiSolid, GBackLiquid, Material, LandscapeWidth, LandscapeHeight, PathFree;
// Changing it.
Handler DigFree, DigFreeRect, ShakeFree, ExtractLiquid, ExtractMaterialAmount, InsertMaterial, DrawVolcanoBranch,
    FlameConsumeMaterial, ObjectInsertMaterial, ObjectExtractLiquid, SetGravity;
// Throwing, shaking and planting.
Handler CastPXS, CastObjects, ShakeObjects, PlaceVegetation;
// The weather and its disasters.
Handler GetWind, SetWind, GetTemperature, LaunchLightning, LaunchVolcano, LaunchEarthquake;

}  // namespace landscapefunctions
