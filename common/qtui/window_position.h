// window_position.h -- windows that reopen where the user left them; the places are kept in the
// settings file under a key and value name of the caller's choice.
#pragma once

#include <string_view>

class QWidget;

bool StoreWindowPosition(const QWidget& window, std::string_view valueName, std::string_view key, bool storeSize);
// False when nothing was stored; the window is shown in any case once a placement was found.
bool RestoreWindowPosition(QWidget& window, std::string_view valueName, std::string_view key);
