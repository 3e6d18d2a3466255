// settings_file.h -- the one settings file of both programs, "Hobblequarters/Vexil 4.reg" in the
// user's configuration folder, and the single-value helpers for keys outside the configuration
// table (window placements, page reload flags, rank names). Keys are written like registry keys:
// "Software\Hobblequarters\Vexil 4\RoundPage".
#pragma once

#include <string>
#include <string_view>

#include "common/os/registry_file.h"

os::RegistryFile& SettingsFile();
// Points the settings at another file (tests).
void SetSettingsFilePath(std::string path);
// Keeps the settings of this process in memory, starting from the defaults or from the file at
// `path` when one is given; no settings file is read or written afterwards. False with the reason
// when the file cannot be read.
bool UseSettingsInMemory(const std::string& path, std::string& error);

bool GetRegistryString(std::string_view key, std::string_view name, std::string& value);
bool SetRegistryString(std::string_view key, std::string_view name, std::string_view value);
bool GetRegistryInt(std::string_view key, std::string_view name, int& value);
bool SetRegistryInt(std::string_view key, std::string_view name, int value);
bool DeleteRegistryValue(std::string_view key, std::string_view name);
