// object_list.cpp -- the object list's place in the round: objects are created, numbered, found,
// removed and counted; their behaviour, saving and scripts arrive with the object code.
#include "engine/objects/object_list.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/config/config.h"
#include "common/core/digest_writer.h"
#include "common/core/random.h"
#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "engine/game/round_parts.h"
#include "engine/objects/action.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_condition.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_file.h"
#include "engine/objects/object_movement.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/solid_mask.h"
#include "engine/script/script_calls.h"

namespace {
// Effects of one ID a network round holds at most (every machine must agree, so not a setting).
constexpr int NetworkEffectLimit = 150;
// Objects thrown out by one cast: scripts may ask for any number.
constexpr int CastLimit = 500;
}  // namespace

int Q7ObjectList::Load(Q7Group& group) {
  LoadedNumbers.reset();
  std::string text;
  if (!group.FindEntry("Objects.txt")) return 0;
  if (!group.LoadEntryString("Objects.txt", text)) {
    Log("Objects.txt cannot be read: " + group.GetError());
    return 0;
  }
  LoadedObjects loaded = ReadObjectsText(*Round, text);
  const int count = static_cast<int>(loaded.Objects.size());
  for (auto& object : loaded.Objects) {
    ByNumber[object->Number] = object.get();
    // Numbers stay unused once given: new objects of the round come after every loaded one.
    NextNumber = std::max(NextNumber, object->Number + 1);
    InsertSorted(std::move(object));
  }
  LoadedNumbers = std::move(loaded.Numbers);
  return count;
}

bool Q7ObjectList::Save(Q7Group& group, bool saveGame) const {
  const std::string text = WriteObjectsText(*this, saveGame ? ObjectsSaved::ForSaveGame : ObjectsSaved::ForScenario);
  return group.AddMemory("Objects.txt", std::vector<std::uint8_t>(text.begin(), text.end()), false);
}

Q7Object* Q7ObjectList::Create(Q7ID id, int owner, int x, int y, int r, std::int32_t xdir, std::int32_t ydir,
                               std::int32_t rdir, int con) {
  const Q7Def* const definition = Round->Definitions.Find(id);
  if (!definition) return nullptr;
  // A round holds a bounded number of objects (scripts may create them in loops); the same on
  // every machine, so creating beyond it fails everywhere alike.
  if (Objects.size() >= static_cast<std::size_t>(ObjectLimit)) {
    if (!LimitReported) Log("The round holds " + std::to_string(ObjectLimit) + " objects: no more are created.");
    LimitReported = true;
    return nullptr;
  }
  // Numbers are never reused while the round runs; a round that used them all creates no more.
  if (NextNumber <= 0 || NextNumber == std::numeric_limits<ObjectNumber>::max()) return nullptr;
  auto created = std::make_unique<Q7Object>();
  Q7Object& object = *created;
  object.Number = NextNumber++;
  const Q7DefCore& core = definition->Core;
  object.Id = id;
  object.Def = definition;
  object.Owner = object.Controller = owner;
  TakeOwnerColour(*Round, object);
  object.Category = core.Category;
  if (!core.Rotate) r = rdir = 0;
  PlaceAt(object, x, y);
  object.R = r;
  object.FixR = SaturatedFixed(static_cast<std::int64_t>(r) * FixedOne);
  object.XDir = xdir;
  object.YDir = ydir;
  object.RDir = rdir;
  object.Mobile = object.Category != Q7D_StaticBack && (xdir || ydir || rdir) ? 1 : 0;
  // Every object grows from nothing to its completion, as a construction site does: its bottom
  // edge stays at y, and one made whole is told so.
  object.Con = 0;
  object.Mass =
      static_cast<int>(std::max<long long>(static_cast<long long>(object.Con) * core.Mass / FullCompletion, 1));
  if (object.Category & Q7D_Living) object.Alive = 1;
  if (object.Alive) object.Energy = core.Physical.Energy;
  object.Breath = core.Physical.Breath;
  object.Component = core.Components;
  FitComponents(object, ComponentFit::Limit);
  std::copy_n(core.SolidMask, 6, object.SolidMask);
  object.Shape = ShapeAt(core, object.Con, object.R);
  const ObjectNumber number = object.Number;
  ByNumber[number] = &object;
  InsertSorted(std::move(created));
  // Growing puts the solid mask of a complete object.
  DoCon(*Round, object, con);
  // Its own scripts may have removed it again.
  return FindLive(number);
}

void Q7ObjectList::InsertSorted(std::unique_ptr<Q7Object> object) {
  const std::int32_t category = object->Category & CategoryMask;
  auto place = std::find_if(Objects.begin(), Objects.end(), [&](const auto& other) {
    return (other->Category & CategoryMask) == category && other->Id == object->Id;
  });
  if (place == Objects.end())
    place = std::find_if(Objects.begin(), Objects.end(),
                         [&](const auto& other) { return (other->Category & CategoryMask) <= category; });
  Objects.insert(place, std::move(object));
}

Q7Object* Q7ObjectList::Find(ObjectNumber number) const {
  const auto found = ByNumber.find(number);
  return found == ByNumber.end() ? nullptr : found->second;
}

Q7Object* Q7ObjectList::FindLive(ObjectNumber number) const {
  Q7Object* const object = Find(number);
  return object && object->Status == 1 ? object : nullptr;
}

// The object and everything inside it, outermost first, walked without recursion: contents may be
// nested arbitrarily deep.
void Q7ObjectList::Remove(Q7Object& object) {
  if (object.Status == 0) return;
  std::vector<Q7Object*> pending = {&object};
  if (Q7Object* const container = Find(object.Contained)) std::erase(container->Contents, object.Number);
  while (!pending.empty()) {
    Q7Object& removed = *pending.back();
    pending.pop_back();
    if (removed.Status == 0) continue;
    removed.Status = 0;
    removed.RemovalDelay = 2;
    RemoveSolidMask(*Round, removed);
    removed.OnFire = 0;
    removed.Action = Q7ObjectAction{};
    for (const ObjectNumber content : removed.Contents)
      if (Q7Object* const inside = Find(content)) pending.push_back(inside);
    removed.Contents.clear();
    removed.Contained = 0;
    if (OnRemove) OnRemove(removed);
  }
}

void Q7ObjectList::Execute(int tick35, int tick255) {
  bool resort = false;
  for (auto& entry : Objects) {
    Q7Object& object = *entry;
    if (object.Status == 0) {
      if (object.RemovalDelay > 0) --object.RemovalDelay;
      continue;
    }
    ExecuteObject(object);
    if (object.ResortFlag) resort = true;
    if (tick35 == 0 && object.Status == 1 && object.Def->Core.TimerCall[0])
      Call(object, object.Def->Core.TimerCall, {});
  }
  if (resort) {
    std::vector<std::unique_ptr<Q7Object>> moved;
    for (auto at = Objects.begin(); at != Objects.end();) {
      if ((*at)->ResortFlag) {
        (*at)->ResortFlag = false;
        moved.push_back(std::move(*at));
        at = Objects.erase(at);
      } else {
        ++at;
      }
    }
    for (auto& object : moved) InsertSorted(std::move(object));
  }
  if (tick255 == 0) {
    Objects.remove_if([this](const std::unique_ptr<Q7Object>& object) {
      if (object->Status != 0 || object->RemovalDelay > 0) return false;
      ByNumber.erase(object->Number);
      return true;
    });
  }
}

// One object's frame; a script called on the way may remove it, which ends its frame.
void Q7ObjectList::ExecuteObject(Q7Object& object) {
  UpdateOCF(*Round, object);
  ExecAction(*Round, object);
  if (object.Status == 0) return;
  ExecMovement(*Round, object);
  if (object.Status == 0) return;
  if (object.ViewEnergy > 0) --object.ViewEnergy;
}

int Q7ObjectList::Count() const {
  return static_cast<int>(
      std::count_if(Objects.begin(), Objects.end(), [](const auto& object) { return object->Status == 1; }));
}

void Q7ObjectList::Clear() {
  Objects.clear();
  ByNumber.clear();
  NextNumber = 1;
  LimitReported = false;
  LoadedNumbers.reset();
}

void Q7ObjectList::FollowDefinitions() {
  for (auto& entry : Objects) {
    Q7Object& object = *entry;
    if (object.Status == 0) continue;
    const Q7Def* const current = Round->Definitions.Find(object.Id);
    if (current == object.Def) continue;
    if (!current) {
      Remove(object);
      continue;
    }
    RemoveSolidMask(*Round, object);
    object.Def = current;
    std::copy_n(current->Core.SolidMask, 6, object.SolidMask);
    Q7ObjectAction& action = object.Action;
    action.Index = action.Name.empty() ? -1 : current->ActionMap.FindFirst(action.Name);
    if (action.Index < 0) {
      action = Q7ObjectAction{};
    } else {
      const Q7Action& now = current->ActionMap.Actions[static_cast<std::size_t>(action.Index)];
      action.Phase = std::clamp(action.Phase, 0, std::max(now.Length - 1, 0));
      action.Dir = std::clamp(action.Dir, 0, std::max(now.Directions - 1, 0));
    }
    // The shape as every change of an object makes it (a line keeps its points).
    UpdateFace(*Round, object);
  }
}

void Q7ObjectList::CastObjects(Q7ID id, int count, int level, int x, int y, int owner) {
  level = std::clamp(level, 0, CastLevelLimit);
  Q7Random& random = Round->Generator;
  // The speeds are spread as loose pixels are thrown: sideways around 0, upward from 0 to the
  // level, in tenths of a pixel per frame; a thrown object spins the way it flies.
  const auto tenths = [](int value) { return value * FixedOne / 10; };
  for (int i = 0; i < std::min(count, CastLimit); ++i) {
    if (level == 0) {
      Create(id, owner, x, y, 0);
      continue;
    }
    const int up = random.Random(level + 1), sideways = random.Random(level + 1), r = random.Random(360);
    const std::int32_t xdir = tenths(sideways - level / 2);
    Create(id, owner, x, y, r, xdir, tenths(up - level), xdir);
  }
}

void Q7ObjectList::Smoke(int x, int y, int level) {
  static const Q7ID smoke = IdFromText("FXS1");
  const int limit = Config.Network.Active ? NetworkEffectLimit : Config.Graphics.SmokeLevel;
  if (Count(smoke) >= limit) return;
  level = std::clamp(level, 3, 32);
  if (Q7Object* puff = Create(smoke, NoOwner, x, y, 0, 0, 0, 0, level * FullCompletion / 32)) Call(*puff, "~Activate", {});
}

std::int32_t Q7ObjectList::Call(Q7Object& object, std::string_view function,
                                std::initializer_list<std::int32_t> parameters) {
  if (!ScriptCalls || object.Status == 0 || function.empty()) return 0;
  return ScriptCalls->CallObject(object, function,
                                 std::span<const std::int32_t>(parameters.begin(), parameters.size()));
}

std::int32_t Q7ObjectList::ActionCall(Q7Object& object, std::string_view function, std::string_view context) {
  if (!ScriptCalls || object.Status == 0 || function.empty()) return 0;
  return ScriptCalls->CallObjectFor(object, function, context);
}

int Q7ObjectList::Count(Q7ID id) const {
  return static_cast<int>(std::count_if(Objects.begin(), Objects.end(),
                                        [id](const auto& object) { return object->Status == 1 && object->Id == id; }));
}

int Q7ObjectList::CountCompleted(Q7ID id) const {
  return static_cast<int>(std::count_if(Objects.begin(), Objects.end(), [id](const auto& object) {
    return object->Status == 1 && object->Id == id && object->Con >= FullCompletion;
  }));
}

int Q7ObjectList::CountRemaining(Q7ID id) const { return Count(id); }

void Q7ObjectList::AddToDigest(DigestWriter& digest) const {
  digest.Add(static_cast<std::int64_t>(Objects.size()));
  digest.Add(NextNumber);
  for (const auto& entry : Objects) {
    const Q7Object& object = *entry;
    for (const std::int64_t value :
         {std::int64_t{object.Number}, std::int64_t{object.Id}, std::int64_t{object.Status},
          std::int64_t{object.RemovalDelay}, std::int64_t{object.Owner}, std::int64_t{object.Category},
          std::int64_t{object.X}, std::int64_t{object.Y}, std::int64_t{object.R}, std::int64_t{object.FixX},
          std::int64_t{object.FixY}, std::int64_t{object.FixR}, std::int64_t{object.XDir}, std::int64_t{object.YDir},
          std::int64_t{object.RDir}, std::int64_t{object.Con}, std::int64_t{object.Mass}, std::int64_t{object.Mobile},
          std::int64_t{object.Contained}})
      digest.Add(value);
    digest.AddSpan(std::span<const std::int32_t>(object.Locals));
  }
}
