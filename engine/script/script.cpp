// script.cpp -- loading a script: comments, labels, lines; its compiled statements.
#include "engine/script/script.h"

#include <algorithm>
#include <atomic>

namespace {

ScriptAccess AccessOfWord(std::string_view word) {
  if (word == "protected") return ScriptAccess::Protected;
  if (word == "private") return ScriptAccess::Private;
  // Any other word, including an empty one, counts as public.
  return ScriptAccess::Public;
}

}  // namespace

void Q7Script::Load(std::string_view text) {
  Clear();
  // RemoveComments appends to Text, so the Clear above must come first.
  RemoveComments(text);
  // The positions are collected in ascending order, which the binary search in LineOf relies on.
  for (std::size_t at = 0; at < Text.size(); ++at)
    if (Text[at] == '\n') LineFeeds.push_back(static_cast<int>(at));
  FindLabels();
}

void Q7Script::Clear() {
  Text.clear();
  LabelList.clear();
  FirstLabel.clear();
  LineFeeds.clear();
  RemovedLineFeeds.clear();
  Statements.clear();
  SkipTargets.clear();
  // One counter, atomic and shared by every script, numbers all loads. Clear alone also takes a
  // new serial, so compiled calls into a cleared script no longer match it.
  static std::atomic<std::uint64_t> serials{0};
  LoadSerial = ++serials;
}

// "//" runs up to the next line feed (so texts with either line end read alike), "/*" through the
// next "*/"; either runs to the end when nothing closes it. Line feeds inside a removed comment are
// remembered, so messages still name the line of the text as written.
void Q7Script::RemoveComments(std::string_view text) {
  Text.reserve(text.size());
  int removedLineFeeds = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '/' && at + 1 < text.size() && (text[at + 1] == '/' || text[at + 1] == '*')) {
      std::size_t end;
      if (text[at + 1] == '/') {
        // The line feed that ends a "//" comment is kept in the text, so it still ends the line.
        end = text.find('\n', at + 2);
        if (end == std::string_view::npos) end = text.size();
      } else {
        end = text.find("*/", at + 2);
        end = end == std::string_view::npos ? text.size() : end + 2;
      }
      const int lineFeeds = static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                                        text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
      if (lineFeeds > 0) {
        removedLineFeeds += lineFeeds;
        RemovedLineFeeds.emplace_back(static_cast<int>(Text.size()), removedLineFeeds);
      }
      at = end;
      continue;
    }
    Text += text[at++];
  }
}

// A label is a run of identifier characters right before a ':'. A colon inside a string (after an
// odd number of quotes on its line) is none. The access word is the last word before the label.
void Q7Script::FindLabels() {
  std::size_t lineStart = 0;
  int quotes = 0;
  for (std::size_t at = 0; at < Text.size(); ++at) {
    const char c = Text[at];
    if (c == '\n') {
      lineStart = at + 1;
      quotes = 0;
    } else if (c == '"') {
      ++quotes;
    }
    if (c != ':' || quotes % 2 != 0) continue;
    // The scan back stops at the start of the line; a colon right after a space or punctuation
    // finds no identifier.
    std::size_t start = at;
    while (start > lineStart && IsScriptIdentifierCharacter(Text[start - 1])) --start;
    if (start == at) continue;
    Q7ScriptLabel label;
    // Names longer than 100 characters are cut, so two long labels with the same first 100
    // characters share a name.
    label.Name = Text.substr(start, std::min(at - start, ScriptLabelNameLimit));
    // This scan back is not stopped at lineStart, so the access word may come from an earlier
    // line.
    std::size_t wordEnd = start;
    while (wordEnd > 0 && !IsScriptIdentifierCharacter(Text[wordEnd - 1])) --wordEnd;
    std::size_t wordStart = wordEnd;
    while (wordStart > 0 && IsScriptIdentifierCharacter(Text[wordStart - 1])) --wordStart;
    label.Word = Text.substr(wordStart, wordEnd - wordStart);
    label.Access = AccessOfWord(label.Word);
    // The function's body is read from just after the colon.
    label.Position = static_cast<int>(at + 1);
    LabelList.push_back(std::move(label));
  }
  // Reversing puts later labels first, and try_emplace keeps the first entry for a name. Of two
  // "Init:" labels, at 10 and at 50, the one at 50 owns the name.
  std::reverse(LabelList.begin(), LabelList.end());
  // The map's keys view the names held in LabelList, which must stay unchanged until Clear empties
  // both.
  for (std::size_t i = 0; i < LabelList.size(); ++i) FirstLabel.try_emplace(LabelList[i].Name, i);
}

const Q7ScriptLabel* Q7Script::FindFunction(std::string_view name) const {
  const auto found = FirstLabel.find(name);
  return found == FirstLabel.end() ? nullptr : &LabelList[found->second];
}

const Q7ScriptLabel* Q7Script::Label(int index, bool skipTimeline) const {
  for (const Q7ScriptLabel& label : LabelList) {
    if (skipTimeline && (label.Name.starts_with("Script") || label.Name.starts_with("Frame"))) continue;
    // The index counts only labels that are not skipped.
    if (index-- == 0) return &label;
  }
  return nullptr;
}

int Q7Script::LineOf(int position) const {
  // lower_bound counts the line feeds strictly before the position, so a position on a line feed
  // still belongs to the line it ends.
  const int before =
      static_cast<int>(std::lower_bound(LineFeeds.begin(), LineFeeds.end(), position) - LineFeeds.begin());
  const auto removed = std::upper_bound(RemovedLineFeeds.begin(), RemovedLineFeeds.end(), position,
                                        [](int at, const std::pair<int, int>& entry) { return at < entry.first; });
  return 1 + before + (removed == RemovedLineFeeds.begin() ? 0 : std::prev(removed)->second);
}

const ScriptStatement& Q7Script::CompileAt(int position) const {
  // Negative or past-the-end positions are clamped, so they compile the statement in the end slot.
  const std::size_t at = std::min(static_cast<std::size_t>(std::max(position, 0)), Text.size());
  // The table is made once per loaded text, one slot per position plus the end; it is never
  // resized, so the statements it holds stay in place.
  if (Statements.empty()) Statements.resize(Text.size() + 1);
  std::unique_ptr<ScriptStatement>& slot = Statements[at];
  if (!slot) {
    slot = std::make_unique<ScriptStatement>();
    CompileStatement(Text, static_cast<int>(at), *slot);
  }
  return *slot;
}

int Q7Script::SkipStatement(int position) const {
  const std::size_t start = std::min(static_cast<std::size_t>(std::max(position, 0)), Text.size());
  // -1 marks a position that has not been worked out yet.
  if (SkipTargets.empty()) SkipTargets.assign(Text.size() + 1, -1);
  if (SkipTargets[start] >= 0) return SkipTargets[start];
  std::size_t at = start;
  while (at < Text.size()) {
    const char c = Text[at++];
    // The ';' is consumed, so the result points just after it.
    if (c == ';') break;
    if (c == '"') {
      const std::size_t close = Text.find('"', at);
      // A string with no closing quote runs to the end of the text.
      at = close == std::string::npos ? Text.size() : close + 1;
    }
  }
  SkipTargets[start] = static_cast<std::int32_t>(at);
  return SkipTargets[start];
}

std::string_view Q7Script::QuotedText(int position, std::size_t limit) const {
  if (position < 0 || static_cast<std::size_t>(position) >= Text.size() ||
      Text[static_cast<std::size_t>(position)] != '"')
    return {};
  const std::size_t start = static_cast<std::size_t>(position) + 1;
  std::size_t end = Text.find('"', start);
  if (end == std::string::npos) end = Text.size();
  // A quote that is never closed gives the rest of the text, up to the limit. The view points into
  // Text and stays valid only until the next Load or Clear.
  return std::string_view(Text).substr(start, std::min(end - start, limit));
}

int Q7Script::SkipWhiteSpace(int position) const {
  // Only space, tab, carriage return and line feed count as white space.
  std::size_t at = std::min(static_cast<std::size_t>(std::max(position, 0)), Text.size());
  while (at < Text.size() && (Text[at] == ' ' || Text[at] == '\t' || Text[at] == '\r' || Text[at] == '\n')) ++at;
  return static_cast<int>(at);
}
