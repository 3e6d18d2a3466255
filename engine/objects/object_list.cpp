// object_list.cpp -- the object list's place in the round: objects are created, numbered, found,
// removed and counted; their behaviour, saving and scripts arrive with the object code.
#include "engine/objects/object_list.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/config/config.h"
#include "common/core/digest_writer.h"
#include "common/definition/def_list.h"
#include "engine/game/round_parts.h"
#include "engine/script/script_calls.h"

namespace {
// Effects of one ID a network round holds at most (every machine must agree, so not a setting).
constexpr int NetworkEffectLimit = 150;
}  // namespace

int Q7ObjectList::Load(Q7Group&) { return 0; }
bool Q7ObjectList::Save(Q7Group&, bool) const { return true; }
void Q7ObjectList::Execute(int, int) {}

Q7Object* Q7ObjectList::Create(Q7ID id, int owner, int x, int y, int r, std::int32_t xdir, std::int32_t ydir,
                               std::int32_t rdir, int con) {
  if (!Round->Definitions.Find(id)) return nullptr;
  // Numbers are never reused while the round runs; a round that used them all creates no more.
  if (NextNumber <= 0 || NextNumber == std::numeric_limits<ObjectNumber>::max()) return nullptr;
  auto object = std::make_unique<Q7Object>();
  object->Number = NextNumber++;
  object->Id = id;
  object->Owner = owner;
  object->X = x;
  object->Y = y;
  object->R = r;
  object->XDir = xdir;
  object->YDir = ydir;
  object->RDir = rdir;
  object->Con = std::clamp(con, 0, FullCompletion);
  ByNumber[object->Number] = object.get();
  Objects.push_back(std::move(object));
  return Objects.back().get();
}

Q7Object* Q7ObjectList::Find(ObjectNumber number) const {
  const auto found = ByNumber.find(number);
  return found == ByNumber.end() ? nullptr : found->second;
}

void Q7ObjectList::Remove(Q7Object& object) {
  const auto at =
      std::find_if(Objects.begin(), Objects.end(), [&](const auto& entry) { return entry.get() == &object; });
  if (at == Objects.end()) return;
  if (OnRemove) OnRemove(object);
  ByNumber.erase(object.Number);
  Objects.erase(at);
}

void Q7ObjectList::Clear() {
  Objects.clear();
  ByNumber.clear();
  NextNumber = 1;
}

void Q7ObjectList::CastObjects(Q7ID id, int count, int, int x, int y, int owner) {
  for (int i = 0; i < count; ++i) Create(id, owner, x, y, 0);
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
  if (!ScriptCalls) return 0;
  return ScriptCalls->CallObject(object, function,
                                 std::span<const std::int32_t>(parameters.begin(), parameters.size()));
}

int Q7ObjectList::Count(Q7ID id) const {
  return static_cast<int>(std::count_if(Objects.begin(), Objects.end(), [id](const auto& object) { return object->Id == id; }));
}

int Q7ObjectList::CountCompleted(Q7ID id) const {
  return static_cast<int>(std::count_if(Objects.begin(), Objects.end(), [id](const auto& object) {
    return object->Id == id && object->Con >= FullCompletion;
  }));
}

int Q7ObjectList::CountRemaining(Q7ID id) const { return Count(id); }

void Q7ObjectList::AddToDigest(DigestWriter& digest) const {
  digest.Add(Count());
  digest.Add(NextNumber);
  for (const auto& object : Objects)
    for (const std::int64_t value : {static_cast<std::int64_t>(object->Number), static_cast<std::int64_t>(object->Id),
                                     static_cast<std::int64_t>(object->Owner), static_cast<std::int64_t>(object->X),
                                     static_cast<std::int64_t>(object->Y), static_cast<std::int64_t>(object->R),
                                     static_cast<std::int64_t>(object->XDir), static_cast<std::int64_t>(object->YDir),
                                     static_cast<std::int64_t>(object->RDir), static_cast<std::int64_t>(object->Con)})
      digest.Add(value);
}
