// settings_file.cpp -- the settings file and its single-value helpers.
#include "common/config/settings_file.h"

#include <memory>

#include "common/log/log.h"
#include "common/os/folders.h"
#include "common/os/paths.h"

namespace {

// Holds the settings file. SettingsFile creates it on first use, and SetSettingsFilePath or
// UseSettingsInMemory replace it. Every helper below goes through SettingsFile, so a replacement
// applies to all later reads and writes.
std::unique_ptr<os::RegistryFile> File;

// Each call reads the whole file into a fresh tree, so it sees writes made since the last call. A
// notice from reading is logged, not treated as failure. A missing value gives false and leaves
// `value` untouched.
bool ReadValue(std::string_view key, std::string_view name, os::RegistryValue& value) {
  os::RegistryTree tree;
  std::string notice;
  SettingsFile().Read(tree, notice);
  if (!notice.empty()) Log(notice);
  const os::RegistryValue* found = tree.Find(key, name);
  if (!found) return false;
  value = *found;
  return true;
}

// The edit runs inside the file's Update. Its result is passed back unchanged, and any notice is
// logged.
bool Change(const std::function<bool(os::RegistryTree&)>& change) {
  std::string notice;
  const bool changed = SettingsFile().Update(change, notice);
  if (!notice.empty()) Log(notice);
  return changed;
}

}  // namespace

// The path is built only when no file has been set yet: the program's folder and file name under
// the user's configuration folder.
os::RegistryFile& SettingsFile() {
  if (!File)
    File = std::make_unique<os::RegistryFile>(
        os::JoinPath(os::JoinPath(os::UserConfigFolder(), "Hobblequarters"), "Vexil 4.reg"));
  return *File;
}

void SetSettingsFilePath(std::string path) { File = std::make_unique<os::RegistryFile>(std::move(path)); }

// An empty path skips reading, so the kept tree starts empty. If reading fails, File stays as it
// was and `error` holds the reason, because the new file replaces it only after success.
bool UseSettingsInMemory(const std::string& path, std::string& error) {
  os::RegistryTree tree;
  auto file = std::make_unique<os::RegistryFile>(path);
  if (!path.empty() && !file->ReadUntouched(tree, error)) return false;
  file->KeepInMemory(std::move(tree));
  File = std::move(file);
  return true;
}

bool GetRegistryString(std::string_view key, std::string_view name, std::string& value) {
  os::RegistryValue found;
  // A value stored with another type counts as absent, so `value` keeps what it had.
  if (!ReadValue(key, name, found) || found.Type != os::RegistryValue::Kind::String) return false;
  value = found.Text;
  return true;
}

bool SetRegistryString(std::string_view key, std::string_view name, std::string_view value) {
  return Change([&](os::RegistryTree& tree) { return tree.SetString(key, name, value); });
}

bool GetRegistryInt(std::string_view key, std::string_view name, int& value) {
  os::RegistryValue found;
  if (!ReadValue(key, name, found) || found.Type != os::RegistryValue::Kind::Dword) return false;
  value = static_cast<int>(found.Number);
  return true;
}

bool SetRegistryInt(std::string_view key, std::string_view name, int value) {
  // A negative number is stored as its 32-bit pattern. GetRegistryInt casts it back, so -1
  // round-trips.
  return Change([&](os::RegistryTree& tree) { return tree.SetDword(key, name, static_cast<std::uint32_t>(value)); });
}

bool DeleteRegistryValue(std::string_view key, std::string_view name) {
  return Change([&](os::RegistryTree& tree) { return tree.Remove(key, name); });
}
