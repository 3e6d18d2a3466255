// material_core.cpp -- the material core's description table.
#include "common/material/material_core.h"

#include <cstddef>
#include <cstring>

// Each row holds a key, a kind, the field's byte offset in Q7MaterialCore and a count. The count
// is the character limit for Text rows, which leaves the sixteenth byte of each char array for the
// terminating zero, and the element count for arrays: 9 for Color, 1 for each scalar. The first
// row opens the "Material" section, and the row with a null name ends the table. Compile and Write
// pass this table to CompileCore and WriteCoreText, so a field without a row here is not handled
// by them.
const CoreRow MaterialCoreTable[] = {
    {"Material", CoreKind::Section, 0, 0},
    {"Name", CoreKind::Text, offsetof(Q7MaterialCore, Name), MaterialNameLimit},
    {"Color", CoreKind::IntArray, offsetof(Q7MaterialCore, Color), 9},
    {"ColorAnimation", CoreKind::IntArray, offsetof(Q7MaterialCore, ColorAnimation), 1},
    {"Shape", CoreKind::IntArray, offsetof(Q7MaterialCore, Shape), 1},
    {"Density", CoreKind::IntArray, offsetof(Q7MaterialCore, Density), 1},
    {"Friction", CoreKind::IntArray, offsetof(Q7MaterialCore, Friction), 1},
    {"DigFree", CoreKind::IntArray, offsetof(Q7MaterialCore, DigFree), 1},
    {"BlastFree", CoreKind::IntArray, offsetof(Q7MaterialCore, BlastFree), 1},
    {"Dig2Object", CoreKind::IdArray, offsetof(Q7MaterialCore, Dig2Object), 1},
    {"Dig2ObjectRatio", CoreKind::IntArray, offsetof(Q7MaterialCore, Dig2ObjectRatio), 1},
    {"Dig2ObjectRequest", CoreKind::IntArray, offsetof(Q7MaterialCore, Dig2ObjectRequest), 1},
    {"Blast2Object", CoreKind::IdArray, offsetof(Q7MaterialCore, Blast2Object), 1},
    {"Blast2ObjectRatio", CoreKind::IntArray, offsetof(Q7MaterialCore, Blast2ObjectRatio), 1},
    {"Blast2PXSRatio", CoreKind::IntArray, offsetof(Q7MaterialCore, Blast2PXSRatio), 1},
    {"Instable", CoreKind::IntArray, offsetof(Q7MaterialCore, Instable), 1},
    {"MaxAirSpeed", CoreKind::IntArray, offsetof(Q7MaterialCore, MaxAirSpeed), 1},
    {"MaxSlide", CoreKind::IntArray, offsetof(Q7MaterialCore, MaxSlide), 1},
    {"WindDrift", CoreKind::IntArray, offsetof(Q7MaterialCore, WindDrift), 1},
    {"Inflammable", CoreKind::IntArray, offsetof(Q7MaterialCore, Inflammable), 1},
    {"Incindiary", CoreKind::IntArray, offsetof(Q7MaterialCore, Incindiary), 1},
    {"Extinguisher", CoreKind::IntArray, offsetof(Q7MaterialCore, Extinguisher), 1},
    {"Corrosive", CoreKind::IntArray, offsetof(Q7MaterialCore, Corrosive), 1},
    {"Corrode", CoreKind::IntArray, offsetof(Q7MaterialCore, Corrode), 1},
    {"Soil", CoreKind::IntArray, offsetof(Q7MaterialCore, Soil), 1},
    {"BlastShiftTo", CoreKind::Text, offsetof(Q7MaterialCore, BlastShiftTo), MaterialNameLimit},
    {"InMatConvert", CoreKind::Text, offsetof(Q7MaterialCore, InMatConvert), MaterialNameLimit},
    {"InMatConvertTo", CoreKind::Text, offsetof(Q7MaterialCore, InMatConvertTo), MaterialNameLimit},
    {"BelowTempConvert", CoreKind::IntArray, offsetof(Q7MaterialCore, BelowTempConvert), 1},
    {"BelowTempConvertTo", CoreKind::Text, offsetof(Q7MaterialCore, BelowTempConvertTo), MaterialNameLimit},
    {"AboveTempConvert", CoreKind::IntArray, offsetof(Q7MaterialCore, AboveTempConvert), 1},
    {"AboveTempConvertTo", CoreKind::Text, offsetof(Q7MaterialCore, AboveTempConvertTo), MaterialNameLimit},
    {"TempConvStrength", CoreKind::IntArray, offsetof(Q7MaterialCore, TempConvStrength), 1},
    {nullptr, CoreKind::End, 0, 0},
};

// Zeroes every byte, which leaves each name an empty string and each number zero. The constructor
// relies on it.
void Q7MaterialCore::Default() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void Q7MaterialCore::Compile(std::string_view text) { CompileCore(MaterialCoreTable, text, this); }

std::string Q7MaterialCore::Write() const {
  // A freshly constructed core, all zero through its constructor, passed to WriteCoreText as the
  // reference values next to this one.
  const Q7MaterialCore defaults;
  return WriteCoreText(MaterialCoreTable, this, &defaults);
}
