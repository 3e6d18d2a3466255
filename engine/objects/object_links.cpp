// object_links.cpp -- numbering the loaded objects and resolving their references.
#include "engine/objects/object_links.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "common/textcore/text_values.h"
#include "engine/objects/object_enumeration.h"
#include "engine/objects/object_file_checks.h"
#include "engine/objects/object_list.h"
#include "engine/script/script_values.h"

namespace {

// Loaded objects by own number (lookups only, never iterated).
using ObjectIndex = std::unordered_map<ObjectNumber, std::size_t>;

void StartSection(const LinkedObject& entry, ObjectFileFixes& fixes) {
  fixes.StartSection(entry.Section, entry.Object->Id);
}

// The own number of a saved reference; none, noted, when it names no loaded live object.
ObjectNumber Resolve(ObjectNumber saved, std::string_view key, const Q7ObjectEnumeration& numbers,
                     ObjectFileFixes& fixes) {
  if (saved == 0) return 0;
  const ObjectNumber own = numbers.Own(saved);
  if (own == 0) fixes.Note(std::string(key) + " " + std::to_string(saved) + " names no object, none taken");
  return own;
}

// Follows the containers upwards from every object once; a container that leads back onto the
// path walked is cut where the cycle closes.
void BreakContainmentCycles(std::vector<LinkedObject>& objects, const ObjectIndex& index, ObjectFileFixes& fixes) {
  enum : std::uint8_t { Unseen, OnPath, Done };
  std::vector<std::uint8_t> state(objects.size(), Unseen);
  std::vector<std::size_t> path;
  for (std::size_t start = 0; start < objects.size(); ++start) {
    path.clear();
    for (std::size_t at = start; state[at] != Done;) {
      if (state[at] == OnPath) {
        LinkedObject& last = objects[path.back()];
        StartSection(last, fixes);
        fixes.Note("Contained " + std::to_string(last.Object->Contained) + " would hold it in itself, none taken");
        last.Object->Contained = 0;
        break;
      }
      state[at] = OnPath;
      path.push_back(at);
      const auto container = index.find(objects[at].Object->Contained);
      if (container == index.end()) break;
      at = container->second;
    }
    for (const std::size_t walked : path) state[walked] = Done;
  }
}

// Contents in the saved order, as far as each object is inside that container; then the objects
// inside it that the list does not name (a long list is cut at the line's length), in list order.
void FillContents(std::vector<LinkedObject>& objects, const ObjectIndex& index, const Q7ObjectEnumeration& numbers,
                  ObjectFileFixes& fixes) {
  std::unordered_map<ObjectNumber, std::vector<std::size_t>> inside;
  for (std::size_t i = objects.size(); i-- > 0;)
    if (const ObjectNumber container = objects[i].Object->Contained) inside[container].push_back(i);
  std::unordered_set<ObjectNumber> listed;
  for (LinkedObject& entry : objects) {
    Q7Object& object = *entry.Object;
    StartSection(entry, fixes);
    object.Contents.clear();
    listed.clear();
    std::string_view text = entry.Contents;
    while (!text.empty()) {
      const std::size_t end = std::min(text.find(';'), text.size());
      const std::string_view piece = text.substr(0, end);
      text.remove_prefix(std::min(end + 1, text.size()));
      if (piece.find_first_not_of(' ') == std::string_view::npos) continue;
      const ObjectNumber own = numbers.Own(ParseDecimal(piece));
      const auto content = index.find(own);
      if (own == 0 || content == index.end() || objects[content->second].Object->Contained != object.Number ||
          !listed.insert(own).second) {
        fixes.Note("content " + std::string(piece) + " is not inside it, left out");
        continue;
      }
      object.Contents.push_back(own);
    }
    if (const auto held = inside.find(object.Number); held != inside.end())
      for (const std::size_t i : held->second)
        if (!listed.contains(objects[i].Object->Number)) object.Contents.push_back(objects[i].Object->Number);
  }
}

}  // namespace

void NumberObjects(std::vector<LinkedObject>& objects, const Q7ObjectList& round, Q7ObjectEnumeration& numbers,
                   ObjectFileFixes& fixes) {
  std::unordered_set<ObjectNumber> ownTaken, savedTaken;
  ObjectNumber highest = 0;
  std::vector<LinkedObject> kept;
  for (LinkedObject& entry : objects) {
    Q7Object& object = *entry.Object;
    StartSection(entry, fixes);
    // Removed objects are not part of the round: nothing names them by a saved number.
    if (entry.Saved < 0 || (entry.Saved > 0 && object.Status == 0)) {
      fixes.Note("Number " + std::to_string(entry.Saved) + " is no number it can be named by, none taken");
      entry.Saved = 0;
    }
    // A file without own numbers names objects by their saved ones.
    ObjectNumber own = object.Number == 0 ? entry.Saved : object.Number;
    if (own < 0 || own > ObjectHandleLimit || (own > 0 && round.Find(own))) {
      fixes.Note("OwnNumber " + std::to_string(own) + " is out of range or taken, a new one given");
      own = 0;
    }
    if ((own > 0 && ownTaken.contains(own)) || (entry.Saved > 0 && savedTaken.contains(entry.Saved))) {
      fixes.Note("its number is an earlier object's, left out");
      continue;
    }
    if (own > 0) ownTaken.insert(own);
    if (entry.Saved > 0) savedTaken.insert(entry.Saved);
    highest = std::max(highest, own);
    object.Number = own;
    kept.push_back(std::move(entry));
  }
  objects.clear();
  ObjectNumber next = std::max(round.NextNumber, highest + 1);
  for (LinkedObject& entry : kept) {
    Q7Object& object = *entry.Object;
    if (object.Number == 0) {
      if (next <= 0 || next > ObjectHandleLimit) {
        StartSection(entry, fixes);
        fixes.Note("no number left to give, left out");
        continue;
      }
      object.Number = next++;
    }
    if (entry.Saved > 0) numbers.Add(entry.Saved, object.Number);
    objects.push_back(std::move(entry));
  }
}

void LinkObjects(std::vector<LinkedObject>& objects, const Q7ObjectEnumeration& numbers, ObjectFileFixes& fixes) {
  ObjectIndex index;
  for (std::size_t i = 0; i < objects.size(); ++i) index.emplace(objects[i].Object->Number, i);
  for (LinkedObject& entry : objects) {
    Q7Object& object = *entry.Object;
    StartSection(entry, fixes);
    if (object.Status == 0 && (object.Contained != 0 || !entry.Contents.empty())) {
      // A removed object has left its container, and its contents were removed with it.
      fixes.Note("a removed object is in no container and holds nothing");
      object.Contained = 0;
      entry.Contents.clear();
    }
    object.Contained = Resolve(object.Contained, "Contained", numbers, fixes);
    object.Action.Target1 = Resolve(object.Action.Target1, "ActionTarget1", numbers, fixes);
    object.Action.Target2 = Resolve(object.Action.Target2, "ActionTarget2", numbers, fixes);
    for (std::int32_t& local : object.Locals) local = numbers.LoadedValue(local);
  }
  BreakContainmentCycles(objects, index, fixes);
  FillContents(objects, index, numbers, fixes);
}
