// safe_file_name.h -- file names that come from other machines. Such a name is never a path: it is
// cut to its last part, and a part that is empty, a dot name, hidden, too long or holding control
// characters is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one file name `received` may be stored under inside a folder; none when it is unusable.
std::optional<std::string> SafeFileName(std::string_view received);
