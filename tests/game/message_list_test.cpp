// message_list_test.cpp -- the on-screen messages of a round: which earlier ones a new message
// replaces, how long each stays, following its object and going with it, what scripts, chat and
// script errors make of them, and that none of it reaches the synchronised state.
#include "engine/game/message_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game/digest.h"
#include "tests/game/game_fixture.h"

namespace roundtest {
namespace {

// The smallest scenario the rounds here start from: a head section with a title and nothing else.
const char* const PlainScenario = "[Head]\r\nTitle=Plain\r\n";
// The followed-message test expects a message at crew.Y - CrewHeight / 2 - 5, so this must equal
// the crew's height for that expectation to hold; with 10 the text stands 10 rows above the crew's
// position.
constexpr int CrewHeight = 10;  // of the fixture's crew definition

// One message to make or to expect: its text, the object it belongs to (0 for none) and the value
// given as New's third argument, which is MessageAtPlace, MessageForEveryone or a player index.
struct Made {
  std::string Text;
  ObjectNumber Target;
  int Player;
};

// The texts in the order All() gives them; the cases list what is left newest first, so this order
// is newest first.
std::vector<std::string> Texts(const Q7MessageList& list) {
  std::vector<std::string> texts;
  for (const Q7TextMessage& message : list.All()) texts.push_back(message.Text);
  return texts;
}

// The round's first crew member.
Q7Object& Crew() {
  // The first crew number of player 0, looked up among live objects; at() throws if the player has
  // no crew at all.
  Q7Object* const crew = Game.Objects.FindLive(Game.Players.Get(0)->Crew.at(0));
  EXPECT_NE(crew, nullptr);
  return *crew;
}

TEST(MessageListTest, NewMessageReplacesThoseOfItsTargetAndOfItsViewersOnly) {
  // MessageAtPlace and MessageForEveryone go into Made's Player field like a player index.
  constexpr int Place = MessageAtPlace, All = MessageForEveryone;
  const struct {
    std::vector<Made> Sequence;
    std::vector<std::string> Left;  // newest first
    const char* What;
  } cases[] = {
      {{{"first", 5, Place}, {"second", 5, Place}}, {"second"}, "the same target"},
      {{{"first", 5, Place}, {"second", 6, Place}}, {"second", "first"}, "another target"},
      {{{"above", 5, Place}, {"all", 0, All}, {"all again", 0, All}}, {"all again", "above"}, "whole screen"},
      {{{"all", 0, All}, {"zero", 0, 0}, {"one", 0, 1}, {"zero again", 0, 0}},
       {"zero again", "one", "all"},
       "one player's"},
      {{{"here", 0, Place}, {"there", 0, Place}}, {"there", "here"}, "places without target"},
  };
  // Each case starts from an empty list; OnChange records every message shown (true) and every one
  // dropped (false) in the order they happen.
  for (const auto& c : cases) {
    Q7MessageList list;
    std::vector<std::pair<bool, std::string>> changes;
    list.OnChange = [&](const Q7TextMessage& message, bool shown) { changes.emplace_back(shown, message.Text); };
    // No place (-1, -1) and colour 0, so only text, target and player decide what is replaced.
    for (const Made& made : c.Sequence) list.New(made.Text, made.Target, made.Player, -1, -1, 0);
    EXPECT_EQ(Texts(list), c.Left) << c.What;
    // Every message made was told, and every one replaced went with a word.
    std::size_t shown = 0, gone = 0;
    // Example, "the same target": two messages made and one left, so 2 shown and 2 - 1 = 1 gone.
    for (const auto& [made, text] : changes) (made ? shown : gone) += 1;
    EXPECT_EQ(shown, c.Sequence.size()) << c.What;
    EXPECT_EQ(gone, c.Sequence.size() - c.Left.size()) << c.What;
  }
}

// A message lives twice its kept length in frames, at least 1: "0123456789" keeps 10 characters
// and 20 frames, the empty text 1 frame, and 300 characters are cut to 256, which live 512 frames.
TEST(MessageListTest, MessageStaysTwiceItsLengthInFramesAndAtLeastOne) {
  const auto game = std::make_unique<Q7Game>();
  const struct {
    std::string Text;
    std::size_t Kept;  // characters
    int Frames;
  } cases[] = {
      {"0123456789", 10, 20},
      {"", 0, 1},
      {"x", 1, 2},
      {std::string(300, 'a'), 256, 512},
      {std::string("Hi\0there", 8), 2, 4},  // a zero byte ends the text
  };
  for (const auto& c : cases) {
    Q7MessageList list;
    int measured = 0;
    // The height measure returns the text's size, so TextHeight equals the kept length; the
    // counter shows it is asked exactly once per message.
    list.MeasureHeight = [&](std::string_view text) {
      ++measured;
      return static_cast<int>(text.size());
    };
    // Colour 0x103 checks that only the low byte, 3, is kept.
    list.New(c.Text, 0, MessageForEveryone, -1, -1, 0x103);
    ASSERT_EQ(list.All().front().Text.size(), c.Kept);
    EXPECT_EQ(list.All().front().TextHeight, static_cast<int>(c.Kept));
    EXPECT_EQ(list.All().front().Colour, 3) << "the low byte of the colour";
    EXPECT_EQ(measured, 1);
    // After Frames - 1 executions the message is still there; the next execution removes it, e.g.
    // the 20th for "0123456789".
    for (int frame = 1; frame < c.Frames; ++frame) list.Execute(game->Objects);
    EXPECT_FALSE(list.All().empty()) << c.Kept << " characters";
    list.Execute(game->Objects);
    EXPECT_TRUE(list.All().empty()) << c.Kept << " characters";
  }
  // Without a measure, heights are 0.
  Q7MessageList unmeasured;
  // A message at a place with no target and no MeasureHeight set.
  unmeasured.New("text", 0, MessageAtPlace, 1, 2, 0);
  EXPECT_EQ(unmeasured.All().front().TextHeight, 0);
}

TEST_F(RoundTest, MessageFollowsItsObjectAndGoesWithIt) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  Q7Object& crew = Crew();
  Game.Messages.New("Hello", crew.Number, MessageAtPlace, -1, -1, 0);
  Game.Messages.New("For everyone", 0, MessageForEveryone, -1, -1, 0);
  // The position of the message that follows the crew member, or (-1, -1) once there is none.
  const auto above = [&] {
    for (const Q7TextMessage& message : Game.Messages.All())
      if (message.Target == crew.Number) return std::pair(message.X, message.Y);
    return std::pair(-1, -1);
  };
  // Each shift moves the crew member before a frame; the message must take the new X and stand
  // above the member's top by 5 rows.
  for (const int shift : {0, 20, -7}) {
    crew.X += shift;
    RunFrames(1);
    EXPECT_EQ(above(), std::pair(crew.X, crew.Y - CrewHeight / 2 - 5)) << "moved by " << shift;
  }
  // Removing the object drops its message at once, without a frame; the message for everyone
  // stays.
  Game.Objects.Remove(crew);
  EXPECT_EQ(Texts(Game.Messages), std::vector<std::string>{"For everyone"});
  // Clearing the game empties its message list too.
  Game.Clear();
  EXPECT_TRUE(Game.Messages.All().empty());
}

TEST_F(RoundTest, ScriptMessagesStandAboveTheirObjectOrAreForEveryone) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  const ObjectNumber crew = Crew().Number;
  const struct {
    const char* Call;
    std::vector<Made> Shown;
    std::vector<std::string> Sounds;
  } cases[] = {
      {R"(return(Message("Hello %d %s", GetCrew(0, 0), 42, "you"));)", {{"Hello 42 you", crew, MessageAtPlace}}, {}},
      {R"(return(Message("All %d", 0, 7));)", {{"All 7", 0, MessageForEveryone}}, {}},
      {R"(return(Message("Not shown$Trumpet", GetCrew(0, 0)));)", {}, {"Trumpet"}},
      {R"(return(Message("No sound named$"));)", {{"No sound named", 0, MessageForEveryone}}, {}},
      // An object that is gone has nowhere to show it.
      {R"(SetVar(0, CreateObject(CRAT, 10, 10, -1)); RemoveObject(Var(0)); return(Message("Gone", Var(0)));)", {}, {}},
      {R"(return(Msg("Global"));)", {{"Global", 0, MessageForEveryone}}, {}},
      // Played or not (this host has no sound at all), a named sound answers 1 on every machine.
      {R"(return(Sound("NoSuchEffect"));)", {}, {"NoSuchEffect"}},
  };
  // Each call starts with no messages and no recorded sounds, and every call in the table must
  // answer 1.
  for (const auto& c : cases) {
    Game.Messages.Clear();
    Host().Sounds.clear();
    EXPECT_EQ(Game.EvalScript(c.Call), 1) << c.Call;
    // Text paired with target and player so that whole lists compare at once; script messages
    // always have colour 0.
    std::vector<std::pair<std::string, std::pair<int, int>>> shown, expected;
    for (const Q7TextMessage& message : Game.Messages.All()) {
      shown.push_back({message.Text, {message.Target, message.Player}});
      EXPECT_EQ(message.Colour, 0) << c.Call;
    }
    for (const Made& made : c.Shown) expected.push_back({made.Text, {made.Target, made.Player}});
    EXPECT_EQ(shown, expected) << c.Call;
    EXPECT_EQ(Host().Sounds, c.Sounds) << c.Call;
  }
  // An empty sound name answers 0.
  EXPECT_EQ(Game.EvalScript("return(Sound(\"\"));"), 0);
}

// Chat that begins with a quote after "NAME: " is spoken above the player's cursor in the player's
// colour; every other line goes to the log.
TEST_F(RoundTest, QuotedChatIsSpokenAboveTheCursorAndOtherChatLogged) {
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"})) << LogBufferText();
  Q7Player& anna = *Game.Players.Get(0);
  // Colour 3 makes the expected spoken colour 3 + 2 = 5.
  anna.Color = 3;
  const ObjectNumber cursor = Crew().Number;
  const struct {
    const char* Chat;
    bool WithCursor;
    const char* Spoken;  // null: logged
  } cases[] = {
      {"Anna: \"Hello", true, "\"Hello\""}, {"Anna: \"Hi there\"", true, "\"Hi there\""},
      {"Anna: \"", true, "\"\""},           {"Anna: plain chat", true, nullptr},
      {"Anna:\"no blank", true, nullptr},   {"Nobody: \"Hi", true, nullptr},
      {"Anna: \"Hello", false, nullptr},    {"no colon at all", true, nullptr},
  };
  // A cursor of 0 leaves the quoted chat nowhere to stand, so that case is logged instead.
  for (const auto& c : cases) {
    Game.Messages.Clear();
    ClearLog();
    anna.Cursor = c.WithCursor ? cursor : 0;
    // The chat is queued and takes effect in the frame that follows.
    Game.Control.AddMessage(c.Chat);
    RunFrames(1);
    if (c.Spoken) {
      ASSERT_FALSE(Game.Messages.All().empty()) << c.Chat;
      const Q7TextMessage& message = Game.Messages.All().front();
      EXPECT_EQ(message.Text, c.Spoken);
      EXPECT_EQ(message.Target, cursor);
      EXPECT_EQ(message.Player, MessageAtPlace);
      EXPECT_EQ(message.Colour, 5) << "the player's colour + 2";
      EXPECT_FALSE(Logged(c.Chat)) << c.Chat;
    } else {
      EXPECT_TRUE(Game.Messages.All().empty()) << c.Chat;
      EXPECT_TRUE(Logged(c.Chat)) << c.Chat;
    }
  }
}

// A script error is logged always, and shown above the object whose script failed while debugging.
TEST_F(RoundTest, ScriptErrorIsShownAboveItsObjectWhileDebugging) {
  // The crew's script gets a Fail function that calls a function no definition has, so calling it
  // is a script error.
  ASSERT_TRUE(StartRound("Plain", PlainScenario, {"Anna"},
                         {{"Crew.q7d/Script.c", "Fail:\r\n  NoSuchFunction();\r\n  return(1);\r\n"}}))
      << LogBufferText();
  Q7Object& crew = Crew();
  // Debug mode 0 must only log the error; 1 must log it and also show it.
  for (const int debug : {0, 1}) {
    Config.General.DebugMode = debug;
    Game.Messages.Clear();
    ClearLog();
    // The failing function is called directly on the crew member, so the shown message must belong
    // to that object.
    Game.Script.CallObject(crew, "Fail", {});
    ASSERT_TRUE(Logged("NoSuchFunction")) << LogBufferText();
    if (!debug) {
      EXPECT_TRUE(Game.Messages.All().empty());
      continue;
    }
    ASSERT_FALSE(Game.Messages.All().empty());
    const Q7TextMessage& message = Game.Messages.All().front();
    // The shown text is also in the log and names the missing function.
    EXPECT_TRUE(Logged(message.Text)) << message.Text;
    EXPECT_NE(message.Text.find("NoSuchFunction"), std::string::npos) << message.Text;
    EXPECT_EQ(message.Target, crew.Number);
    EXPECT_EQ(message.Player, MessageAtPlace);
  }
  // Leaves debug mode off again for the tests that follow.
  Config.General.DebugMode = 0;
}

// Two rounds from one seed, one of them showing messages every frame: they stay in step, and
// making and aging messages draws nothing from the generator.
TEST_F(RoundTest, MessagesNeverReachTheSynchronisedState) {
  // A scenario with a 120-wide map and one player, used as the same start line for both rounds.
  const std::string line =
      Line({Scenario("Twin", "[Head]\r\nTitle=Twin\r\n\r\n[Landscape]\r\nMapWidth=120\r\n"), Player("Anna", "Anna")});
  // Both games share one hooks object, so they start from the same setup.
  NullProgramHooks hooks(4711);
  const auto quiet = std::make_unique<Q7Game>(), talking = std::make_unique<Q7Game>();
  // Neither round is started through the fixture; both init from the same line.
  quiet->Hooks = talking->Hooks = &hooks;
  ASSERT_TRUE(quiet->Init(line)) << LogBufferText();
  ASSERT_TRUE(talking->Init(line)) << LogBufferText();
  const ObjectNumber crew = talking->Players.Get(0)->Crew.at(0);
  for (int frame = 0; frame < 120; ++frame) {
    // The generator's draw count before making a message must be unchanged after it.
    const int draws = talking->Generator.RandomCount();
    // Two of every three frames the message follows the crew at its place, every third is for
    // everyone, and the colour varies with the frame.
    talking->Messages.New("Frame " + std::to_string(frame), frame % 3 ? crew : 0,
                          frame % 3 ? MessageAtPlace : MessageForEveryone, -1, -1, frame);
    EXPECT_EQ(talking->Generator.RandomCount(), draws);
    for (Q7Game* round : {quiet.get(), talking.get()}) {
      // Each round is stepped by hand, one tick and then one Execute, in the same order every
      // frame.
      round->TimerTick = 1;
      round->Execute();
    }
    // Any divergence stops the test at the first frame where the digests differ.
    ASSERT_EQ(SimulationDigest(*talking), SimulationDigest(*quiet)) << "frame " << frame;
  }
  // The talking round really had messages left at the end, so the equal digests are not due to an
  // empty list.
  EXPECT_FALSE(talking->Messages.All().empty());
  quiet->Clear();
  talking->Clear();
}

}  // namespace
}  // namespace roundtest
