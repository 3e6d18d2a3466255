// object_list.cpp -- the object list's place in the round: objects are created and counted; their
// behaviour, saving and scripts arrive with the object code.
#include "engine/objects/object_list.h"

#include <algorithm>

#include "common/config/config.h"
#include "engine/game/digest.h"
#include "engine/game/game.h"

namespace {
// Effects of one ID a network round holds at most (every machine must agree, so not a setting).
constexpr int NetworkEffectLimit = 150;
}  // namespace

int Q7ObjectList::Load(Q7Group&) { return 0; }
bool Q7ObjectList::Save(Q7Group&, bool) const { return true; }
void Q7ObjectList::Execute(int, int) {}

Q7Object* Q7ObjectList::Create(Q7ID id, int owner, int x, int y, int r, std::int32_t xdir, std::int32_t ydir,
                               std::int32_t rdir, int con) {
  if (!Game.Definitions.Find(id)) return nullptr;
  auto object = std::make_unique<Q7Object>();
  object->Id = id;
  object->Owner = owner;
  object->X = x;
  object->Y = y;
  object->R = r;
  object->XDir = xdir;
  object->YDir = ydir;
  object->RDir = rdir;
  object->Con = std::clamp(con, 0, FullCompletion);
  Objects.push_back(std::move(object));
  return Objects.back().get();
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

void Q7ObjectList::Call(Q7Object& object, std::string_view function, std::initializer_list<int> parameters) {
  std::string call(function);
  call += '(';
  for (const int parameter : parameters) call += std::to_string(parameter) + ',';
  if (call.back() == ',') call.pop_back();
  object.Calls.push_back(call + ')');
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
  for (const auto& object : Objects)
    for (const std::int64_t value : {static_cast<std::int64_t>(object->Id), static_cast<std::int64_t>(object->Owner),
                                     static_cast<std::int64_t>(object->X), static_cast<std::int64_t>(object->Y),
                                     static_cast<std::int64_t>(object->R), static_cast<std::int64_t>(object->XDir),
                                     static_cast<std::int64_t>(object->YDir), static_cast<std::int64_t>(object->RDir),
                                     static_cast<std::int64_t>(object->Con)})
      digest.Add(value);
}
