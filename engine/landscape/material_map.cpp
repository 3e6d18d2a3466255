// material_map.cpp -- the material table's place in the round; the loading arrives with the
// display and materials code.
#include "engine/landscape/material_map.h"

#include "common/os/charset.h"

int Q7MaterialMap::Get(std::string_view name) const {
  for (std::size_t i = 0; i < Materials.size(); ++i)
    if (os::EqualNoCase(Materials[i].Core.Name, name)) return static_cast<int>(i);
  return -1;
}

bool Q7MaterialMap::Load(Q7Group&) { return true; }
