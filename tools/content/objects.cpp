// objects.cpp -- the object definitions, Objects.q7d. Each definition is a folder of text sources
// in content/Objects/ (DefCore.txt, ActMap.txt, Names.txt, DescDE.txt, DescUS.txt, Script.c). They
// are staged as the game reads them (Windows-1252, CR LF line ends), and Graphics.bmp is drawn
// here: the core and the action map say where the main face, the picture and every frame of every
// action lie, and the definition's painter draws each of them in turn.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/definition/action_map.h"
#include "common/core/id.h"
#include "common/definition/def_core.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tools/content/content.h"
#include "tools/content/content_text.h"
#include "tools/content/objects_art.h"

namespace {

using objects::FrameInfo;
using objects::ObjectArt;

// Both folder names are joined below the build's source and staging folders, so each definition
// folder keeps the same name on both sides.
constexpr const char* SourceFolderName = "Objects";
constexpr const char* GroupFolderName = "Objects.q7d";

// Rectangles are half-open: Overlaps counts the right and bottom edges as outside, so two frames
// that only touch, such as one at X 0 with width 16 and the next at X 16, do not overlap.
struct Rect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool operator==(const Rect& other) const { return X == other.X && Y == other.Y && W == other.W && H == other.H; }
  bool Overlaps(const Rect& other) const {
    return X < other.X + other.W && other.X < X + W && Y < other.Y + other.H && other.Y < Y + H;
  }
};

// One rectangle of the sheet, together with the frame description handed to the painter for it.
struct Job {
  Rect Area;
  FrameInfo Frame;
  std::string Name;  // keeps the action name alive for the frame
};

// One definition's graphics: every rectangle the engine will read, each drawn once.
class Sheet {
 public:
  // Jobs are collected in a fixed order: every frame of every sized action, then the main face at
  // the origin, then the picture. Add skips an exact duplicate, so if an action frame coincides
  // with the main face, that job keeps the action's name and phase and the main face is not
  // painted on its own.
  Sheet(const std::string& folder, const Q7DefCore& core, const Q7ActionMap& actions, objects::Painter paint)
      : Folder(folder), Paint(paint) {
    for (const Q7Action& action : actions.Actions) {
      // The facet is read as X, Y, width and height. An action with no width or height has no
      // frames on the sheet.
      const int* f = action.Facet;
      if (f[2] <= 0 || f[3] <= 0) continue;
      // Phases run to the right and directions run downward. For a facet at (0,20) sized 16x20,
      // direction 1 phase 2 lands at (32,40).
      for (int dir = 0; dir < action.Directions; ++dir)
        for (int phase = 0; phase < action.Length; ++phase)
          Add(Rect{f[0] + phase * f[2], f[1] + dir * f[3], f[2], f[3]}, action.Name, phase, action.Length, dir,
              action.Directions);
    }
    // The main face has an empty name; Draw's error message calls it "the main face".
    Add(Rect{0, 0, core.Width, core.Height}, "", 0, 1, 0, 1);
    if (core.Picture[2] > 0 && core.Picture[3] > 0)
      Add(Rect{core.Picture[0], core.Picture[1], core.Picture[2], core.Picture[3]}, "Picture", 0, 1, 0, 1);
  }

  // The sheet is sized to the furthest right and bottom edge of any job, and is at least 1x1. Each
  // job is painted on its own canvas of the job's size and then copied in. Colour 0 is never
  // copied, so it acts as transparent.
  void Draw(const std::string& path) {
    int width = 1, height = 1;
    for (const Job& job : Jobs) {
      width = std::max(width, job.Area.X + job.Area.W);
      height = std::max(height, job.Area.Y + job.Area.H);
    }
    Canvas sheet(width, height);
    for (Job& job : Jobs) {
      // The frame's action is filled from the job's own stored name only now, after every Add has
      // run.
      job.Frame.Action = job.Name;
      FrameInfo frame = job.Frame;
      // In a two-direction action, direction 0 is painted as direction 1 and then flipped
      // horizontally, so painters only ever draw one facing.
      const bool mirrored = frame.Directions == 2 && frame.Dir == 0;
      if (mirrored) frame.Dir = 1;
      Canvas local(job.Area.W, job.Area.H);
      // A painter returns false for an action it does not know, and the build stops with the
      // action's name.
      if (!Paint(local, frame))
        ContentFail(Folder + ": no drawing for " + (job.Name.empty() ? std::string("the main face") : job.Name));
      if (mirrored) objects::MirrorFrame(local, job.Area.W);
      for (int y = 0; y < job.Area.H; ++y)
        for (int x = 0; x < job.Area.W; ++x)
          if (const std::uint8_t colour = local.Get(x, y)) sheet.Set(job.Area.X + x, job.Area.Y + y, colour);
    }
    sheet.Save(path);
  }

 private:
  // Negative origins and empty sizes are rejected first. The rectangle is then checked against
  // every job so far: an identical rectangle is reused silently, and any partial overlap stops the
  // build.
  void Add(Rect area, const std::string& name, int phase, int length, int dir, int directions) {
    if (area.X < 0 || area.Y < 0 || area.W <= 0 || area.H <= 0) ContentFail(Folder + ": a frame of " + name + " is misplaced");
    for (const Job& job : Jobs) {
      if (job.Area == area) return;  // shared frames (reversed actions, the main face) are drawn once
      if (job.Area.Overlaps(area)) ContentFail(Folder + ": frames of " + job.Name + " and " + name + " overlap");
    }
    Job job;
    job.Area = area;
    job.Name = name;
    job.Frame.Phase = phase;
    job.Frame.Length = length;
    job.Frame.Dir = dir;
    job.Frame.Directions = directions;
    job.Frame.Width = area.W;
    job.Frame.Height = area.H;
    Jobs.push_back(job);
  }

  std::string Folder;
  objects::Painter Paint;
  std::vector<Job> Jobs;
};

// The action map must resolve as the engine resolves it: no unknown procedure or action names.
void CheckActions(const std::string& folder, const Q7ActionMap& actions) {
  for (const Q7Action& action : actions.Actions) {
    const std::string name = action.Name;
    if (name.empty()) ContentFail(folder + ": an action without a name");
    // After compiling, Procedure stays DFA_NONE and NextAction stays -1 when a written name did
    // not resolve. A name that was never written is allowed.
    if (action.ProcedureName[0] && action.Procedure == DFA_NONE) ContentFail(folder + ": " + name + " has an unknown procedure");
    if (action.NextActionName[0] && action.NextAction == -1) ContentFail(folder + ": " + name + " names an unknown next action");
    if (action.InLiquidAction[0] && actions.Find(action.InLiquidAction) < 0)
      ContentFail(folder + ": " + name + " names an unknown liquid action");
    // Find returns the index of the first action with this name. If that is not this action's own
    // position, an earlier action already uses the name.
    if (actions.Find(name) != static_cast<int>(&action - actions.Actions.data()))
      ContentFail(folder + ": action " + name + " is defined twice");
  }
}

// Every file of one definition folder is copied into staging after passing through SourceText. The
// core and action map are then compiled from the staged text, checked, and Graphics.bmp is drawn
// with the painter registered under the core's id. done gathers ids across folders.
void BuildDefinition(const ContentBuild& build, const std::string& folder, const std::map<std::string, objects::Painter>& painters,
                     std::set<std::string>& done) {
  const std::string source = os::JoinPath(os::JoinPath(build.SourceFolder, SourceFolderName), folder);
  const std::string target = os::JoinPath(os::JoinPath(build.StagingFolder, GroupFolderName), folder);
  MakeFolder(target);

  std::vector<os::FolderEntry> entries;
  if (!os::ListFolder(source, entries)) ContentFail("cannot list " + source);
  std::string coreText, actionText;
  for (const os::FolderEntry& entry : entries) {
    // Only flat files are accepted inside a definition folder.
    if (entry.IsFolder) ContentFail(folder + ": definitions are not nested here (" + entry.Name + ")");
    std::string bytes;
    if (!os::ReadWholeFile(os::JoinPath(source, entry.Name), bytes)) ContentFail("cannot read " + folder + "/" + entry.Name);
    const std::string staged = SourceText(bytes, folder + "/" + entry.Name);
    WriteTextFile(os::JoinPath(target, entry.Name), staged);
    // File names match case-insensitively. The compilers read the staged text, which is exactly
    // what the game will read.
    if (os::EqualNoCase(entry.Name, "DefCore.txt")) coreText = staged;
    if (os::EqualNoCase(entry.Name, "ActMap.txt")) actionText = staged;
  }
  // ActMap.txt is optional, but DefCore.txt is not.
  if (coreText.empty()) ContentFail(folder + ": DefCore.txt is missing");

  Q7DefCore core;
  core.Compile(coreText);
  const std::string id = IdToText(core.id);
  if (core.Width <= 0 || core.Height <= 0) ContentFail(folder + ": no size");
  Q7ActionMap actions;
  // A missing ActMap.txt leaves the map empty, which is allowed. A present one that compiles to no
  // actions stops the build.
  if (!actionText.empty() && !actions.CompileText(actionText)) ContentFail(folder + ": ActMap.txt has no actions");
  CheckActions(folder, actions);

  const auto painter = painters.find(id);
  if (painter == painters.end()) ContentFail(folder + ": nothing draws " + id);
  // A second folder whose core carries an id already built stops the build.
  if (!done.insert(id).second) ContentFail(folder + ": " + id + " is defined twice");
  Sheet(folder, core, actions, painter->second).Draw(os::JoinPath(target, "Graphics.bmp"));
}

}  // namespace

// Every painter is registered by id, then each .q7d folder under the source Objects folder is
// built in sorted name order. Finally, every registered painter must have been used by some
// folder.
void BuildObjects(const ContentBuild& build) {
  std::vector<ObjectArt> arts;
  objects::AddCrewArt(arts);
  objects::AddAnimalArt(arts);
  objects::AddNatureArt(arts);
  objects::AddItemArt(arts);
  objects::AddBuildingArt(arts);
  objects::AddEffectArt(arts);
  std::map<std::string, objects::Painter> painters;
  // A later art entry with the same id replaces an earlier one in the map.
  for (const ObjectArt& art : arts) painters[art.Id] = art.Paint;

  std::vector<os::FolderEntry> entries;
  const std::string root = os::JoinPath(build.SourceFolder, SourceFolderName);
  if (!os::ListFolder(root, entries)) ContentFail("cannot list " + root);
  std::vector<std::string> folders;
  for (const os::FolderEntry& entry : entries)
    if (entry.IsFolder && os::EqualNoCase(os::ExtensionOf(entry.Name), "q7d")) folders.push_back(entry.Name);
  // Sorting keeps the build order, and the choice of which duplicate folder is reported,
  // independent of the order the folder listing returns.
  std::sort(folders.begin(), folders.end());

  std::set<std::string> done;
  for (const std::string& folder : folders) BuildDefinition(build, folder, painters, done);
  for (const auto& [id, paint] : painters)
    if (!done.count(id)) ContentFail("no definition folder for " + id);
}
