// player_trade.cpp -- selling at the home base, buying from it, and hostility between players.
#include <algorithm>
#include <array>
#include <vector>

#include "common/definition/def_list.h"
#include "common/definition/definition.h"
#include "common/lang/language.h"
#include "common/log/log.h"
#include "engine/game/message_list.h"
#include "engine/game/program_hooks.h"
#include "engine/game/round_parts.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_operations.h"
#include "engine/players/player_list.h"

namespace {

// Text resource numbers, passed to the lang and log formatting calls with their arguments.
constexpr int OwnerOutText = 51301, BuyerHostileText = 51302, NowHostileText = 51303, PeaceText = 51306,
              SoldOutText = 51309, NoMoneyText = 51310;

// Filled barrels and the empty barrel they become when sold.
constexpr std::array<const char*, 3> FilledBarrels = {"WBRL", "ABRL", "OBRL"};
// Computed once at start-up; every sold filled barrel becomes this definition.
const Q7ID EmptyBarrel = IdFromText("BARL");

bool IsFilledBarrel(Q7ID id) {
  // Each call converts the three texts again and compares by identifier.
  return std::any_of(FilledBarrels.begin(), FilledBarrels.end(),
                     [id](const char* barrel) { return IdFromText(barrel) == id; });
}

}  // namespace

bool Q7PlayerList::Sell(Q7Player& player, Q7Object& object) {
  // Only an eliminated player or an object whose status is not 1 gives false; every later way out
  // returns true, even when nothing was credited.
  if (player.Eliminated || object.Status != 1) return false;
  // Contents first, each as a whole.
  const std::vector<ObjectNumber> contents = object.Contents;
  for (const ObjectNumber number : contents)
    if (Q7Object* const content = Round->Objects.FindLive(number)) Sell(player, *content);
  // Selling the contents may have ended the object itself, so it is not credited a second time.
  if (object.Status != 1) return true;
  // Credited before the barrel is emptied, so a filled barrel earns its filled value.
  DoWealth(player, ObjectValue(*Round, object));
  if (IsFilledBarrel(object.Id)) ChangeDef(*Round, object, EmptyBarrel);
  if (object.Status != 1 || !object.Def) return true;
  // object.Id is read after ChangeDef, so the identifier it leaves is the one restocked, raised by
  // the definition's Rebuy; for example, a count of 2 with Rebuy 1 becomes 3.
  player.HomeBaseMaterial.SetIdCount(object.Id, player.HomeBaseMaterial.GetIdCount(object.Id) + object.Def->Core.Rebuy,
                                     true);
  Round->Objects.Remove(object);
  return true;
}

bool Q7PlayerList::Buy(Q7Player& buyer, Q7ID id, Q7Object& base) {
  // The seller is the player whose number the base object holds in Base, and it is this owner's
  // stock and wealth that are charged.
  Q7Player* const owner = Get(base.Base);
  const auto refuse = [&](const std::string& text) {
    // For the buyer's viewports alone, at no object.
    Round->Messages.New(text, 0, buyer.Number, -1, -1, 0);
    Round->Hooks->SoundEffect("Error", 100);
    // Gives false so each check can return it directly.
    return false;
  };
  // Checks run in this order: owner present and not eliminated, not hostile to the buyer,
  // definition known, in stock, affordable.
  if (!owner || owner->Eliminated) return refuse(lang::FormatResStr(OwnerOutText, {owner ? owner->Name() : ""}));
  if (owner != &buyer && owner->IsHostileTo(buyer.Number))
    return refuse(lang::FormatResStr(BuyerHostileText, {buyer.Name()}));
  const Q7Def* const definition = Round->Definitions.Find(id);
  // An unknown identifier is refused silently, with no message or sound.
  if (!definition) return false;
  if (owner->HomeBaseMaterial.GetIdCount(id) <= 0) return refuse(lang::FormatResStr(SoldOutText, {definition->Name}));
  const std::int32_t value = definition->Core.Value;
  // For a value of 50, a wealth of 40 is refused and exactly 50 is accepted, leaving 0.
  if (owner->Wealth < value) return refuse(lang::LoadResStr(NoMoneyText));
  owner->HomeBaseMaterial.DecreaseIdCount(id, false);
  DoWealth(*owner, -value);
  // Made at the base's position, owned by the buyer, and then entered into the base.
  Q7Object* const bought = Round->Objects.Create(id, buyer.Number, base.X, base.Y, 0);
  if (!bought) return false;
  Enter(*Round, *bought, base);
  if (definition->Core.CrewMember) MakeCrewMember(*bought, buyer.Number);
  return true;
}

void Q7PlayerList::SetHostility(Q7Player& player, int other, bool hostile) {
  // An unknown player number is ignored; the sound and log entry come only when ChangeHostility
  // reports a change, so repeating a declaration stays silent.
  const Q7Player* const target = Get(other);
  if (!target || !player.ChangeHostility(other, hostile)) return;
  Round->Hooks->SoundEffect("Trumpet", 100);
  LogFormatted(hostile ? NowHostileText : PeaceText, {player.Name(), target->Name()});
}
