// script.h -- Q7Script, one loaded script: its text with the comments taken out, its labels (the
// functions it defines) and the statements it has run so far in compiled form.
//
// A script is written to be read straight from its text, statement after statement. That reading
// is done once per statement start: the first time a function reaches a position, the statement
// there is compiled into a small tree (script_compiler.h) that every later run evaluates. Nothing a
// script can see changes by this: values, messages and their lines are those of the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/core/id.h"
#include "engine/script/script_compiler.h"

enum class ScriptAccess : std::uint8_t { Public = 0, Protected = 1, Private = 2 };

struct Q7ScriptLabel {
  std::string Name;
  std::string Word;  // the word before the label ("protected", "func" …), empty when there is none
  ScriptAccess Access = ScriptAccess::Public;
  int Position = 0;  // right after the label's colon
};

inline constexpr std::size_t ScriptLabelNameLimit = 100;

class Q7Script {
 public:
  // Whose script it is: the definition's ID, 0 for the scenario script. Text values are made from
  // it and a quote's position, so they mean the same on every machine and after loading.
  Q7ID Owner = 0;
  // Set for a text evaluated once (console input): its text values are copied, not referred to.
  bool Temporary = false;

  Q7Script() = default;
  Q7Script(const Q7Script&) = delete;
  Q7Script& operator=(const Q7Script&) = delete;

  // Takes the text, removes the comments and lists the labels.
  void Load(std::string_view text);
  void Clear();
  bool Empty() const { return Text.empty(); }
  const std::string& GetText() const { return Text; }
  // Different for every text ever loaded: what a compiled call found in a script stays valid as
  // long as the script's serial is the same.
  std::uint64_t Serial() const { return LoadSerial; }

  // The function of a name: of two labels with the same name the later one in the text.
  const Q7ScriptLabel* FindFunction(std::string_view name) const;
  // Labels newest first, as the console lists them; `skipTimeline` leaves out those beginning with
  // "Script" or "Frame". Null past the last one.
  const Q7ScriptLabel* Label(int index, bool skipTimeline) const;
  const std::vector<Q7ScriptLabel>& Labels() const { return LabelList; }

  // The line of a text position in the script as written: 1 + the line feeds before it, those of
  // removed comments included.
  int LineOf(int position) const;
  // The statement starting at a position, compiled on its first use; it stays valid as long as the
  // script is loaded.
  const ScriptStatement& StatementAt(int position) const {
    const std::size_t at = static_cast<std::size_t>(position);
    if (at < Statements.size() && Statements[at]) return *Statements[at];
    return CompileAt(position);
  }
  // Where reading goes on when the statement at a position is skipped: after the next ';' outside
  // a string, or the end of the text.
  int SkipStatement(int position) const;
  // The first position from a position on that is no white space.
  int SkipWhiteSpace(int position) const;
  // The characters after the quote at a position up to the next quote, at most `limit` of them.
  std::string_view QuotedText(int position, std::size_t limit) const;

 private:
  const ScriptStatement& CompileAt(int position) const;
  void RemoveComments(std::string_view text);
  void FindLabels();

  std::string Text;
  std::uint64_t LoadSerial = 0;
  std::vector<Q7ScriptLabel> LabelList;                          // newest first
  std::unordered_map<std::string_view, std::size_t> FirstLabel;  // name → index of its newest label
  std::vector<int> LineFeeds;                                    // positions of the line feeds of the text
  // (position, line feeds removed before it) for every removed comment that held line feeds.
  std::vector<std::pair<int, int>> RemovedLineFeeds;
  // One slot per text position (and the end): the statement compiled there.
  mutable std::vector<std::unique_ptr<ScriptStatement>> Statements;
  // One slot per text position: where skipping from there goes on (-1 until first used).
  mutable std::vector<std::int32_t> SkipTargets;
};
