// object_file.cpp -- writing "Objects.txt" and reading it back into objects.
#include "engine/objects/object_file.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "common/config/config.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/log/log.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/material_map.h"
#include "engine/objects/object_file_checks.h"
#include "engine/objects/object_links.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_record.h"

namespace {

// Each section begins with this header; ObjectSections keeps only sections whose first line starts
// with it, so other sections in the text are skipped.
constexpr std::string_view ObjectHeader = "[Object]";
// The landscape pixels under a put solid mask, as hexadecimal digits on lines of their own below
// the section's keys: short enough for the line length every reader of the format takes.
constexpr std::string_view MaskBackgroundKey = "MaskBackground=";
// 2000 bytes give 4000 hex digits per line. A 3000-pixel background is written as two lines: one
// of 2000 bytes and one of 1000.
constexpr std::size_t MaskBytesPerLine = 2000;
constexpr char HexDigits[] = "0123456789ABCDEF";

// Writes nothing for an empty background, so an object without a put mask gets no MaskBackground
// line.
void AppendMaskBackground(const Q7Object& object, std::string& section) {
  const std::vector<std::uint8_t>& pixels = object.MaskBackground;
  for (std::size_t line = 0; line < pixels.size(); line += MaskBytesPerLine) {
    section += MaskBackgroundKey;
    for (std::size_t i = line; i < std::min(pixels.size(), line + MaskBytesPerLine); ++i) {
      // High nibble first, so pixel 0xA7 becomes "A7". ReadMaskBackground decodes it as high * 16
      // + low.
      section += HexDigits[pixels[i] >> 4];
      section += HexDigits[pixels[i] & 15];
    }
    section += "\r\n";
  }
}

// Returns -1 for anything that is not a hex digit. The caller treats that as a broken line and
// drops the whole background.
int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

// The pixels of every "MaskBackground=" line of a section, in order; none when a line is not
// whole bytes of hexadecimal digits.
std::vector<std::uint8_t> ReadMaskBackground(std::string_view section, ObjectFileFixes& fixes) {
  std::vector<std::uint8_t> pixels;
  // Walks the section line by line. Lines from all MaskBackground keys are joined in file order,
  // which matches the 2000-byte chunks AppendMaskBackground wrote.
  for (std::size_t at = 0; at < section.size();) {
    std::size_t end = section.find('\n', at);
    if (end == std::string_view::npos) end = section.size();
    std::string_view line = section.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(MaskBackgroundKey)) continue;
    line.remove_prefix(MaskBackgroundKey.size());
    if (line.ends_with('\r')) line.remove_suffix(1);
    for (std::size_t i = 0; i < line.size(); i += 2) {
      // An odd digit count leaves the last digit without a partner. low becomes -1, so the line is
      // rejected rather than half-read.
      const int high = HexValue(line[i]), low = i + 1 < line.size() ? HexValue(line[i + 1]) : -1;
      if (high < 0 || low < 0) {
        fixes.Note("MaskBackground is no list of pixels, left out");
        // One bad digit drops every pixel read so far. CheckSolidMask then resizes the empty
        // result to the mask's size.
        return {};
      }
      pixels.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
  }
  return pixels;
}

// The "[Object]" sections of a text, each from its header line to the next section's, at most
// `limit` of them.
std::vector<std::string_view> ObjectSections(std::string_view text, std::size_t limit) {
  std::vector<std::string_view> sections;
  // A section header must open a line: the search looks only at the text's start or just after a
  // newline.
  std::size_t at = text.starts_with('[') ? 0 : text.find("\n[");
  while (at != std::string_view::npos) {
    if (text[at] == '\n') ++at;
    const std::size_t next = text.find("\n[", at);
    // When no next header exists, npos takes the rest of the text. Otherwise the section includes
    // its final newline.
    const std::string_view section = text.substr(at, next == std::string_view::npos ? next : next + 1 - at);
    if (section.starts_with(ObjectHeader)) {
      // Stops at `limit` sections, counting only "[Object]" ones, so the log names the cap.
      if (sections.size() == limit) {
        Log("Objects.txt: more objects than the round can hold; " + std::to_string(limit) + " are read.");
        break;
      }
      sections.push_back(section);
    }
    at = next;
  }
  return sections;
}

}  // namespace

std::string WriteObjectsText(const Q7ObjectList& objects, ObjectsSaved what) {
  // Numbers come from the list order, whatever the write order below. Each object's saved number
  // is the same however the file is read back.
  const Q7ObjectEnumeration numbers(objects);
  std::string text;
  const auto& all = objects.All();
  for (auto at = all.rbegin(); at != all.rend(); ++at) {
    const Q7Object& object = **at;
    // A scenario file leaves out removed objects (Status 0) and objects with an InfoName. A
    // savegame keeps every object.
    if (what == ObjectsSaved::ForScenario && (object.Status == 0 || !object.InfoName.empty())) continue;
    const ObjectRecord record = RecordOf(object, numbers);
    std::string section;
    // Passing the default record lets WriteCore leave out values equal to the defaults, which
    // keeps sections short.
    WriteCore(ObjectRecordTable, &record, &DefaultObjectRecord(), section);
    AppendMaskBackground(object, section);
    text += section;
    text += "\r\n";
  }
  text += ' ';
  return text;
}

LoadedObjects ReadObjectsText(const Q7RoundParts& round, std::string_view text) {
  ObjectFileFixes fixes;
  std::vector<LinkedObject> objects;
  int section = 0;
  // Room is what the list can still take. A list already holding ObjectLimit objects gives room 0,
  // so not one section is read.
  const std::size_t limit = ObjectLimit, room = limit - std::min(round.Objects.All().size(), limit);
  for (const std::string_view body : ObjectSections(text, room)) {
    ++section;
    ObjectRecord record = DefaultObjectRecord();
    CompileCore(ObjectRecordTable, body, &record);
    const Q7Def* const definition = round.Definitions.Find(record.Id);
    // An unknown ID skips the section without noting a fix. The section counter still advances, so
    // later fixes keep their file position.
    if (!definition) {
      if (Config.Graphics.VerboseObjectLoading > 0) LogFormatted(51464, {IdToText(record.Id)});
      continue;
    }
    fixes.StartSection(section, record.Id);
    auto object = std::make_unique<Q7Object>();
    object->Def = definition;
    ApplyRecord(record, *object);
    object->MaskBackground = ReadMaskBackground(body, fixes);
    // Values are checked one object at a time here. References between objects are resolved only
    // after every section is read.
    CheckObjectValues(*object, *definition, round.Materials.Count(), fixes);
    objects.push_back({std::move(object), record.Number, record.Contents, section});
  }
  LoadedObjects loaded;
  // Numbering must come before linking. LinkObjects translates saved references through
  // loaded.Numbers, which is filled here.
  NumberObjects(objects, round.Objects, loaded.Numbers, fixes);
  LinkObjects(objects, loaded.Numbers, fixes);
  fixes.Finish();
  // Objects that NumberObjects dropped (duplicate or no number left) are gone from the list and
  // are not returned.
  for (LinkedObject& object : objects) loaded.Objects.push_back(std::move(object.Object));
  return loaded;
}
