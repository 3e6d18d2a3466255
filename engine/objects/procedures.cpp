// procedures.cpp -- one frame of each procedure. Speeds are 16.16 pixels per frame; maxima come
// from the object's abilities (physical.h).
#include "engine/objects/procedures.h"

#include <algorithm>
#include <cstdlib>

#include "common/definition/definition.h"
#include "engine/game/round_parts.h"
#include "engine/landscape/landscape.h"
#include "engine/objects/action.h"
#include "engine/objects/action_seams.h"
#include "engine/objects/bridge.h"
#include "engine/objects/grab_motion.h"
#include "engine/objects/line_connect.h"
#include "engine/objects/motion_math.h"
#include "engine/objects/object_constants.h"
#include "engine/objects/object_list.h"
#include "engine/objects/object_movement.h"
#include "engine/objects/object_operations.h"
#include "engine/objects/object_search.h"
#include "engine/objects/physical.h"
#include "engine/objects/standard_actions.h"

namespace {

constexpr std::int32_t WalkAcceleration = 0x8000;   // 0.5
constexpr std::int32_t SwimAcceleration = 0x3333;   // 0.2
constexpr std::int32_t FloatAcceleration = 0x199A;  // 0.1
// The lift speed, which Lift applies up or down.
constexpr std::int32_t LiftSpeed = 2 * FixedOne;
constexpr std::int32_t LiftForce = 0x8000;  // 0.5
// Completion amounts handed to BuildStep per frame; builders in the structure category use the
// smaller one.
constexpr int BuilderStep = 10, StructureBuilderStep = 1;

// Done marks the procedure as finished this frame, so RunProcedure leaves Mobile alone; the phase
// is 0.
constexpr ProcedureStep Ended{0, true};

// The sum is taken in 64 bits and saturated, so speeds pin at the 16.16 limits instead of
// wrapping.
std::int32_t Add(std::int32_t a, std::int64_t b) { return SaturatedFixed(a + b); }
// A negative maximum counts as 0, which stops the motion and keeps std::clamp's lower bound at or
// below its upper one.
std::int32_t Clamped(std::int32_t v, std::int32_t m) {
  m = std::max(m, 0);
  return std::clamp(v, -m, m);
}
// By `a` towards `limit`, not past it. The side comes from the sign of `a`: a limit of 0 has none.
void Accelerate(std::int32_t& v, std::int64_t a, std::int32_t limit) {
  // A speed already beyond the limit is set to the limit at once. Example: v 0x10000, a 0x8000 and
  // limit 0x14000 give 0x18000, then the limit 0x14000.
  v = a >= 0 ? std::min(Add(v, a), limit) : std::max(Add(v, a), limit);
}
// Moves the speed toward zero by `a`, then snaps to 0 once its magnitude is below `a`. Example: v
// 0x6000 with a 0x8000 becomes -0x2000, which is then set to 0.
void Decelerate(std::int32_t& v, std::int32_t a) {
  if (v > 0)
    v = Add(v, -static_cast<std::int64_t>(a));
  else if (v < 0)
    v = Add(v, a);
  if (std::llabs(v) < a) v = 0;
}
// A speed in three command states: slowing, or accelerating one way or the other.
void Steer(std::int32_t& v, int comDir, int less, int more, std::int32_t a, std::int32_t m) {
  // A command that is neither none, `less` nor `more`, such as a diagonal, leaves the speed as it
  // was.
  if (comDir == COMD_None)
    Decelerate(v, a);
  else if (comDir == more)
    Accelerate(v, a, std::max(m, 0));
  else if (comDir == less)
    Accelerate(v, -static_cast<std::int64_t>(a), -std::max(m, 0));
}
// Faces the way it moves and animates by its speed; standing still it does not animate.
int FaceSpeed(Q7Object& object) {
  if (object.XDir < 0) SetDir(object, DIR_Left);
  if (object.XDir > 0) SetDir(object, DIR_Right);
  // k 10 at a speed of 91750 gives phase step 14.
  return object.XDir == 0 ? 0 : PhaseBySpeed(object.XDir, 10);
}
void FaceSpeedDirectly(Q7Object& object) {
  // Writes the direction field directly instead of calling SetDir.
  if (object.XDir < 0) object.Action.Dir = DIR_Left;
  if (object.XDir > 0) object.Action.Dir = DIR_Right;
}
// Training needs the full speed on its counter's frame.
void TrainAt(Q7RoundParts& round, Q7Object& object, std::int32_t Q7PhysicalInfo::*ability, int tick, std::int32_t speed,
             std::int32_t maximum) {
  // Only a speed exactly at the maximum trains, and only on the frame where the given counter is
  // 0.
  if (tick == 0 && std::llabs(speed) == maximum) TrainPhysical(round, object, ability);
}
const Q7PhysicalInfo& Abilities(const Q7Object& object) { return PhysicalOf(object); }
// Number 0 means no target; any other number is looked up with FindLive.
Q7Object* Target(Q7RoundParts& round, ObjectNumber number) { return number ? round.Objects.FindLive(number) : nullptr; }
void Still(Q7Object& object) { object.XDir = object.YDir = 0; }
int FloatPointY(const Q7Object& object) {
  // The float point lies below the position in proportion to completion: at half completion it
  // sits half the definition's Float below Y.
  return static_cast<int>(object.Y + static_cast<long long>(object.Con) * object.Def->Core.Float / FullCompletion);
}

// Walking and hangling: towards the command's side up to the maximum speed, clinging on one side.
ProcedureStep Sideways(Q7Object& object, std::int32_t maximum, int cling) {
  // Vertical speed is cleared and the cling side is added to Attach on every frame, not just once.
  Steer(object.XDir, object.Action.ComDir, COMD_Left, COMD_Right, WalkAcceleration, maximum);
  const int phase = FaceSpeed(object);
  object.YDir = 0;
  object.Action.Attach |= cling;
  return {phase};
}

ProcedureStep Walk(Q7RoundParts&, Q7Object& object) {
  return Sideways(object, PhysicalSpeed(Abilities(object).Walk, WalkFactor), CNAT_Bottom);
}

ProcedureStep Flight(Q7RoundParts& round, Q7Object& object) {
  // A contained flier asks to leave only on the frames where Tick10 is 0, then falls as usual.
  if (object.Contained && round.Counters.Tick10 == 0) CommandExit(round, object);
  Fall(round, object);
  return {};
}

ProcedureStep Kneel(Q7RoundParts&, Q7Object& object) {
  object.YDir = 0;
  object.Action.Attach |= CNAT_Bottom;
  return {};
}

ProcedureStep Scale(Q7RoundParts& round, Q7Object& object) {
  const std::int32_t m = PhysicalSpeed(Abilities(object).Scale, ScaleFactor);
  // Training is checked before steering, so it measures the speed reached on the previous frame.
  TrainAt(round, object, &Q7PhysicalInfo::Scale, round.Counters.Tick5, object.YDir, m);
  Steer(object.YDir, object.Action.ComDir, COMD_Up, COMD_Down, WalkAcceleration, m);
  object.XDir = 0;
  // The scaler clings to the wall on the side it faces.
  object.Action.Attach |= object.Action.Dir == DIR_Left ? CNAT_Left : CNAT_Right;
  return {PhaseBySpeed(object.YDir, 14)};
}

ProcedureStep Hangle(Q7RoundParts& round, Q7Object& object) {
  const std::int32_t m = PhysicalSpeed(Abilities(object).Hangle, HangleFactor);
  // As with Scale, training looks at the horizontal speed from the previous frame.
  TrainAt(round, object, &Q7PhysicalInfo::Hangle, round.Counters.Tick5, object.XDir, m);
  return Sideways(object, m, CNAT_Top);
}

ProcedureStep Dig(Q7RoundParts& round, Q7Object& object) {
  int x = object.X, y = object.Y;
  // Works on copies of the position. Failing to attach, or having no command, ends digging with
  // the digger standing.
  if (!AttachToSurface(round, object, x, y, CNAT_Bottom) || object.Action.ComDir == COMD_None) {
    ObjectStand(round, object);
    return Ended;
  }
  const std::int32_t v = PhysicalSpeed(Abilities(object).Dig, DigFactor);
  // Halving a 16.16 value truncates towards zero, as integer division does.
  const std::int32_t half = v / 2;
  // There is no straight-up case: COMD_Up and other values keep last frame's speeds. The upward
  // diagonals climb at half the dig speed.
  switch (object.Action.ComDir) {
    case COMD_UpRight:
      object.XDir = v, object.YDir = -half;
      break;
    case COMD_Right:
      object.XDir = v, object.YDir = 0;
      break;
    case COMD_DownRight:
      object.XDir = v, object.YDir = v;
      break;
    case COMD_Down:
      object.XDir = 0, object.YDir = v;
      break;
    case COMD_DownLeft:
      object.XDir = -v, object.YDir = v;
      break;
    case COMD_Left:
      object.XDir = -v, object.YDir = 0;
      break;
    case COMD_UpLeft:
      object.XDir = -v, object.YDir = -half;
      break;
    default:
      break;
  }
  // Digging straight down, with XDir 0, faces right.
  object.Action.Dir = object.XDir < 0 ? DIR_Left : DIR_Right;
  // Attach is cleared here rather than added to.
  object.Action.Attach = 0;
  return {PhaseBySpeed(v, 40)};
}

ProcedureStep Swim(Q7RoundParts& round, Q7Object& object) {
  const std::int32_t m = PhysicalSpeed(Abilities(object).Swim, SwimFactor);
  // Trains on the horizontal speed from the previous frame, on the frames where Tick10 is 0.
  TrainAt(round, object, &Q7PhysicalInfo::Swim, round.Counters.Tick10, object.XDir, m);
  // Only the four straight commands change the speed; diagonals and none leave it as it was.
  switch (object.Action.ComDir) {
    case COMD_Up:
      object.YDir = Add(object.YDir, -SwimAcceleration);
      break;
    case COMD_Right:
      object.XDir = Add(object.XDir, SwimAcceleration);
      break;
    case COMD_Down:
      object.YDir = Add(object.YDir, SwimAcceleration);
      break;
    case COMD_Left:
      object.XDir = Add(object.XDir, -SwimAcceleration);
      break;
    default:
      break;
  }
  const int floatY = FloatPointY(object);
  // Out of liquid, a swimmer whose float point is dry switches to walking. Otherwise it is pushed
  // down by one acceleration step to sink back in.
  if (!object.InLiquid) {
    if (!round.Landscape.GBackLiquid(object.X, floatY)) {
      ObjectWalk(round, object);
      return Ended;
    }
    object.YDir = SwimAcceleration;
  }
  object.XDir = Clamped(object.XDir, m);
  object.YDir = Clamped(object.YDir, m);
  // Swimming alone does not lift a swimmer out of the liquid.
  if (!round.Landscape.GBackLiquid(object.X, floatY - 2) && object.YDir < 0) object.YDir = 0;
  if (object.XDir < 0) SetDir(object, DIR_Left);
  if (object.XDir > 0) SetDir(object, DIR_Right);
  object.Action.Attach = 0;
  // The phase comes from the maximum speed, not the actual one, so the animation keeps its pace
  // when the swimmer holds still.
  return {PhaseBySpeed(m, 10)};
}

ProcedureStep Throw(Q7RoundParts&, Q7Object& object) {
  Still(object);
  object.Action.Attach |= CNAT_Bottom;
  return {};
}

ProcedureStep Bridge(Q7RoundParts& round, Q7Object& object) {
  // Bridging ends with the object standing once the action's time is past 99.
  if (object.Action.Time > 99) {
    ObjectStand(round, object);
    return Ended;
  }
  // The bridge is drawn only on frames where Tick3 is 0.
  if (round.Counters.Tick3 == 0) DrawBridge(round, object);
  const int comDir = object.Action.ComDir;
  if (comDir == COMD_UpRight || comDir == COMD_Right) SetDir(object, DIR_Right);
  if (comDir == COMD_Left || comDir == COMD_UpLeft) SetDir(object, DIR_Left);
  object.Action.Attach |= CNAT_Bottom;
  return {};
}

ProcedureStep Build(Q7RoundParts& round, Q7Object& object) {
  Q7Object* const site = Target(round, object.Action.Target1);
  if (!site) {
    ObjectStop(round, object);
    return Ended;
  }
  // Each frame hands one amount to BuildStep: the structure-category step or the ordinary builder
  // step.
  const int amount = (object.Category & Q7D_Structure) ? StructureBuilderStep : BuilderStep;
  // Whether the site was finished is read before ObjectStop. A finished site leaves the builder if
  // it lies inside it; an unfinished one leaves the builder waiting, provided it is still part of
  // the round.
  if (!BuildStep(round, object, *site, amount)) {
    const bool complete = site->Status == 1 && site->Con >= FullCompletion;
    ObjectStop(round, object);
    if (complete) {
      // A finished product leaves the factory.
      if (site->Contained == object.Number && site->Status == 1) CommandExit(round, *site);
    } else if (object.Status == 1) {
      CommandWait(round, object);
    }
    return Ended;
  }
  // BuildStep may have taken the builder out of the round; then nothing more is set on it.
  if (object.Status == 0) return Ended;
  Still(object);
  object.Action.Attach |= CNAT_Bottom;
  return {};
}

// Waiting is commanded only if stopping left the object part of the round.
void StopAndWait(Q7RoundParts& round, Q7Object& object) {
  ObjectStop(round, object);
  if (object.Status == 1) CommandWait(round, object);
}

ProcedureStep Push(Q7RoundParts& round, Q7Object& object) {
  Q7Object* const target = Target(round, object.Action.Target1);
  if (!target) {
    StopAndWait(round, object);
    return Ended;
  }
  const int comDir = object.Action.ComDir;
  const std::int32_t walk = PhysicalSpeed(Abilities(object).Walk, WalkFactor);
  // Left and right push at the walk speed; COMD_Up passes the flag instead; any other command
  // pushes with speed 0.
  const std::int32_t speed = comDir == COMD_Right ? walk : comDir == COMD_Left ? -walk : 0;
  const std::int32_t force = PhysicalSpeed(Abilities(object).Push, PushFactor);
  // Pushing also ends when the pusher itself left the round during PushObject.
  if (!PushObject(round, *target, speed, force, comDir == COMD_Up) || object.Status == 0) {
    StopAndWait(round, object);
    return Ended;
  }
  if (target->Status == 0) {
    StopAndWait(round, object);
    return Ended;
  }
  target->Controller = object.Controller;
  // The pusher keeps beside what it pushes, within reach of its rectangle.
  const long long distance = std::max(target->Shape.Width / 2 - 8, 0), reach = distance + 10;
  const long long left = static_cast<long long>(target->X) + target->Shape.Offset[0];
  const long long right = left + target->Shape.Width;
  const long long top = static_cast<long long>(target->Y) + target->Shape.Offset[1];
  const long long bottom = top + target->Shape.Height;
  if (object.X < left - reach || object.X > right + reach || object.Y < top - reach || object.Y > bottom + reach) {
    // The target hears ~GrabLost before the pusher stops.
    round.Objects.Call(*target, "~GrabLost", {});
    StopAndWait(round, object);
    return Ended;
  }
  // Between the stand-off lines on both sides the pusher stops; beyond them it walks back at walk
  // speed.
  object.XDir = object.X < left - distance ? walk : object.X > right - 1 + distance ? -walk : 0;
  FaceSpeedDirectly(object);
  object.YDir = 0;
  object.Action.Attach |= CNAT_Bottom;
  return {object.XDir == 0 ? 0 : PhaseBySpeed(object.XDir, 10)};
}

ProcedureStep Chop(Q7RoundParts& round, Q7Object& object) {
  Q7Object* const tree = Target(round, object.Action.Target1);
  const auto stand = [&] {
    ObjectStand(round, object);
    return Ended;
  };
  if (!tree) return stand();
  // Chopping advances only on frames where Tick3 is 0, and a failed ChopStep ends it.
  if (round.Counters.Tick3 == 0 && !ChopStep(round, object, *tree)) return stand();
  if (object.Status == 0) return Ended;
  // AtPoint here means the tree's shape rectangle must still hold the chopper's position.
  const Q7SearchArea here{SearchMode::AtPoint, object.X, object.Y};
  if (tree->Status == 0 || !(tree->OCF & OCF_Chop) || !InArea(here, *tree)) return stand();
  object.Action.Dir = tree->X < object.X ? DIR_Left : DIR_Right;
  Still(object);
  object.Action.Attach |= CNAT_Bottom;
  return {};
}

ProcedureStep Lift(Q7RoundParts& round, Q7Object& object) {
  Q7Object* const target = Target(round, object.Action.Target1);
  const int comDir = object.Action.ComDir;
  // Negative is upward. With no command the lift cancels gravity, side commands give 0, and up or
  // down move at the lift speed.
  const std::int32_t speed = comDir == COMD_None   ? -round.Landscape.Gravity
                             : comDir == COMD_Up   ? -LiftSpeed
                             : comDir == COMD_Down ? LiftSpeed
                                                   : 0;
  // A missing target or a failed lift ends the procedure through SetAction with -1.
  if (!target || !LiftObject(round, *target, speed, LiftForce)) {
    SetAction(round, object, -1);
    return Ended;
  }
  if (object.Status == 0) return Ended;
  const int liftTop = object.Def->Core.LiftTop;
  // Only with a nonzero LiftTop, and only while lifting up: ~LiftTop is called on each frame the
  // target is at or above the lifter's Y + LiftTop.
  if (liftTop && target->Status == 1 && target->Y <= static_cast<long long>(object.Y) + liftTop && comDir == COMD_Up) {
    round.Objects.Call(object, "~LiftTop", {});
    if (object.Status == 0) return Ended;
  }
  // After moving the target, the lifter itself falls as usual.
  Fall(round, object);
  return {};
}

ProcedureStep Float(Q7RoundParts&, Q7Object& object) {
  const std::int32_t m = PhysicalSpeed(Abilities(object).Float, FloatFactor);
  // Per command direction: the change of XDir and YDir in steps of the acceleration.
  static constexpr int Way[9][2] = {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  const int comDir = object.Action.ComDir;
  if (comDir >= 0 && comDir < 9) {
    object.XDir = Add(object.XDir, static_cast<std::int64_t>(Way[comDir][0]) * FloatAcceleration);
    object.YDir = Add(object.YDir, static_cast<std::int64_t>(Way[comDir][1]) * FloatAcceleration);
  }
  // Both speeds are clamped to the float maximum after the change.
  object.XDir = Clamped(object.XDir, m);
  object.YDir = Clamped(object.YDir, m);
  return {};
}

ProcedureStep Attach(Q7RoundParts& round, Q7Object& object) {
  Q7Object* const target = Target(round, object.Action.Target1);
  // A target that is not fully complete also ends attaching.
  if (!target || target->Con < FullCompletion) {
    SetAction(round, object, -1);
    return Ended;
  }
  // The attached object first follows the target out of, or into, its container.
  if (target->Contained != object.Contained) {
    if (!target->Contained) {
      Exit(round, object, object.X, object.Y, object.R);
    } else if (Q7Object* const container = round.Objects.FindLive(target->Contained)) {
      Enter(round, object, *container);
    }
    if (object.Status == 0 || target->Status == 0) return Ended;
  }
  const Q7Shape& own = object.Shape;
  const Q7Shape& held = target->Shape;
  // Places the object so its vertex 0 lies on the target's vertex 0. Example: target X 200, target
  // vertex 0 at X 5 and own vertex 0 at X 0 give X 205.
  const long long x = static_cast<long long>(target->X) - own.VertexX[0] + held.VertexX[0];
  const long long y = static_cast<long long>(target->Y) - own.VertexY[0] + held.VertexY[0];
  // The position is clamped to half the int range so that later sums stay in range.
  SetPosition(round, object, static_cast<int>(std::clamp<long long>(x, INT32_MIN / 2, INT32_MAX / 2)),
              static_cast<int>(std::clamp<long long>(y, INT32_MIN / 2, INT32_MAX / 2)));
  Still(object);
  return {};
}

ProcedureStep Fight(Q7RoundParts& round, Q7Object& object) {
  Q7Object* const enemy = Target(round, object.Action.Target1);
  // Fighting ends unless the enemy is fighting too.
  if (!enemy || CurrentProcedure(*enemy) != DFA_FIGHT) {
    ObjectStand(round, object);
    return Ended;
  }
  // Trains on every frame where Tick5 is 0, at any speed.
  if (round.Counters.Tick5 == 0) TrainPhysical(round, object, &Q7PhysicalInfo::Fight);
  SetDir(object, enemy->X < object.X ? DIR_Left : DIR_Right);
  // Both stand off a little beside each other, facing.
  const long long standOff = object.Action.Dir == DIR_Left
                                 ? static_cast<long long>(enemy->X) + enemy->Shape.Width / 2 + 2
                                 : static_cast<long long>(enemy->X) - enemy->Shape.Width / 2 - 2;
  // Example: an enemy at X 300 and 12 wide, seen on the left, puts the stand-off at 308.
  const std::int32_t a = PhysicalSpeed(Abilities(object).Walk, FightWalkFactor);
  const std::int32_t wanted = object.X == standOff ? 0 : object.X < standOff ? a : -a;
  // The speed moves toward the wanted value by at most |a| per frame.
  object.XDir =
      std::clamp(wanted, Add(object.XDir, -static_cast<std::int64_t>(std::llabs(a))), Add(object.XDir, std::llabs(a)));
  // The fight ends when either axis separates the two by more than the fighter's own width.
  const long long reach = object.Shape.Width;
  if (std::llabs(static_cast<long long>(object.X) - enemy->X) > reach ||
      std::llabs(static_cast<long long>(object.Y) - enemy->Y) > reach) {
    ObjectStand(round, object);
    return Ended;
  }
  object.YDir = 0;
  object.Action.Attach |= CNAT_Bottom;
  // Two experience points are gained on each frame where Tick35 is 0.
  if (round.Counters.Tick35 == 0) GainExperience(round, object, 2);
  return {};
}

}  // namespace

// Dispatches on the action's procedure. Lift, Attach, Connect and unknown procedures leave Mobile
// alone; the others set it when the step is not done and the object is still part of the round.
// Unknown procedures simply fall.
ProcedureStep RunProcedure(Q7RoundParts& round, Q7Object& object, const Q7Action& action) {
  ProcedureStep step;
  bool mobile = true;
  switch (action.Procedure) {
    case DFA_WALK:
      step = Walk(round, object);
      break;
    case DFA_FLIGHT:
      step = Flight(round, object);
      break;
    case DFA_KNEEL:
      step = Kneel(round, object);
      break;
    case DFA_SCALE:
      step = Scale(round, object);
      break;
    case DFA_HANGLE:
      step = Hangle(round, object);
      break;
    case DFA_DIG:
      step = Dig(round, object);
      break;
    case DFA_SWIM:
      step = Swim(round, object);
      break;
    case DFA_THROW:
      step = Throw(round, object);
      break;
    case DFA_BRIDGE:
      step = Bridge(round, object);
      break;
    case DFA_BUILD:
      step = Build(round, object);
      break;
    case DFA_PUSH:
      step = Push(round, object);
      break;
    case DFA_CHOP:
      step = Chop(round, object);
      break;
    case DFA_FLOAT:
      step = Float(round, object);
      break;
    case DFA_FIGHT:
      step = Fight(round, object);
      break;
    case DFA_LIFT:
      step = Lift(round, object);
      mobile = false;
      break;
    case DFA_ATTACH:
      step = Attach(round, object);
      mobile = false;
      break;
    case DFA_CONNECT:
      // Connect returns no step, so a default step is passed on.
      ExecuteConnect(round, object);
      mobile = false;
      break;
    default:
      Fall(round, object);
      mobile = false;
      break;
  }
  if (mobile && !step.Done && object.Status == 1) object.Mobile = 1;
  return step;
}
