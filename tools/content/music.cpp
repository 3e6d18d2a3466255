// music.cpp -- the tunes of Music.q7g.
//
// In a round the engine plays every "*.mid" entry of Music.q7g (unless the scenario brings its own
// music), one song after another at random, so every tune here must stand on its own in play.
// The frontend plays one song by name on its main window, starting it over whenever it ends, and
// another one while the credits are open: "Frontend.mid" and "Credits.mid". Every tune ends on a
// bar line so that a song started over keeps its beat.
#include <string>

#include "common/os/paths.h"
#include "tools/content/content.h"
#include "tools/content/music_tunes.h"

void BuildMusic(const ContentBuild& build) {
  const std::string folder = os::JoinPath(build.StagingFolder, "Music.q7g");
  MakeFolder(folder);
  WriteBinaryFile(os::JoinPath(folder, "Frontend.mid"), TuneFrontend());
  WriteBinaryFile(os::JoinPath(folder, "Credits.mid"), TuneCredits());
  WriteBinaryFile(os::JoinPath(folder, "Digging.mid"), TuneDigging());
  WriteBinaryFile(os::JoinPath(folder, "Expedition.mid"), TuneExpedition());
  WriteBinaryFile(os::JoinPath(folder, "Stormfront.mid"), TuneStormfront());
}
