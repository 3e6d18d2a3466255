// object_shape.h -- Q7Shape, an object's collision shape: its rectangle, its vertices with their
// contact directions and friction, and what the last contact check found at each vertex. Copied
// from the definition, grown with the object's completion and turned with its rotation.
#pragma once

#include <cstdint>

#include "common/definition/def_core.h"

struct Q7Shape {
  std::int32_t Offset[2] = {0, 0};  // of the bounding rectangle, from the position
  std::int32_t Width = 0, Height = 0;
  std::int32_t FireTop = 0;
  std::int32_t Vertices = 0;  // 0 … MaxVertices
  std::int32_t VertexX[MaxVertices] = {};
  std::int32_t VertexY[MaxVertices] = {};
  std::int32_t VertexCNAT[MaxVertices] = {};
  std::int32_t VertexFriction[MaxVertices] = {};  // percent
  // The last contact check: the OR of the contact directions of all vertices in solid material and
  // their number; per vertex the directions found around it (+ CNAT_Center when it is in solid
  // material) and the material there.
  std::int32_t ContactCNAT = 0, ContactCount = 0;
  std::int32_t VertexContact[MaxVertices] = {};
  std::int32_t VertexMaterial[MaxVertices] = {};
  std::int32_t AttachMaterial = -1;

  // The definition's shape (a vertex count out of range is limited to 0 … MaxVertices).
  void CopyFrom(const Q7DefCore& core);
  // Grows a copied shape to `percent` of its size: all of it, or (without stretch growth) only
  // its vertical values, so a growing object rises from its bottom.
  void Stretch(std::int32_t percent, bool wholeShape);
  // Turns the vertices by `angle` degrees about the position; the rectangle becomes the square
  // that holds every rotation of the unturned one.
  void Rotate(std::int32_t angle);
};

// The shape an object of a definition has at a completion (0 … 100000) and rotation.
Q7Shape ShapeAt(const Q7DefCore& core, std::int32_t completion, std::int32_t rotation);
