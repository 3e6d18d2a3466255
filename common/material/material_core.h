// material_core.h -- Q7MaterialCore, one landscape material as read from its "*.q7m" text: name,
// colours, density and how it digs, blasts, slides, burns, corrodes and converts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/id.h"
#include "common/textcore/text_core.h"

inline constexpr std::size_t MaterialNameLimit = 15;

struct Q7MaterialCore {
  char Name[MaterialNameLimit + 1];
  std::int32_t Color[9];
  std::int32_t ColorAnimation;
  std::int32_t Shape;
  std::int32_t Density;
  std::int32_t Friction;
  std::int32_t DigFree;
  std::int32_t BlastFree;
  Q7ID Dig2Object;
  std::int32_t Dig2ObjectRatio;
  std::int32_t Dig2ObjectRequest;
  Q7ID Blast2Object;
  std::int32_t Blast2ObjectRatio;
  std::int32_t Blast2PXSRatio;
  std::int32_t Instable;
  std::int32_t MaxAirSpeed;
  std::int32_t MaxSlide;
  std::int32_t WindDrift;
  std::int32_t Inflammable;
  std::int32_t Incindiary;
  std::int32_t Extinguisher;
  std::int32_t Corrosive;
  std::int32_t Corrode;
  std::int32_t Soil;
  char BlastShiftTo[MaterialNameLimit + 1];
  char InMatConvert[MaterialNameLimit + 1];
  char InMatConvertTo[MaterialNameLimit + 1];
  std::int32_t BelowTempConvert;
  char BelowTempConvertTo[MaterialNameLimit + 1];
  std::int32_t AboveTempConvert;
  char AboveTempConvertTo[MaterialNameLimit + 1];
  std::int32_t TempConvStrength;

  Q7MaterialCore() { Default(); }
  // Every field zero or empty.
  void Default();
  void Compile(std::string_view text);
  std::string Write() const;
};

extern const CoreRow MaterialCoreTable[];
