// config.cpp -- loading, saving and resetting the configuration record, and the derived paths.
#include "common/config/config.h"

#include <cstring>
#include <string>

#include "common/config/config_table.h"
#include "common/config/settings_file.h"
#include "common/core/semicolon_list.h"
#include "common/log/log.h"
#include "common/os/charset.h"
#include "common/os/files.h"
#include "common/os/folders.h"
#include "common/os/paths.h"

// The one configuration record that every part of the program reads and writes.
Q7Config Config;

namespace {

// entry.Offset is a byte offset into Q7Config; for a String entry it points at a char array of
// ConfigStringSize bytes.
char* StringField(Q7Config& config, const ConfigEntry& entry) {
  return reinterpret_cast<char*>(&config) + entry.Offset;
}

// Only for List entries, whose offset must land on a std::string member.
std::string& ListField(Q7Config& config, const ConfigEntry& entry) {
  return *reinterpret_cast<std::string*>(reinterpret_cast<char*>(&config) + entry.Offset);
}

// Only for integer entries, whose offset must land on an int member.
int& IntegerField(Q7Config& config, const ConfigEntry& entry) {
  return *reinterpret_cast<int*>(reinterpret_cast<char*>(&config) + entry.Offset);
}

// Truncates to ConfigStringSize - 1 characters and always writes the terminating zero, so a text
// of any length fits.
void CopyString(char* field, std::string_view text) {
  const std::size_t length = text.size() < ConfigStringSize - 1 ? text.size() : ConfigStringSize - 1;
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// Walks the table keeping track of the registry key that each value lives under.
template <typename Visit>
void ForEachValue(Visit visit) {
  // The names hold until the table's first Company, Product or Section entries replace them, so
  // entries are keyed by the nearest such entries above them in the table; each name is capped at
  // 100 characters. With Company "A", Product "B" and Section "General", the key is
  // Software\A\B\General.
  std::string company = "Company", product = "Product", section = "Section";
  for (const ConfigEntry* entry = ConfigTable; entry->Type != ConfigEntryType::End; ++entry) {
    switch (entry->Type) {
      case ConfigEntryType::Company: company = std::string(entry->Name).substr(0, 100); break;
      case ConfigEntryType::Product: product = std::string(entry->Name).substr(0, 100); break;
      case ConfigEntryType::Section: section = std::string(entry->Name).substr(0, 100); break;
      default: visit(*entry, "Software\\" + company + "\\" + product + "\\" + section, section); break;
    }
  }
}

// Rewrites the field with a trailing separator, truncated like every other string field.
void AppendSeparator(char (&field)[ConfigStringSize]) {
  SetConfigString(field, os::WithTrailingSeparator(field));
}

}  // namespace

void SetConfigString(char (&field)[ConfigStringSize], std::string_view text) { CopyString(field, text); }

Q7Config::Q7Config()
    : General{}, Developer{}, Graphics{}, Sound{}, Network{}, Explorer{}, Controls{}, ExePath{}, ResX(0), ResY(0) {
  // Fills every field from the table's defaults, so a record has usable values before Load is
  // called.
  ResetSection();
}

void Q7Config::ResetSection(const char* section) {
  ForEachValue([&](const ConfigEntry& entry, const std::string&, const std::string& entrySection) {
    // A null section resets every entry; otherwise the comparison ignores case, so "graphics"
    // matches "Graphics".
    if (section && !os::EqualNoCase(section, entrySection)) return;
    // A missing text default counts as empty; integer entries take IntDefault instead.
    const char* const text = entry.TextDefault ? entry.TextDefault : "";
    if (entry.Type == ConfigEntryType::String)
      CopyString(StringField(*this, entry), text);
    else if (entry.Type == ConfigEntryType::List)
      ListField(*this, entry) = text;
    else
      IntegerField(*this, entry) = entry.IntDefault;
  });
}

bool Q7Config::Load() {
  os::RegistryTree tree;
  std::string notice;
  SettingsFile().Read(tree, notice);
  if (!notice.empty()) Log(notice);
  ForEachValue([&](const ConfigEntry& entry, const std::string& key, const std::string&) {
    // An entry with an empty name is never looked up, so it always keeps its default.
    const os::RegistryValue* value = *entry.Name ? tree.Find(key, entry.Name) : nullptr;
    // A stored value of the wrong kind counts as absent: a Dword under a string entry gives the
    // default text.
    const bool text = value && value->Type == os::RegistryValue::Kind::String;
    if (entry.Type == ConfigEntryType::String) {
      // Texts longer than a field holds are not taken, as a too-small read buffer would refuse them.
      const bool usable = text && value->Text.size() <= ConfigStringSize - 1;
      CopyString(StringField(*this, entry), usable ? value->Text : std::string(entry.TextDefault));
    } else if (entry.Type == ConfigEntryType::List) {
      ListField(*this, entry) = text ? value->Text : std::string(entry.TextDefault);
    } else {
      const bool usable = value && value->Type == os::RegistryValue::Kind::Dword;
      // The stored 32-bit number is read back as signed, so 0xFFFFFFFF becomes -1.
      IntegerField(*this, entry) = usable ? static_cast<std::int32_t>(value->Number) : entry.IntDefault;
    }
  });
  // Runs after every stored value has been read, so ExePath, TempPath and LogPath are replaced by
  // derived paths whatever was stored for them.
  DeriveFields();
  return true;
}

bool Q7Config::Save() {
  std::string notice;
  // The callback edits the settings tree and returns whether each value was written; Save returns
  // what Update returns.
  const bool saved = SettingsFile().Update(
      [&](os::RegistryTree& tree) {
        bool allWritten = true;
        ForEachValue([&](const ConfigEntry& entry, const std::string& key, const std::string&) {
          // Nameless entries are skipped here just as Load never reads them.
          if (!*entry.Name) return;
          if (entry.Type == ConfigEntryType::String || entry.Type == ConfigEntryType::List) {
            const std::string_view text = entry.Type == ConfigEntryType::String
                                              ? std::string_view(StringField(*this, entry))
                                              : std::string_view(ListField(*this, entry));
            // An empty text is never stored: it deletes its value, so the default returns.
            if (text.empty())
              tree.Remove(key, entry.Name);
            else if (!tree.SetString(key, entry.Name, text))
              allWritten = false;
          } else {
            // allWritten comes last in the && so SetDword still runs after an earlier failure; an
            // int of -1 is stored as 0xFFFFFFFF, which Load turns back into -1.
            allWritten = tree.SetDword(key, entry.Name, static_cast<std::uint32_t>(IntegerField(*this, entry))) &&
                         allWritten;
          }
        });
        return allWritten;
      },
      notice);
  if (!notice.empty()) Log(notice);
  return saved;
}

void Q7Config::DeriveFields() {
  const std::string program = os::ExecutableFile();
  // When the executable cannot be found, ExePath keeps its earlier value and the current folder is
  // left as it is.
  if (!program.empty()) {
    SetConfigString(ExePath, os::WithTrailingSeparator(os::FolderOf(program)));
    os::SetCurrentFolder(ExePath);
  }
  std::string error;
  const std::string temp = os::UserTempFolder(error);
  // An unavailable temporary folder is only logged; the field is still set from the empty result.
  if (temp.empty()) Log("Temporary folder refused: " + error);
  SetConfigString(General.TempPath, os::WithTrailingSeparator(temp));
  // The log folder is always the program folder, whatever was stored for it.
  SetConfigString(General.LogPath, ExePath);
  AppendSeparator(General.PlayerPath);
  AppendSeparator(General.RoundPath);
  AppendSeparator(Network.WorkPath);
  static constexpr int Widths[] = {320, 640, 800, 1024};
  static constexpr int Heights[] = {200, 480, 600, 768};
  // Resolution 0 to 3 picks 320×200, 640×480, 800×600 or 1024×768; 2 gives 800×600. Any other
  // value leaves ResX and ResY as they were, 0 in a newly constructed record.
  if (Graphics.Resolution >= 0 && Graphics.Resolution <= 3) {
    ResX = Widths[Graphics.Resolution];
    ResY = Heights[Graphics.Resolution];
  }
}

// Plain concatenation: the folders already end in a separator after DeriveFields, so no separator
// is inserted here.
std::string Q7Config::AtExePath(std::string_view name) const { return ExePath + std::string(name); }
std::string Q7Config::AtTempPath(std::string_view name) const { return General.TempPath + std::string(name); }
std::string Q7Config::AtLogPath(std::string_view name) const { return General.LogPath + std::string(name); }
std::string Q7Config::AtNetworkPath(std::string_view name) const { return Network.WorkPath + std::string(name); }

std::string Q7Config::TruncateExePath(std::string_view path) const {
  const std::string_view exe = ExePath;
  // Strips ExePath as a case-insensitive prefix: with ExePath "/game/", "/GAME/Rounds/x" becomes
  // "Rounds/x". With an empty ExePath or no match, the path comes back unchanged.
  if (!exe.empty() && path.size() >= exe.size() && os::EqualNoCase(path.substr(0, exe.size()), exe))
    return std::string(path.substr(exe.size()));
  return std::string(path);
}

void Q7Config::AddToList(std::string& list, std::string_view name) { AddToSemicolonList(list, name); }
