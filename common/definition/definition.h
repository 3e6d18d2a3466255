// definition.h -- Q7Def, an object definition as loaded from its group: the core, the name and
// description in the current language, the picture and icon, the graphics in the eight owner
// colours, the action map and the script.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/definition/action_map.h"
#include "common/definition/def_core.h"
#include "common/graphics/surface8.h"
#include "common/group/group_bitmap.h"

class Q7Group;
class Q7SoundLoader;

inline constexpr int OwnerColorVariants = 8;
inline constexpr std::size_t DefinitionNameLimit = 30;

// What LoadDef loads besides the core.
enum DefinitionLoadFlags : int {
  LoadPicture = 0x01,
  LoadGraphics = 0x02,
  LoadScript = 0x04,
  LoadDescription = 0x08,
  LoadActionMap = 0x10,
  LoadIcon = 0x20,
  LoadSounds = 0x40,
  EngineLoadFlags = 0x5E,
};

// Where definitions and scenarios keep their script: the first entry matching one of the patterns,
// "%s" standing for the language code.
inline constexpr char ScriptEntryPatterns[] = "Script.c|Script%s.c|Script*.c|Q7Script%s.c|Q7Script*.c";
enum class EntryLoad { Missing, Loaded, Unreadable };
// Loads the first entry of a group that matches one of the '|'-separated patterns.
EntryLoad LoadFirstEntry(Q7Group& group, std::string_view patterns, std::string_view language, std::string& text);

// Bits of the 24 control names (in control order) whose formatted name a script contains.
std::uint32_t ScriptControlMask(std::string_view script, std::string_view format);
extern const char* const ControlNames[24];

class Q7Def {
 public:
  Q7DefCore Core;
  std::string Name;  // in the current language
  std::optional<std::string> Description;
  std::optional<GroupBitmap> Picture;
  std::optional<GroupBitmap> Icon;
  // One per owner colour (only the first without ColorByOwner, or when the copies would be too large).
  std::vector<Q7Surface8> Graphics;
  Q7ActionMap ActionMap;
  std::string Script;
  std::uint32_t ControlMask = 0;    // "~Control%s"
  std::uint32_t ContainedMask = 0;  // "~Contained%s"
  std::uint32_t ActivateMask = 0;   // "~Activate"
  std::string Filename;             // the full name of the group it came from
  std::string Maker;
  std::int32_t Creation = 0;

  Q7ID Id() const { return Core.id; }
  // The whole Width × Height rectangle of an owner colour's surface (clipped to the surface).
  Q7Facet MainFace(int variant) const;
  // Loads from a definition group; false when the core or a component the flags ask for fails.
  bool Load(Q7Group& group, int flags, std::string_view language, Q7SoundLoader* sounds);
  // Loads again from the group it came from.
  bool Reload(int flags, std::string_view language, Q7SoundLoader* sounds);
  void Clear();

 private:
  bool LoadGraphicsAndPictures(Q7Group& group, int flags);
  void LoadScriptText(Q7Group& group, std::string_view language);
  void LoadName(Q7Group& group, std::string_view language);
  bool LoadDescriptionText(Q7Group& group, std::string_view language);
};
