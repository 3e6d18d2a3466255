// definition.cpp -- loading one definition group.
#include "common/definition/definition.h"

#include <algorithm>

#include "common/config/config.h"
#include "common/definition/sound_bank.h"
#include "common/group/group.h"
#include "common/lang/language_code.h"
#include "common/log/log.h"

// The order of the names gives the bit order of ScriptControlMask: name i sets bit i. The eight
// base controls come first, then their Single forms (bits 8–15), then their Double forms (bits
// 16–23), so all 24 fit in a 32-bit mask.
const char* const ControlNames[24] = {
    "Left",       "Right",       "Up",         "Down",       "Throw",       "Dig",       "Special",       "Special2",
    "LeftSingle", "RightSingle", "UpSingle",   "DownSingle", "ThrowSingle", "DigSingle", "SpecialSingle", "Special2Single",
    "LeftDouble", "RightDouble", "UpDouble",   "DownDouble", "ThrowDouble", "DigDouble", "SpecialDouble", "Special2Double"};

namespace {

// The icon is the picture section scaled to IconSize × IconSize, asked for through the section's
// target size.
constexpr int IconSize = 32;
// Palette indices 32 … 39 are the ones recoloured per owner. Variant v adds 8·v to them, so
// variant 1 maps them to 40 … 47 and variant 7 to 88 … 95. The results stay within a byte.
constexpr std::uint8_t OwnerColorFirst = 32;
constexpr std::uint8_t OwnerColorLast = 39;
// The owner-colour copies of one definition's graphics hold at most this many bytes together: a
// small, well-compressed file can describe a very large picture.
constexpr std::size_t OwnerColorMemoryLimit = std::size_t{32} << 20;

// Carries the size, the pixels and the palette of a group bitmap into the surface type that
// Graphics holds.
Q7Surface8 SurfaceFrom(const GroupBitmap& bitmap) {
  Q7Surface8 surface;
  surface.Width = bitmap.Width;
  surface.Height = bitmap.Height;
  surface.Pixels = bitmap.Pixels;
  surface.Palette = bitmap.Palette;
  return surface;
}

// The part of a rectangle that lies on the picture.
BitmapSection ClippedSection(int x, int y, int width, int height, const GroupBitmap& picture) {
  // In 64 bits: the rectangle comes from the definition's core and may hold any value.
  const auto clip = [](long long value, int limit) { return static_cast<int>(std::clamp<long long>(value, 0, limit)); };
  // Each edge is clamped separately and a negative size counts as 0, so the result never leaves
  // the picture. Example: x = -5 and width 20 on a picture 10 wide gives left = 0 and right =
  // clamp(15, 0, 10) = 10, so the section is 10 wide. A rectangle that lies wholly off the picture
  // comes out with width or height 0.
  const int left = clip(x, picture.Width), top = clip(y, picture.Height);
  const int right = clip(static_cast<long long>(x) + std::max(width, 0), picture.Width);
  const int bottom = clip(static_cast<long long>(y) + std::max(height, 0), picture.Height);
  // The target size is left at 0 here. Only the icon path fills it in, with IconSize.
  return BitmapSection{left, top, right - left, bottom - top, 0, 0};
}

// Only the first "%s" is replaced; a format without one comes back unchanged. Example:
// "Desc%s.txt" with "DE" gives "DescDE.txt".
std::string WithLanguage(std::string_view format, std::string_view language) {
  std::string text(format);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, language);
  return text;
}

}  // namespace

// Patterns are tried in order, and the first one that FindEntry accepts decides the result. If
// that entry cannot be read, the result is Unreadable and later patterns are not tried. `text` is
// cleared first, so a Missing result leaves it empty.
EntryLoad LoadFirstEntry(Q7Group& group, std::string_view patterns, std::string_view language, std::string& text) {
  text.clear();
  while (!patterns.empty()) {
    const std::size_t bar = patterns.find('|');
    const std::string_view pattern = patterns.substr(0, bar);
    // Once no '|' is left, this pattern is the last one and the loop ends after it.
    patterns = bar == std::string_view::npos ? std::string_view() : patterns.substr(bar + 1);
    GroupEntryInfo entry;
    if (!group.FindEntry(WithLanguage(pattern, language), &entry)) continue;
    return group.LoadEntryString(entry.Name, text) ? EntryLoad::Loaded : EntryLoad::Unreadable;
  }
  return EntryLoad::Missing;
}

// This is a plain substring search. "ControlLeft" is also found inside "ControlLeftSingle", so bit
// 0 is set whenever bit 8 is. A format without "%s" searches for the same text for all 24 bits, so
// the mask is either 0 or 0xFFFFFF.
std::uint32_t ScriptControlMask(std::string_view script, std::string_view format) {
  // The formats name optional functions ("~Control%s"); a script defines them without the tilde.
  if (!format.empty() && format.front() == '~') format.remove_prefix(1);
  std::uint32_t mask = 0;
  for (int i = 0; i < 24; ++i)
    if (script.find(WithLanguage(format, ControlNames[i])) != std::string_view::npos) mask |= 1u << i;
  return mask;
}

// The variant is clamped to the surfaces that exist. A definition without owner colours therefore
// returns its one surface for any variant. Without graphics the result is a default facet with no
// surface.
Q7Facet Q7Def::MainFace(int variant) const {
  if (Graphics.empty()) return {};
  const Q7Surface8& surface = Graphics[static_cast<std::size_t>(std::clamp(variant, 0, static_cast<int>(Graphics.size()) - 1))];
  return Q7Facet{&surface, 0, 0, std::clamp(Core.Width, 0, surface.Width), std::clamp(Core.Height, 0, surface.Height)};
}

// Everything except Core goes back to its default, including Filename, the graphics and the masks.
void Q7Def::Clear() {
  const Q7DefCore core = Core;
  *this = Q7Def();
  Core = core;
}

// The core is loaded first. If it fails, the group's sounds are still handed to the loader (when
// asked for) before false is returned. Name starts as the core's name, and LoadName may override
// it later.
bool Q7Def::Load(Q7Group& group, int flags, std::string_view language, Q7SoundLoader* sounds) {
  Filename = group.GetFullName();
  Maker = group.GetMaker();
  Creation = group.GetCreation();
  if (Config.Graphics.VerboseObjectLoading > 1) Log(Filename);

  if (!Core.Load(group)) {
    if ((flags & LoadSounds) && sounds) sounds->LoadGroupSounds(group);
    return false;
  }
  Name = Core.Name;
  // An early false return leaves behind the fields set so far, such as Filename, Name and possibly
  // Picture.
  if (!LoadGraphicsAndPictures(group, flags)) return false;
  if ((flags & LoadActionMap) && !ActionMap.Load(group)) return false;
  if (flags & LoadScript) LoadScriptText(group, language);
  LoadName(group, language);
  if ((flags & LoadDescription) && !LoadDescriptionText(group, language)) return false;
  if ((flags & LoadSounds) && sounds) sounds->LoadGroupSounds(group);
  return true;
}

// The group is opened before Clear, so a failed open leaves the definition as it was.
bool Q7Def::Reload(int flags, std::string_view language, Q7SoundLoader* sounds) {
  const std::string filename = Filename;
  Q7Group group;
  if (!group.Open(filename)) return false;
  Clear();
  const bool loaded = Load(group, flags, language, sounds);
  group.Close();
  return loaded;
}

// "Graphics.bmp" is read once and feeds the picture, the icon and the graphics. The picture
// rectangle comes from Core.Picture when both of its sizes are at least 1. Otherwise it is the
// Width × Height rectangle at the top left.
bool Q7Def::LoadGraphicsAndPictures(Q7Group& group, int flags) {
  if (!(flags & (LoadGraphics | LoadPicture | LoadIcon))) return true;
  GroupBitmap picture;
  std::string error;
  if (!group.AccessEntry("Graphics.bmp") || !ReadGroupBitmap(group, picture, nullptr, false, error)) return false;

  const bool pictureSet = Core.Picture[2] >= 1 && Core.Picture[3] >= 1;
  const BitmapSection section = pictureSet
                                    ? ClippedSection(Core.Picture[0], Core.Picture[1], Core.Picture[2], Core.Picture[3], picture)
                                    : ClippedSection(0, 0, Core.Width, Core.Height, picture);
  if (flags & (LoadPicture | LoadIcon)) {
    // An empty section fails the load only when a picture or an icon is asked for. Graphics alone
    // do not use the section.
    if (section.Width <= 0 || section.Height <= 0) return false;
    if (flags & LoadPicture) {
      GroupBitmap cut;
      if (!ScaleBitmapSection(picture, section, cut)) return false;
      Picture = std::move(cut);
    }
    if (flags & LoadIcon) {
      BitmapSection iconSection = section;
      iconSection.TargetWidth = IconSize;
      iconSection.TargetHeight = IconSize;
      GroupBitmap icon;
      if (!ScaleBitmapSection(picture, iconSection, icon)) return false;
      // Palette index 0 of the icon is set to 0xFF00FF.
      icon.Palette[0] = 0xFF00FF;
      Icon = std::move(icon);
    }
  }

  if (flags & LoadGraphics) {
    Graphics.clear();
    Graphics.push_back(SurfaceFrom(picture));
    // This is the byte count of the seven extra copies. A 1000 × 1000 picture needs 7,000,000
    // bytes, which is under the 33,554,432-byte limit. Pictures above about 4.79 million pixels
    // keep only the first colour.
    const std::size_t copies = Graphics.front().Pixels.size() * (OwnerColorVariants - 1);
    if (Core.ColorByOwner && copies > OwnerColorMemoryLimit)
      Log(std::string(Core.Name) + ": the graphics are too large for owner colours; every owner is drawn in the first.");
    else if (Core.ColorByOwner) {
      for (int variant = 1; variant < OwnerColorVariants; ++variant) {
        Q7Surface8 surface = Graphics.front();
        for (std::uint8_t& pixel : surface.Pixels)
          if (pixel >= OwnerColorFirst && pixel <= OwnerColorLast) pixel = static_cast<std::uint8_t>(pixel + 8 * variant);
        Graphics.push_back(std::move(surface));
      }
    }
  }
  return true;
}

void Q7Def::LoadScriptText(Q7Group& group, std::string_view language) {
  // Anything other than Loaded (no matching entry, or an unreadable one) leaves an empty script,
  // and all three masks then come out 0.
  if (LoadFirstEntry(group, ScriptEntryPatterns, language, Script) != EntryLoad::Loaded) Script.clear();
  ControlMask = ScriptControlMask(Script, "~Control%s");
  ContainedMask = ScriptControlMask(Script, "~Contained%s");
  // "~Activate" has no "%s", so each of the 24 bits is set exactly when the script contains
  // "Activate". The mask is 0 or 0xFFFFFF.
  ActivateMask = ScriptControlMask(Script, "~Activate");
}

void Q7Def::LoadName(Q7Group& group, std::string_view language) {
  std::string names;
  // If "Names.txt" is missing or unreadable, the core's name is kept.
  if (!group.FindEntry("Names.txt") || !group.LoadEntryString("Names.txt", names)) return;
  const std::string name = lang::TextForLanguage(names, language);
  // The name is cut to DefinitionNameLimit bytes; an empty result keeps the current name.
  if (!name.empty()) Name = name.substr(0, DefinitionNameLimit);
}

bool Q7Def::LoadDescriptionText(Q7Group& group, std::string_view language) {
  const std::string name = WithLanguage("Desc%s.txt", language);
  // A missing description entry is not an error, but one that exists and cannot be read fails the
  // load. Tabs and line breaks become spaces, so the text keeps its length but ends up on one
  // line.
  if (!group.FindEntry(name)) return true;
  std::string text;
  if (!group.LoadEntryString(name, text)) return false;
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  Description = std::move(text);
  return true;
}
