// object_constants.h -- the values objects are described by: contact directions (CNAT),
// category bits, object condition flags (OCF) and the speeds that count as hits.
#pragma once

#include <cstdint>

// Contact directions, as bit masks.
inline constexpr int CNAT_None = 0, CNAT_Left = 1, CNAT_Right = 2, CNAT_Top = 4, CNAT_Bottom = 8, CNAT_Center = 16;
// The name of one direction for script calls ("~Contact%s"): "None", "Left", … or "Undefined".
const char* ContactDirectionName(int direction);

// Category bits; sorting and category tests use the lowest five.
inline constexpr std::int32_t Q7D_All = -1, Q7D_StaticBack = 1, Q7D_Structure = 2, Q7D_Vehicle = 4, Q7D_Living = 8,
                              Q7D_Object = 16;
inline constexpr std::int32_t CategoryMask = 0x1F;

// Object condition flags.
inline constexpr std::uint32_t OCF_Normal = 0x1, OCF_Construct = 0x2, OCF_Grab = 0x4, OCF_Carryable = 0x8,
                               OCF_OnFire = 0x10, OCF_HitSpeed1 = 0x20, OCF_Fullcon = 0x40, OCF_Inflammable = 0x80,
                               OCF_Chop = 0x100, OCF_Rotate = 0x200, OCF_Exclusive = 0x400, OCF_Entrance = 0x800,
                               OCF_HitSpeed2 = 0x1000, OCF_HitSpeed3 = 0x2000, OCF_Collection = 0x4000,
                               OCF_Living = 0x8000, OCF_HitSpeed4 = 0x10000, OCF_FightReady = 0x20000,
                               OCF_LineConstruct = 0x40000, OCF_Prey = 0x80000, OCF_AttractLightning = 0x100000,
                               OCF_NotContained = 0x200000, OCF_CrewMember = 0x400000, OCF_Edible = 0x800000,
                               OCF_InLiquid = 0x1000000, OCF_InSolid = 0x2000000, OCF_InFree = 0x4000000,
                               OCF_Available = 0x8000000, OCF_PowerConsumer = 0x10000000,
                               OCF_PowerSupply = 0x20000000;

// Speeds (|XDir| + |YDir|, 16.16) from which a moving object counts as a hit of each strength.
inline constexpr std::int64_t HitSpeed1 = 0x18000, HitSpeed2 = 0x20000, HitSpeed3 = 0x60000, HitSpeed4 = 0x80000;
