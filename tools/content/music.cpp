// music.cpp -- the content builder for this part of the game content.
#include "tools/content/content.h"

void BuildMusic(const ContentBuild&) {}
