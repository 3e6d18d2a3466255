// folders.h -- the places the programs keep things: their own folder, the per-user temporary and
// runtime folders, and the configuration folder. All results are Windows-1252 texts.
#pragma once

#include <string>

namespace os {

// The full path of the running program file; "" when it cannot be read.
std::string ExecutableFile();

// The per-user temporary folder, `$TMPDIR` (or /tmp) plus "vexil4-<uid>", created with mode 0700.
// An existing folder of that name is used only when it is a real folder (not a link) owned by this
// user; it is then restricted to mode 0700. On refusal, `error` says why and "" is returned.
std::string UserTempFolder(std::string& error);

// `$XDG_RUNTIME_DIR` when set and usable, else the per-user temporary folder.
std::string UserRuntimeFolder(std::string& error);

// `$XDG_CONFIG_HOME`, or ~/.config when it is unset or empty.
std::string UserConfigFolder();

}  // namespace os
