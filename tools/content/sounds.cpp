// sounds.cpp -- the content builder for this part of the game content.
#include "tools/content/content.h"

void BuildSounds(const ContentBuild&) {}
